/*
 * Keeps trigger shapes in a dynamic tree of its own and works out by itself which targets they
 * touch, since Box2D holds no fixture for them. Add and AddTarget enrol colliders; Update then
 * refreshes the tree's boxes, gathers the current touches and compares them with the previous ones
 * to append enter and exit events. Removal ends a collider's touches at once, into the same kind
 * of event list. Overlap and Raycast search the same tree for queries. An entry's index is shared
 * by the tree's user data and the collider's link, so entries never shift.
 */
#include "engine/physics/QueriedTriggers.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Queries.h"

namespace engine {

// The trigger's link must already name its body, whose pose places the shape. No event comes from
// here: a trigger added on top of a target enters at the next Update.
void QueriedTriggers::Add(Collider& trigger, const FixtureShape& shape) {
  int32_t place;
  if (free_.empty()) {
    place = static_cast<int32_t>(entries_.size());
    entries_.emplace_back();
  } else {
    // A freed place is taken again before the list grows; the other entries keep their indices.
    place = free_.back();
    free_.pop_back();
  }
  Entry& entry = entries_[static_cast<size_t>(place)];
  entry.collider = &trigger;
  entry.shape = shape;
  entry.carrier = trigger.link_.value.body->body;
  b2AABB box;
  entry.shape.Made().ComputeAABB(&box, entry.carrier->GetTransform(), 0);
  entry.proxy = tree_.CreateProxy(box, reinterpret_cast<void*>(static_cast<intptr_t>(place)));
  trigger.link_.value.queried = place;
}

void QueriedTriggers::AddTarget(Collider& target) { targets_.push_back(&target); }

// The link must still carry the stint its touches were recorded with, or their exits would not be
// found. The entry stays as a hole with a null collider until Add reuses it.
void QueriedTriggers::Remove(Collider& trigger, std::vector<ContactEvent>& events) {
  FixtureLink& link = trigger.link_.value;
  Entry& entry = entries_[static_cast<size_t>(link.queried)];
  tree_.DestroyProxy(entry.proxy);
  entry.collider = nullptr;
  entry.carrier = nullptr;
  entry.proxy = -1;
  free_.push_back(link.queried);
  link.queried = -1;
  Untouch(link.stint, events);
}

void QueriedTriggers::RemoveTarget(Collider& target, std::vector<ContactEvent>& events) {
  std::erase(targets_, &target);
  Untouch(target.link_.value.stint, events);
}

// The stint may stand on either side of a touch, so this serves triggers and targets alike.
// Erasing keeps the rest in order, which the merge in Update relies on.
void QueriedTriggers::Untouch(uint32_t stint, std::vector<ContactEvent>& events) {
  std::erase_if(touching_, [&](const Touch& touch) {
    if (touch.triggerStint != stint && touch.targetStint != stint) return false;
    events.push_back(Reported(ContactEvent::Kind::TriggerExit, touch));
    return true;
  });
}

ContactEvent QueriedTriggers::Reported(ContactEvent::Kind kind, const Touch& touch) {
  return ContactEvent::Between(kind, touch.trigger, touch.triggerStint, touch.target, touch.targetStint);
}

const QueriedTriggers::Entry& QueriedTriggers::EntryOf(int32_t proxy) const {
  return entries_[static_cast<size_t>(reinterpret_cast<intptr_t>(tree_.GetUserData(proxy)))];
}

void QueriedTriggers::Update(float dt, std::vector<ContactEvent>& events) {
  for (Entry& entry : entries_) {
    if (!entry.collider) continue;
    b2AABB box;
    entry.shape.Made().ComputeAABB(&box, entry.carrier->GetTransform(), 0);
    // The displacement lets the tree stretch the box along the motion, so that a steadily moving
    // trigger is reinserted less often.
    tree_.MoveProxy(entry.proxy, box, dt * entry.carrier->GetLinearVelocity());
  }
  found_.clear();
  for (Collider* target : targets_) FindTouches(*target);
  std::sort(found_.begin(), found_.end());

  // Both lists sorted: what only the old one has ended, what only the new one has began.
  auto was = touching_.begin();
  auto now = found_.begin();
  while (was != touching_.end() || now != found_.end()) {
    // With A and C touching before and B and C now, A exits, B enters and C, in both lists,
    // reports nothing.
    if (now == found_.end() || (was != touching_.end() && *was < *now)) {
      events.push_back(Reported(ContactEvent::Kind::TriggerExit, *was));
      ++was;
    } else if (was == touching_.end() || *now < *was) {
      events.push_back(Reported(ContactEvent::Kind::TriggerEnter, *now));
      ++now;
    } else {
      ++was;
      ++now;
    }
  }
  // The new touches become the old ones for the next Update; swapping keeps both buffers' memory.
  std::swap(touching_, found_);
}

void QueriedTriggers::FindTouches(Collider& target) {
  const b2Fixture& fixture = *target.link_.value.fixture;
  const b2Shape& targetShape = *fixture.GetShape();
  const b2Transform& targetPose = fixture.GetBody()->GetTransform();
  b2AABB box;
  targetShape.ComputeAABB(&box, targetPose, 0);
  struct Candidates {
    const QueriedTriggers& triggers;
    Collider& target;
    const b2Shape& targetShape;
    const b2Transform& targetPose;
    std::vector<Touch>& found;
    bool QueryCallback(int32_t proxy) {
      const Entry& entry = triggers.EntryOf(proxy);
      const FixtureLink& trigger = entry.collider->link_.value;
      const FixtureLink& other = target.link_.value;
      // As ContactRecorder::ShouldCollide decides for Box2D's pairs.
      if (trigger.body == other.body || (trigger.meetMask & other.layerBit) == 0) return true;
      if (trigger.body->IsStatic() && other.body->IsStatic()) return true;
      // The tree's boxes are enlarged, so a candidate may only be near; the shapes themselves
      // decide.
      if (b2TestOverlap(&entry.shape.Made(), 0, &targetShape, 0, entry.carrier->GetTransform(), targetPose)) {
        found.push_back(Touch{trigger.stint, other.stint, entry.collider, &target});
      }
      return true;
    }
  } candidates{*this, target, targetShape, targetPose, found_};
  tree_.Query(&candidates, box);
}

// Appends to `hits` without clearing it, so results already gathered there stay.
void QueriedTriggers::Overlap(const b2Shape& shape, const b2Transform& pose, const QueryFilter& filter,
                              std::vector<Collider*>& hits) const {
  b2AABB box;
  shape.ComputeAABB(&box, pose, 0);
  struct Candidates {
    const QueriedTriggers& triggers;
    const b2Shape& shape;
    const b2Transform& pose;
    const QueryFilter& filter;
    std::vector<Collider*>& hits;
    bool QueryCallback(int32_t proxy) {
      const Entry& entry = triggers.EntryOf(proxy);
      if (filter.Accepts(*entry.collider, true) &&
          b2TestOverlap(&entry.shape.Made(), 0, &shape, 0, entry.carrier->GetTransform(), pose)) {
        hits.push_back(entry.collider);
      }
      return true;
    }
  } candidates{*this, shape, pose, filter, hits};
  tree_.Query(&candidates, box);
}

// `fraction` comes in as the furthest part of the ray to search and goes out as the hit's. Without
// a hit it, `point` and `normal` are left untouched.
Collider* QueriedTriggers::Raycast(const b2Vec2& from, const b2Vec2& to, const QueryFilter& filter, float& fraction,
                                   b2Vec2& point, b2Vec2& normal) const {
  struct Nearest {
    const QueriedTriggers& triggers;
    const QueryFilter& filter;
    Collider* hit = nullptr;
    b2RayCastOutput output{};
    float RayCastCallback(const b2RayCastInput& input, int32_t proxy) {
      const Entry& entry = triggers.EntryOf(proxy);
      b2RayCastOutput out;
      if (!filter.Accepts(*entry.collider, true) ||
          !entry.shape.Made().RayCast(&out, input, entry.carrier->GetTransform(), 0)) {
        // Returning the fraction unchanged passes over this trigger without shortening the ray.
        return input.maxFraction;
      }
      hit = entry.collider;
      output = out;
      // The ray is cut to this hit, so a later one can only be as near or nearer and the last kept
      // is the nearest.
      return out.fraction;
    }
  } nearest{*this, filter};
  b2RayCastInput input{from, to, fraction};
  tree_.RayCast(&nearest, input);
  if (!nearest.hit) return nullptr;
  fraction = nearest.output.fraction;
  // From x = 0 to x = 10, a fraction of 0.4 gives x = 4.
  point = from + fraction * (to - from);
  normal = nearest.output.normal;
  return nearest.hit;
}

}  // namespace engine
