/*
 * Turns Box2D's contact callbacks into ContactEvent records for later delivery. A contact with a
 * sensor on either side gives an enter and an exit; a solid one gives an enter with point, normal
 * and relative speed. Touches put aside by Hold stay in held_ until their contact begins again and
 * Release takes them silently, LetGoOfHeld finds the shapes apart, or DropHeld ends them for a
 * leaving collider.
 */
#include "engine/physics/ContactRecorder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Plane.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

float VerticalSpeed(const FixtureLink& link) {
  return link.body->rigidbody ? link.body->rigidbody->Velocity().y : 0.0f;
}

ContactEvent Between(ContactEvent::Kind kind, const FixtureLink& a, const FixtureLink& b) {
  return ContactEvent::Between(kind, a.collider, a.stint, b.collider, b.stint);
}

}  // namespace

bool ContactRecorder::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  const FixtureLink& a = LinkOf(*fixtureA);
  const FixtureLink& b = LinkOf(*fixtureB);
  if (a.body == b.body || (a.meetMask & b.layerBit) == 0) return false;
  return !(a.body->IsStatic() && b.body->IsStatic());
}

void ContactRecorder::BeginContact(b2Contact* contact) {
  const b2Fixture& fixtureA = *contact->GetFixtureA();
  const b2Fixture& fixtureB = *contact->GetFixtureB();
  const FixtureLink& a = LinkOf(fixtureA);
  const FixtureLink& b = LinkOf(fixtureB);
  if (fixtureA.IsSensor() || fixtureB.IsSensor()) {
    // The enter of a held touch was dealt with before it was held. Once released, its exit comes
    // from EndContact again.
    if (Release(a, b)) return;  // never ended
    events_.push_back(Between(ContactEvent::Kind::TriggerEnter, a, b));
    return;
  }
  b2WorldManifold manifold;
  contact->GetWorldManifold(&manifold);
  const b2Vec2 point = contact->GetManifold()->pointCount > 0 ? manifold.points[0] : fixtureA.GetBody()->GetPosition();
  const b2Vec2 planar = fixtureB.GetBody()->GetLinearVelocityFromWorldPoint(point) -
                        fixtureA.GetBody()->GetLinearVelocityFromWorldPoint(point);
  // Box2D knows only the plane, so the vertical part comes from the rigidbodies: 3 in plan and 4
  // in height make a relative speed of 5.
  const float vertical = VerticalSpeed(b) - VerticalSpeed(a);
  const float heightA = a.collider->GetTransform().Position().y;
  ContactEvent event = Between(ContactEvent::Kind::CollisionEnter, a, b);
  event.point = plane::FromPlane(point, heightA);
  event.normal = plane::FromPlane(manifold.normal, 0);
  event.relativeSpeed = glm::length(glm::vec3(planar.x, vertical, planar.y));
  events_.push_back(event);
}

void ContactRecorder::Hold(const b2Fixture& a, const b2Fixture& b) {
  const FixtureLink& linkA = LinkOf(a);
  const FixtureLink& linkB = LinkOf(b);
  Release(linkA, linkB);  // held once, however many changes drop it
  // EndHeld reports the stints copied here, not the ones the links carry by then.
  held_.push_back(HeldTouch{&linkA, &linkB, linkA.stint, linkB.stint});
}

bool ContactRecorder::Release(const FixtureLink& a, const FixtureLink& b) {
  const auto found = std::find_if(held_.begin(), held_.end(), [&](const HeldTouch& touch) {
    return (touch.a == &a && touch.b == &b) || (touch.a == &b && touch.b == &a);
  });
  if (found == held_.end()) return false;
  held_.erase(found);
  return true;
}

void ContactRecorder::LetGoOfHeld() {
  std::erase_if(held_, [this](const HeldTouch& touch) {
    // Both fixtures must still exist here, which holds because Physics::Detach calls DropHeld
    // before it destroys one.
    const b2Fixture& a = *touch.a->fixture;
    const b2Fixture& b = *touch.b->fixture;
    if (b2TestOverlap(a.GetShape(), 0, b.GetShape(), 0, a.GetBody()->GetTransform(), b.GetBody()->GetTransform())) {
      return false;
    }
    EndHeld(touch);
    return true;
  });
}

void ContactRecorder::DropHeld(const Collider& collider) {
  std::erase_if(held_, [&](const HeldTouch& touch) {
    if (touch.a->collider != &collider && touch.b->collider != &collider) return false;
    EndHeld(touch);
    return true;
  });
}

void ContactRecorder::EndHeld(const HeldTouch& touch) {
  events_.push_back(
      ContactEvent::Between(ContactEvent::Kind::TriggerExit, touch.a->collider, touch.stintA, touch.b->collider, touch.stintB));
}

void ContactRecorder::EndContact(b2Contact* contact) {
  const b2Fixture& fixtureA = *contact->GetFixtureA();
  const b2Fixture& fixtureB = *contact->GetFixtureB();
  // Solid contacts end without an event, as ContactEvent has no kind for it.
  if (!fixtureA.IsSensor() && !fixtureB.IsSensor()) return;
  events_.push_back(Between(ContactEvent::Kind::TriggerExit, LinkOf(fixtureA), LinkOf(fixtureB)));
}

}  // namespace engine
