#pragma once

#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Ref.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/FixtureShape.h"

namespace engine {

class Collider;
struct QueryFilter;

// The triggers of the queried layers (Layers::QueriedMask), kept out of
// Box2D's pair search. A crowd's sights sense only the soldier and the base,
// yet in Box2D each would pair with every creature near it, and the crowd
// packs. Here they stand in a tree of their own, and each step the few
// colliders they meet (the targets) look for them in it; the overlaps that
// began or ended since the last step become the trigger events Box2D gives.
class QueriedTriggers {
 public:
  // A trigger joins with its shape in its body's frame (its link set up
  // already); a target is a collider with a fixture on a layer they meet.
  void Add(Collider& trigger, const FixtureShape& shape);
  void AddTarget(Collider& target);
  // Exits for the overlaps the leaving collider had, as Box2D reports when
  // a fixture is destroyed.
  void Remove(Collider& trigger, std::vector<ContactEvent>& events);
  void RemoveTarget(Collider& target, std::vector<ContactEvent>& events);

  // Moves the triggers' boxes with their bodies (motion over `dt` widening
  // them ahead) and records the enters and exits since the last update.
  void Update(float dt, std::vector<ContactEvent>& events);

  // The triggers `filter` accepts whose shapes overlap `shape` at `pose`.
  void Overlap(const b2Shape& shape, const b2Transform& pose, const QueryFilter& filter,
               std::vector<Collider*>& hits) const;
  // The nearest trigger `filter` accepts along the ray nearer than
  // `fraction`, which it then shortens; nullptr for none.
  Collider* Raycast(const b2Vec2& from, const b2Vec2& to, const QueryFilter& filter, float& fraction, b2Vec2& point,
                    b2Vec2& normal) const;

 private:
  struct Entry {
    Collider* collider = nullptr;  // nullptr for a free place
    // Its body's Box2D body, whose pose and speed it takes: read beside its
    // shape, not through its collider, as every trigger is each step.
    const b2Body* carrier = nullptr;
    FixtureShape shape;
    int32_t proxy = -1;
  };
  // A trigger and a target overlapping, by the stints of both.
  struct Touch {
    uint32_t triggerStint = 0;
    uint32_t targetStint = 0;
    Ref<Collider> trigger;
    Ref<Collider> target;
    bool operator<(const Touch& other) const {
      return triggerStint != other.triggerStint ? triggerStint < other.triggerStint : targetStint < other.targetStint;
    }
    bool operator==(const Touch& other) const {
      return triggerStint == other.triggerStint && targetStint == other.targetStint;
    }
  };

  static ContactEvent Reported(ContactEvent::Kind kind, const Touch& touch);
  const Entry& EntryOf(int32_t proxy) const;
  void FindTouches(Collider& target);
  // Exits for the touches with the collider of `stint`, which go.
  void Untouch(uint32_t stint, std::vector<ContactEvent>& events);

  b2DynamicTree tree_;
  std::vector<Entry> entries_;
  std::vector<int32_t> free_;
  std::vector<Collider*> targets_;
  std::vector<Touch> touching_;  // sorted
  std::vector<Touch> found_;     // this update's, kept for its room
};

}  // namespace engine
