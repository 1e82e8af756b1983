#pragma once

#include <vector>

#include <box2d/box2d.h>
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixtureLink.h"

namespace engine {

// A contact change seen by Box2D, kept until it is delivered. Each side is
// held by handle and by the stint it was seen in, so that delivery can tell
// a side that has left since, or left and come back, from one still there.
struct ContactEvent {
  enum class Kind : uint8_t { TriggerEnter, TriggerExit, CollisionEnter };
  Kind kind = Kind::TriggerEnter;
  Ref<Collider> a;
  Ref<Collider> b;
  uint32_t stintA = 0;
  uint32_t stintB = 0;
  glm::vec3 point{0};
  glm::vec3 normal{0};  // from a towards b
  float relativeSpeed = 0;

  static ContactEvent Between(Kind kind, const Ref<Collider>& a, uint32_t stintA, const Ref<Collider>& b,
                              uint32_t stintB) {
    ContactEvent event;
    event.kind = kind;
    event.a = a;
    event.b = b;
    event.stintA = stintA;
    event.stintB = stintB;
    return event;
  }
};

// Box2D's listener and filter. It only records: Box2D forbids changing the
// world from inside its callbacks, so the Physics delivers after the step.
class ContactRecorder final : public b2ContactListener, public b2ContactFilter {
 public:
  // A fixture's user data is its collider: a query names what it hit
  // without reading it.
  static Collider* ColliderOf(const b2Fixture& fixture) {
    // Box2D 2.4 offers the user data only through a mutable fixture.
    return reinterpret_cast<Collider*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
  }
  static const FixtureLink& LinkOf(const b2Fixture& fixture) { return ColliderOf(fixture)->link_.value; }

  ContactRecorder() { events_.reserve(kEventRoom); }
  std::vector<ContactEvent>& Events() { return events_; }

  // Layers that meet, never two parts of one body, never two static bodies
  // (their sensor carriers are dynamic to Box2D).
  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  // A touch with a trigger whose contact Box2D drops and will find again:
  // its new start is not heard, and an exit is when the shapes part first.
  void Hold(const b2Fixture& a, const b2Fixture& b);
  // After a step: the held touches whose shapes no longer overlap end.
  void LetGoOfHeld();
  // The collider leaves the world: its held touches end now.
  void DropHeld(const Collider& collider);

 private:
  struct HeldTouch {
    const FixtureLink* a;
    const FixtureLink* b;
    uint32_t stintA;
    uint32_t stintB;
  };
  // Takes the held touch of the two, if there is one.
  bool Release(const FixtureLink& a, const FixtureLink& b);
  void EndHeld(const HeldTouch& touch);

  static constexpr size_t kEventRoom = 256;  // a crowd's step of contacts, kept between steps
  std::vector<ContactEvent> events_;
  std::vector<HeldTouch> held_;
};

}  // namespace engine
