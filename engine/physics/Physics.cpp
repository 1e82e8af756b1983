/*
 * Runs a Box2D world on the ground plane for colliders and rigidbodies, and works out heights
 * itself. Colliders join through Attach and leave through Detach, grouped into PhysicsBody records
 * that point to their Box2D bodies. FixedStep pushes the game's changes into Box2D, updates the
 * queried triggers, steps, writes poses back and then delivers the contacts recorded meanwhile.
 * Removing or reshaping a collider ends in Dispatch too, since destroying a fixture can record
 * exits. Queries join Box2D's fixtures with the triggers held by QueriedTriggers, which have no
 * fixture.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/FixtureShape.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Plane.h"
#include "engine/physics/QueriedTriggers.h"
#include "engine/physics/Queries.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

constexpr float kFriction = 0.2f;
// The inertia of a body with no solid shape: a disc of 0.5 m.
constexpr float kShapelessInertiaPerMass = 0.125f;

// A body at rest counts as kinematic, so entering or leaving rest changes the Box2D type, which
// Rest carries out.
b2BodyType BodyTypeOf(const Rigidbody* rigidbody) {
  if (!rigidbody) return b2_staticBody;
  return rigidbody->IsKinematic() || rigidbody->IsAtRest() ? b2_kinematicBody : b2_dynamicBody;
}

glm::vec3 WorldPosition(const Transform& transform) {
  return transform.Parent() ? transform.Position() : transform.LocalPosition();
}

glm::quat WorldRotation(const Transform& transform) {
  return transform.Parent() ? transform.Rotation() : transform.LocalRotation();
}

}  // namespace

Physics::Physics()
    : world_(std::make_unique<b2World>(b2Vec2(0, 0))),
      recorder_(std::make_unique<ContactRecorder>()),
      queried_(std::make_unique<QueriedTriggers>()) {
  world_->SetContactListener(recorder_.get());
  world_->SetContactFilter(recorder_.get());
  b2BodyDef ground;
  // A static body without shapes: the fixed end of the joints made in ApplyConstraints.
  ground_ = world_->CreateBody(&ground);
}

// Clears the links, so that colliders and rigidbodies that outlive this Physics find themselves
// out of the world instead of holding dangling pointers.
Physics::~Physics() {
  world_->SetContactListener(nullptr);
  for (auto& body : bodies_) {
    for (Collider* collider : body->colliders) collider->link_.value = FixtureLink{};
    if (body->rigidbody) body->rigidbody->body_.value = nullptr;
  }
}

// --- Membership ---

void Physics::AddCollider(Collider& collider) {
  // A collider already in the world stays as it is; attaching it again would list it twice in its
  // body.
  if (!collider.IsInWorld()) Attach(collider, BodyFor(collider));
}

void Physics::RemoveCollider(Collider& collider) {
  // Read before Detach, which clears it from the link. A static body goes with its last collider.
  PhysicsBody* body = collider.link_.value.body;
  if (!body) return;
  Detach(collider);
  ReleaseIfEmpty(*body);
  Dispatch();
}

void Physics::ReshapeCollider(Collider& collider) {
  PhysicsBody* body = collider.link_.value.body;
  if (!body) return;
  // An emptied static body is not released here, since Attach needs it on the next line. The
  // collider comes back with a new stint.
  Detach(collider);
  Attach(collider, *body);
  Dispatch();
}

void Physics::AddBody(Rigidbody& rigidbody) {
  if (rigidbody.body_.value) return;
  PhysicsBody& body = MakeBody(rigidbody.GetTransform(), &rigidbody);
  // Set before AdoptColliders, because BodyFor finds the new body through this pointer.
  rigidbody.body_.value = &body;
  ApplyConstraints(body);
  AdoptColliders(body);
  UpdateMass(body);
  Dispatch();
}

// Makes a spare only when the promises outnumber the spares waiting: with 3 left over and the
// promises counted from zero, three calls make none and the fourth makes one. The reserve lets
// MakeBody use up the spares without bodies_ growing.
void Physics::KeepSpareBody() {
  // Bodies given up by the last scene count towards this one's spares.
  if (spareBodies_.size() < ++promisedSpares_) {
    spareBodies_.push_back(std::make_unique<PhysicsBody>());
    spareBodies_.back()->colliders.reserve(kColliderRoom);
  }
  bodies_.reserve(bodies_.size() + spareBodies_.size());
}

void Physics::RemoveBody(Rigidbody& rigidbody) {
  PhysicsBody* body = rigidbody.body_.value;
  if (!body) return;
  // Saved while the body is still there; MakeBody starts the next body with them, so RebuildBody
  // keeps the motion.
  rigidbody.velocity_ = rigidbody.Velocity();
  rigidbody.angularVelocity_ = rigidbody.AngularVelocity();
  // Cleared before the colliders are attached again, so that BodyFor passes this rigidbody over.
  rigidbody.body_.value = nullptr;
  // A copy, because Detach erases from the body's own list.
  carried_.assign(body->colliders.begin(), body->colliders.end());
  for (Collider* collider : carried_) Detach(*collider);
  // Colliders that stay (the Rigidbody alone went away) fall to the next
  // body up their parents, or become static.
  for (Collider* collider : carried_) {
    if (collider->IsActiveAndEnabled() && !collider->IsDestroyRequested()) Attach(*collider, BodyFor(*collider));
  }
  DestroyBody(*body);
  Dispatch();
}

void Physics::RebuildBody(Rigidbody& rigidbody) {
  if (!rigidbody.body_.value) return;
  // The colliders go to another body or a static one here, and AdoptColliders brings them back
  // within AddBody.
  RemoveBody(rigidbody);
  AddBody(rigidbody);
}

void Physics::Rest(PhysicsBody& body) {
  b2Body& b = *body.body;
  const b2BodyType type = BodyTypeOf(body.rigidbody);
  if (b.GetType() == type) return;
  // Box2D drops every contact of a body whose type changes and finds them
  // again a step or two later: what a trigger touches hears neither the end
  // nor the new start.
  for (b2ContactEdge* edge = b.GetContactList(); edge; edge = edge->next) {
    const b2Contact& contact = *edge->contact;
    if (!contact.IsTouching() || !(contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor())) continue;
    recorder_->Hold(*contact.GetFixtureA(), *contact.GetFixtureB());
  }
  // SetType destroys the contacts and would report each sensor's exit, the very thing Hold has
  // just put aside.
  world_->SetContactListener(nullptr);
  b.SetType(type);
  world_->SetContactListener(recorder_.get());
  if (type == b2_kinematicBody) {
    // Box2D goes on moving a kinematic body by its velocity, so a body put to rest would slide on.
    b.SetLinearVelocity(b2Vec2_zero);
    b.SetAngularVelocity(0);
  }
  // SetType works the mass out again from the fixtures, so the rigidbody's own mass has to be put
  // back.
  UpdateMass(body);
}

void Physics::Teleport(PhysicsBody& body, const glm::vec3& position, const glm::quat& rotation) {
  const float angle = plane::ToPlaneAngle(rotation);
  // Awake, or Box2D keeps the old contacts of a sleeping body: a volume it
  // was moved out of would never see it leave.
  body.body->SetTransform(plane::ToPlane(position), angle);
  body.body->SetAwake(true);
  if (body.sensors) {
    body.sensors->SetTransform(plane::ToPlane(position), angle);
    body.sensors->SetAwake(true);
  }
  // The new pose counts as synced, so SyncBody does not take the jump for motion that came from
  // Box2D.
  body.syncedPosition = position;
  body.syncedRotation = rotation;
  body.syncedAngle = angle;
  body.angleBehind = false;
  if (body.constraint) ApplyConstraints(body);  // the joints hold the old place
}

void Physics::Turn(PhysicsBody& body, const glm::quat& rotation) {
  // A creature facing its target each frame: when Box2D's angle changes
  // nothing (a body that cannot turn, round shapes on its centre), only the
  // wake-up of a teleport is kept, and Box2D's angle stays behind until a
  // MoveRotation or a new shape needs it.
  if (body.constraint || !body.body->IsFixedRotation() || body.unroundShapes != 0) {
    Teleport(body, WorldPosition(*body.transform), rotation);
    return;
  }
  body.body->SetAwake(true);
  if (body.sensors) body.sensors->SetAwake(true);
  body.syncedRotation = rotation;
  // syncedAngle keeps Box2D's old angle, so SyncBody sees no turn while the two differ.
  body.angleBehind = true;
}

// Takes over the angle alone and leaves Box2D's positions as they are. syncedAngle follows, or
// SyncBody would turn the object a second time.
void Physics::CatchUpAngle(PhysicsBody& body) {
  const float angle = plane::ToPlaneAngle(body.syncedRotation);
  body.body->SetTransform(body.body->GetPosition(), angle);
  if (body.sensors) body.sensors->SetTransform(body.sensors->GetPosition(), angle);
  body.syncedAngle = angle;
  body.angleBehind = false;
}

// A circle off the body's centre swings round when the body turns, so it does not count as round.
bool Physics::IsRound(const b2Shape& shape) {
  if (shape.GetType() != b2Shape::e_circle) return false;
  const b2Vec2 centre = static_cast<const b2CircleShape&>(shape).m_p;
  return centre.x == 0 && centre.y == 0;
}

// Starts by dropping the old joint, which is anchored where the body was when it was made.
// Teleport calls this again for that reason.
void Physics::ApplyConstraints(PhysicsBody& body) {
  if (body.constraint) {
    world_->DestroyJoint(body.constraint);
    body.constraint = nullptr;
  }
  if (!body.rigidbody) return;
  const RigidbodyConstraints& frozen = body.rigidbody->constraints_;
  b2Body& b = *body.body;
  if (b.IsFixedRotation() != frozen.freezeRotation) {
    b.SetFixedRotation(frozen.freezeRotation);
    // SetFixedRotation resets the mass data to what the fixtures give.
    UpdateMass(body);
  }
  if (!body.IsDynamic()) return;
  // Both axes frozen pin the body in place but let it turn; freezeRotation is what stops the
  // turning.
  if (frozen.freezePositionX && frozen.freezePositionZ) {
    b2RevoluteJointDef pin;
    pin.Initialize(ground_, &b, b.GetPosition());
    body.constraint = world_->CreateJoint(&pin);
  } else if (frozen.freezePositionX || frozen.freezePositionZ) {
    b2WheelJointDef slide;  // along the free axis, turning freely
    // The plane's y is the world's z, so with x frozen the body slides along (0, 1).
    slide.Initialize(ground_, &b, b.GetPosition(), frozen.freezePositionX ? b2Vec2(0, 1) : b2Vec2(1, 0));
    body.constraint = world_->CreateJoint(&slide);
  }
}

// Solid fixtures have density 1 and triggers 0, so the reset mass is the solid area. It is
// replaced by the rigidbody's mass and the inertia scaled to match: area 4 with inertia 2 and a
// mass of 10 gives inertia 5.
void Physics::UpdateMass(PhysicsBody& body) {
  if (!body.rigidbody || !body.IsDynamic()) return;
  b2Body& b = *body.body;
  b.ResetMassData();
  b2MassData data;
  b.GetMassData(&data);
  const float mass = std::max(Rigidbody::kSmallestMass, body.rigidbody->mass_);
  if (data.mass > 0) {
    data.I *= mass / data.mass;
  } else {
    data.center.SetZero();
    // A disc's inertia is half its mass times the radius squared: 0.5 * 0.5 * 0.5 = 0.125 for each
    // unit of mass.
    data.I = kShapelessInertiaPerMass * mass;
  }
  data.mass = mass;
  b.SetMassData(&data);
}

// The nearest Rigidbody that has a body wins; one without a body yet is passed over, and AddBody
// adopts the colliders later.
PhysicsBody& Physics::BodyFor(Collider& collider) {
  for (Transform* t = &collider.GetTransform(); t; t = t->Parent()) {
    Rigidbody* rigidbody = t->GetGameObject().GetComponent<Rigidbody>();
    if (rigidbody && rigidbody->body_.value) return *rigidbody->body_.value;
  }
  // Static: one body per object, shared by its colliders.
  for (const auto& component : collider.GetGameObject().Components()) {
    auto* sibling = component->As<Collider>();
    if (sibling && sibling != &collider && sibling->link_.value.body) return *sibling->link_.value.body;
  }
  return MakeBody(collider.GetTransform(), nullptr);
}

PhysicsBody& Physics::MakeBody(Transform& transform, Rigidbody* rigidbody) {
  std::unique_ptr<PhysicsBody> owned;
  if (spareBodies_.empty()) {
    owned = std::make_unique<PhysicsBody>();
  } else {
    // A spare keeps its collider list's room; the rest starts over.
    owned = std::move(spareBodies_.back());
    spareBodies_.pop_back();
    std::vector<Collider*> colliders = std::move(owned->colliders);
    colliders.clear();
    *owned = PhysicsBody{};
    owned->colliders = std::move(colliders);
  }
  PhysicsBody& body = *owned;
  body.transform = &transform;
  body.rigidbody = rigidbody;
  // The body's place in bodies_, which DestroyBody relies on and keeps right.
  body.index = bodies_.size();
  body.syncedPosition = transform.Position();
  body.syncedRotation = transform.Rotation();
  body.syncedAngle = plane::ToPlaneAngle(body.syncedRotation);

  b2BodyDef def;
  def.type = BodyTypeOf(rigidbody);
  def.position = plane::ToPlane(body.syncedPosition);
  def.angle = body.syncedAngle;
  if (rigidbody) {
    // The y part stays in velocity_, where SyncBody works on it.
    def.linearVelocity = plane::ToPlane(rigidbody->velocity_);
    // The rigidbody's spin runs opposite to Box2D's angle.
    def.angularVelocity = -rigidbody->angularVelocity_;
    def.linearDamping = rigidbody->drag_;
    def.angularDamping = rigidbody->angularDrag_;
  }
  // The address holds while bodies_ grows, because the vector owns pointers and not the bodies
  // themselves.
  def.userData.pointer = reinterpret_cast<uintptr_t>(&body);
  body.body = world_->CreateBody(&def);
  bodies_.push_back(std::move(owned));
  return body;
}

// Box2D makes no contact between two bodies that are not dynamic, so the triggers of a static or
// kinematic body sit on a dynamic twin. It is made at first need and lasts until DestroyBody; with
// zero gravity in the world it does not fall.
b2Body& Physics::SensorCarrier(PhysicsBody& body) {
  if (!body.sensors) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = body.body->GetPosition();
    def.angle = body.body->GetAngle();
    def.linearVelocity = body.body->GetLinearVelocity();
    def.angularVelocity = body.body->GetAngularVelocity();
    def.userData.pointer = reinterpret_cast<uintptr_t>(&body);
    body.sensors = world_->CreateBody(&def);
  }
  return *body.sensors;
}

// A rigidbody's body stays without colliders, since it still moves its object.
void Physics::ReleaseIfEmpty(PhysicsBody& body) {
  if (body.IsStatic() && body.colliders.empty()) DestroyBody(body);
}

// Callers have detached all colliders before this, so no link is left pointing at the body.
void Physics::DestroyBody(PhysicsBody& body) {
  if (body.constraint) world_->DestroyJoint(body.constraint);
  if (body.sensors) world_->DestroyBody(body.sensors);
  world_->DestroyBody(body.body);
  const size_t index = body.index;
  // The last body fills the gap: with five bodies and index 1, body 4 moves to 1 and gets that
  // index. The removed one becomes a spare, and MakeBody resets its fields when it is used again.
  std::swap(bodies_[index], bodies_.back());
  bodies_[index]->index = index;
  spareBodies_.push_back(std::move(bodies_.back()));
  bodies_.pop_back();
}

void Physics::Attach(Collider& collider, PhysicsBody& body) {
  if (body.angleBehind) CatchUpAngle(body);  // the shape is placed by the body's angle
  FixtureLink& link = collider.link_.value;
  const int32_t layer = collider.GetGameObject().Layer();
  // The layer and its masks are copied, so the contact filter works without asking the object.
  // Relayer renews them.
  link = FixtureLink{&collider, nullptr, &body, layer, LayerBit(layer), Layers::MeetMask(layer), ++lastStint_};

  FixtureShape shape;
  b2FixtureDef def;
  def.shape = &shape.Make(collider, *body.transform);
  body.colliders.push_back(&collider);
  link.round = IsRound(*def.shape);
  if (!link.round) ++body.unroundShapes;
  // A queried trigger gets no fixture, so it skips the roster, and the mass does not change.
  if (IsQueried(collider, layer)) {
    queried_->Add(collider, shape);
    return;
  }
  def.isSensor = collider.isTrigger_;
  def.density = collider.isTrigger_ ? 0.0f : 1.0f;
  def.friction = kFriction;
  def.filter.groupIndex = FixtureLayer(layer);
  def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
  // A trigger on a body that is not dynamic goes to the sensor carrier, while solid shapes stay on
  // the body itself.
  b2Body& carrier = collider.isTrigger_ && !body.IsDynamic() ? SensorCarrier(body) : *body.body;
  link.fixture = carrier.CreateFixture(&def);
  roster_.Add(link);
  // Awake, or a shape made around a body at rest would not meet it.
  carrier.SetAwake(true);
  if (IsQueryTarget(collider, layer)) queried_->AddTarget(collider);
  UpdateMass(body);
}

// Leaves an emptied body standing; releasing it is up to the caller, who may want to attach to it
// again.
void Physics::Detach(Collider& collider) {
  FixtureLink& link = collider.link_.value;
  if (!collider.IsInWorld()) return;
  PhysicsBody& body = *link.body;
  if (link.queried >= 0) {
    queried_->Remove(collider, recorder_->Events());
  } else {
    // Must come before the fixture is destroyed, as LetGoOfHeld reads the fixtures of the held
    // touches.
    recorder_->DropHeld(collider);
    // Asks with the link's layer, not the object's, which may have changed since the target was
    // added.
    if (IsQueryTarget(collider, link.layer)) queried_->RemoveTarget(collider, recorder_->Events());
    roster_.Remove(link);
    b2Fixture& fixture = *link.fixture;
    link.fixture = nullptr;
    // EndContact reads the stint and collider from the link during this call, so the stint is
    // cleared further down.
    fixture.GetBody()->DestroyFixture(&fixture);  // reports the contacts it ends
  }
  if (!link.round) --body.unroundShapes;
  link.body = nullptr;
  link.stint = 0;
  std::erase(body.colliders, &collider);
  // Destroying a fixture with mass makes Box2D recompute the body's mass.
  UpdateMass(body);
}

void Physics::AdoptColliders(PhysicsBody& body) {
  adopting_.clear();
  body.transform->GetGameObject().ForEachComponentInChildren<Collider>(
      false, [this](Collider& collider) { adopting_.push_back(&collider); });
  for (Collider* collider : adopting_) {
    PhysicsBody* current = collider->link_.value.body;
    // Colliders outside the world are left out; they find this body through BodyFor when they are
    // added. Those under a nearer rigidbody stay with it.
    if (!current || current == &body || &BodyFor(*collider) != &body) continue;
    Detach(*collider);
    Attach(*collider, body);
    // Gives up a static body that has lost its last collider; another rigidbody's body is kept.
    ReleaseIfEmpty(*current);
  }
}

bool Physics::IsQueried(const Collider& collider, int32_t layer) {
  return collider.isTrigger_ && (Layers::QueriedMask() & LayerBit(layer)) != 0;
}

// A trigger can be a target too, as long as its own layer is not a queried one.
bool Physics::IsQueryTarget(const Collider& collider, int32_t layer) {
  return !IsQueried(collider, layer) && (Layers::QueriedMeetMask() & LayerBit(layer)) != 0;
}

// Returns true when the collider was detached and attached anew, which moves it to the end of its
// body's list. The caller must then look at the same index again.
bool Physics::Relayer(Collider& collider, int32_t layer) {
  FixtureLink& link = collider.link_.value;
  if (IsQueried(collider, link.layer) != IsQueried(collider, layer)) {
    PhysicsBody& body = *link.body;  // into Box2D or out of it
    Detach(collider);
    Attach(collider, body);
    return true;
  }
  const bool wasTarget = IsQueryTarget(collider, link.layer);
  const bool isTarget = IsQueryTarget(collider, layer);
  if (wasTarget && !isTarget) queried_->RemoveTarget(collider, recorder_->Events());
  if (isTarget && !wasTarget) queried_->AddTarget(collider);
  // The roster finds its list by layerBit, so the link leaves under the old bit and joins again
  // under the new one.
  if (link.fixture) roster_.Remove(link);
  link.layer = layer;
  link.layerBit = LayerBit(layer);
  link.meetMask = Layers::MeetMask(layer);
  if (link.fixture) {  // a queried trigger's layers are read each step
    roster_.Add(link);
    b2Filter filter = link.fixture->GetFilterData();
    filter.groupIndex = FixtureLayer(layer);
    link.fixture->SetFilterData(filter);  // and Box2D filters its pairs again
  }
  return false;
}

// --- The step ---

void Physics::FixedStep(float dt) {
  bool sweep = false;
  for (auto& body : bodies_) {
    PushChanges(*body);
    PrepareMotion(*body, dt);
    // Box2D switches sweeping for the whole world, so a single body that asks turns it on for this
    // step.
    sweep = sweep || AsksForSweep(*body);
  }
  // Fixture layers now match their objects', and queries may go by them until some object changes
  // its layer.
  layersSeen_ = GameObject::LayerClock();
  queried_->Update(dt, recorder_->Events());
  world_->SetContinuousPhysics(sweep);
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  // Comes before Dispatch, so that the exits go out with this step.
  recorder_->LetGoOfHeld();
  for (auto& body : bodies_) SyncBody(*body, dt);
  // Comes last, so that callbacks see the transforms of the whole step and can add or remove
  // bodies without disturbing the loops above.
  Dispatch();
}

bool Physics::AsksForSweep(const PhysicsBody& body) {
  if (!body.rigidbody || !body.rigidbody->continuousCollision_ || !body.IsDynamic()) return false;
  // Box2D sweeps no trigger: a body of triggers alone has nothing to sweep.
  return std::any_of(body.colliders.begin(), body.colliders.end(), [](const Collider* c) { return !c->isTrigger_; });
}

// Brings queries up to date between steps. Exits recorded by a change of layer wait here for the
// next Dispatch.
void Physics::SyncTransforms() {
  for (auto& body : bodies_) PushChanges(*body);
  layersSeen_ = GameObject::LayerClock();
}

void Physics::PushChanges(PhysicsBody& body) {
  // What the game moved or relayered since the last step goes to Box2D. A
  // pose that has not moved since it was last exchanged is the synced one.
  if (body.transform->MovedSince(body.poseSeen)) {
    const glm::vec3 position = WorldPosition(*body.transform);
    const glm::quat rotation = WorldRotation(*body.transform);
    body.poseSeen = Transform::PoseClock();
    // A change of height alone needs nothing: Box2D has no height, and SyncBody reads it from the
    // transform.
    if (position.x != body.syncedPosition.x || position.z != body.syncedPosition.z) {
      Teleport(body, position, rotation);
    } else if (rotation != body.syncedRotation) {
      Turn(body, rotation);
    }
  }
  // PrepareMotion measures the turn from Box2D's angle, so that has to be current.
  if (body.angleBehind && body.rigidbody && body.rigidbody->turnTarget_) CatchUpAngle(body);
  // No object anywhere has changed its layer since this body's were compared.
  if (body.layersSeen == GameObject::LayerClock()) return;
  body.layersSeen = GameObject::LayerClock();
  // Index by index: a collider attached anew goes to the end of the list.
  for (size_t i = 0; i < body.colliders.size();) {
    Collider& collider = *body.colliders[i];
    const int32_t layer = collider.GetGameObject().Layer();
    // A collider attached anew already carries the new layer, so it is passed over when the loop
    // meets it again at the end.
    if (layer == collider.link_.value.layer) {
      ++i;
      continue;
    }
    if (!Relayer(collider, layer)) ++i;
  }
}

void Physics::PrepareMotion(PhysicsBody& body, float dt) {
  Rigidbody* rigidbody = body.rigidbody;
  if (!rigidbody) return;
  b2Body& b = *body.body;
  if (rigidbody->moveTarget_ || rigidbody->turnTarget_) {
    body.moving = true;
    // A move borrows the velocity for one step, and SyncBody puts the body's own back afterwards.
    body.heldVelocity = b.GetLinearVelocity();
    body.heldSpin = b.GetAngularVelocity();
    if (rigidbody->moveTarget_) {
      // The velocity that covers the way in one step: 0.1 left at a dt of 0.02 gives 5. dt must
      // not be zero.
      b.SetLinearVelocity((1.0f / dt) * (plane::ToPlane(*rigidbody->moveTarget_) - b.GetPosition()));
    }
    if (rigidbody->turnTarget_) {
      // remainder picks the short way round: from 170 to -170 degrees it turns by 20, not by -340.
      const float turn = std::remainder(plane::ToPlaneAngle(*rigidbody->turnTarget_) - b.GetAngle(), 2 * b2_pi);
      b.SetAngularVelocity(turn / dt);
    }
  }
  // Done after the targets have set the velocities, so that the triggers travel with the body.
  if (body.sensors) {
    body.sensors->SetLinearVelocity(b.GetLinearVelocity());
    body.sensors->SetAngularVelocity(b.GetAngularVelocity());
  }
}

void Physics::SyncBody(PhysicsBody& body, float dt) {
  Rigidbody* rigidbody = body.rigidbody;
  if (!rigidbody) return;
  b2Body& b = *body.body;
  Transform& transform = *body.transform;
  // A body at rest in plan, not rising, not turned, leaves its transform
  // unread: in a crowd most are, and each transform is a block of its own.
  glm::vec3 position;
  bool positionRead = false;
  // Reads once at most: a second read would overwrite the x and z already taken from Box2D.
  auto readPosition = [&] {
    if (!positionRead) position = WorldPosition(transform);
    positionRead = true;
  };
  bool moved = false;
  if (b.IsAwake()) {
    const b2Vec2 at = b.GetPosition();
    if (at.x != body.syncedPosition.x || at.y != body.syncedPosition.z) {
      readPosition();
      position.x = at.x;
      position.z = at.y;
      moved = true;
    }
  }

  // The height is ours: lift, gravity down to the ground, drag.
  float& rise = rigidbody->velocity_.y;
  if (body.IsDynamic()) {
    // A lift of 20 on a mass of 2 over a dt of 0.02 adds 0.2 to the rise.
    rise += rigidbody->liftForce_ / std::max(Rigidbody::kSmallestMass, rigidbody->mass_) * dt;
    if (rigidbody->useGravity_) {
      readPosition();
      // On the ground and not rising there is no gravity, so a standing body keeps a rise of 0 and
      // its transform can stay unread.
      if (position.y > 0 || rise > 0) rise -= Rigidbody::kGravity * dt;
    }
    // Dividing keeps the sign however large the drag: 5.2 with drag 2 and a dt of 0.02 becomes 5.
    rise /= 1 + dt * rigidbody->drag_;
  }
  // Lift lasts for one step and has to be given again for the next.
  rigidbody->liftForce_ = 0;
  if (rise != 0) {
    readPosition();
    const float next = position.y + rise * dt;
    // From 0.05, falling at 5 with a dt of 0.02, next is -0.05: the body is put at 0 and its fall
    // ends. A body that starts below 0 is not lifted up to the ground.
    const bool lands = body.IsDynamic() && rigidbody->useGravity_ && position.y >= 0 && next <= 0;
    position.y = lands ? 0 : next;
    if (lands) rise = 0;
    moved = true;
  }
  if (rigidbody->moveTarget_) {
    readPosition();
    // The target's height overrides what the rise has just given.
    position.y = rigidbody->moveTarget_->y;
    moved = true;
  }

  const float angle = b.GetAngle();
  const bool turned = angle != body.syncedAngle;
  // A move that ended where it began must still reach the end, where the velocities are restored
  // and the targets cleared.
  if (!moved && !turned && !body.moving) return;
  const bool root = transform.Parent() == nullptr;
  if (moved) root ? transform.SetLocalPosition(position) : transform.SetPosition(position);
  if (turned) {
    // Adds the change of yaw to the present rotation, so the object's pitch and roll survive.
    const glm::quat next = plane::YawRotation(angle - body.syncedAngle) * WorldRotation(transform);
    root ? transform.SetLocalRotation(next) : transform.SetRotation(next);
  }
  if (moved || turned) {
    // Read back after writing, as rounding under a parent may alter the pose slightly. poseSeen
    // then marks this write as known, so PushChanges does not send it back as a change by the
    // game.
    body.syncedPosition = WorldPosition(transform);
    body.syncedRotation = WorldRotation(transform);
    body.syncedAngle = angle;
    body.poseSeen = Transform::PoseClock();
  }

  if (body.moving) {
    b.SetLinearVelocity(body.heldVelocity);
    b.SetAngularVelocity(body.heldSpin);
    body.moving = false;
    rigidbody->moveTarget_.reset();
    rigidbody->turnTarget_.reset();
  }
}

// --- Delivery ---

void Physics::Dispatch() {
  if (dispatching_) return;  // the running delivery reaches what was added
  dispatching_ = true;
  std::vector<ContactEvent>& events = recorder_->Events();
  for (size_t next = 0; next < events.size(); ++next) {  // a callback may add events
    // A copy, because a callback that adds events may move the vector's storage.
    const ContactEvent event = events[next];
    Collider* a = event.a.Get();
    Collider* b = event.b.Get();
    if (!a || !b) continue;
    const std::pair pair{event.stintA, event.stintB};
    // An exit goes out even when a stint no longer matches, since leaving the world may be what
    // ended the touch.
    if (event.kind == ContactEvent::Kind::TriggerExit) {
      // When an earlier callback removes a collider, the list can still hold its enter followed by
      // its exit. The enter is dropped and noted below, and here the exit is dropped with it.
      if (std::erase(unheard_, pair) > 0) continue;
    } else if (a->link_.value.stint != event.stintA || b->link_.value.stint != event.stintB) {
      // One side left, or left and came back, before hearing of it.
      if (event.kind == ContactEvent::Kind::TriggerEnter) unheard_.push_back(pair);
      continue;
    }
    Deliver(event, *a, *b, true);
    Deliver(event, *b, *a, false);
  }
  events.clear();
  unheard_.clear();
  dispatching_ = false;
}

void Physics::Deliver(const ContactEvent& event, Collider& self, Collider& other, bool selfIsA) {
  // The side that went away hears nothing.
  if (!self.IsInWorld() || self.IsDestroyRequested()) return;
  GameObject& own = self.GetGameObject();
  // IsInWorld was checked above for this side again, since delivering to the first side may have
  // removed the second and cleared its body.
  GameObject& bodyObject = self.link_.value.body->transform->GetGameObject();
  Collision collision;
  if (event.kind == ContactEvent::Kind::CollisionEnter) {
    // event.normal points from a to b, while self wants it coming from the other collider, so it
    // is reversed for a.
    collision = Collision{&other, &other.GetGameObject(),         other.AttachedRigidbody(), &self,
                          event.point, selfIsA ? -event.normal : event.normal, event.relativeSpeed};
  }
  auto notify = [&](GameObject& target) {
    const auto& components = target.Components();
    for (size_t i = 0; i < components.size(); ++i) {  // a callback may add components
      Component& component = *components[i];
      if (component.IsDestroyRequested()) continue;
      switch (event.kind) {
        case ContactEvent::Kind::TriggerEnter: component.OnTriggerEnter(other); break;
        case ContactEvent::Kind::TriggerExit: component.OnTriggerExit(other); break;
        case ContactEvent::Kind::CollisionEnter: component.OnCollisionEnter(collision); break;
      }
    }
  };
  notify(own);
  // A collider on a child object tells its own object and then its body's; when they are the same
  // object it is told once.
  if (&bodyObject != &own) notify(bodyObject);
}

// --- Queries ---

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& centre, float radius, uint32_t layerMask,
                                              TriggerQuery triggers) const {
  std::vector<Collider*> hits;
  OverlapSphere(centre, radius, layerMask, hits, triggers);
  return hits;
}

size_t Physics::OverlapSphere(const glm::vec3& centre, float radius, uint32_t layerMask, std::vector<Collider*>& hits,
                              TriggerQuery triggers) const {
  hits.clear();
  OverlapCollector collector(plane::ToPlane(centre), radius, Filter(layerMask, triggers), hits);
  OverlapFixtures(collector, hits);
  // Queried triggers have no fixture for Box2D to find, so they are asked separately and follow
  // the other hits.
  if (AsksQueried(collector.Filter())) {
    queried_->Overlap(collector.Circle(), b2Transform(b2Vec2_zero, b2Rot(0)), collector.Filter(), hits);
  }
  return hits.size();
}

QueryFilter Physics::Filter(uint32_t layerMask, TriggerQuery triggers) const {
  // The last value tells whether the layers stored in the fixtures are still those of their
  // objects.
  return QueryFilter{layerMask, triggers == TriggerQuery::Include, layersSeen_ == GameObject::LayerClock()};
}

bool Physics::AsksQueried(const QueryFilter& filter) {
  return filter.triggers && (filter.layerMask & Layers::QueriedMask()) != 0;
}

void Physics::OverlapFixtures(OverlapCollector& collector, std::vector<Collider*>& hits) const {
  // The roster is good while the fixtures' layers are their objects'. Two
  // hits or more are found again by the broad phase, whose order callers
  // may rely on.
  constexpr size_t kFewShapes = 8;
  const uint32_t mask = collector.Filter().layerMask;
  if (collector.Filter().fixtureLayers && roster_.CountUpTo(mask, kFewShapes) <= kFewShapes) {
    roster_.ForEach(mask, [&](const FixtureLink& link) { collector.ReportFixture(link.fixture); });
    if (hits.size() <= 1) return;
    // The broad phase finds the same colliders again, so keeping these would list them twice.
    hits.clear();
  }
  world_->QueryAABB(&collector, collector.Bounds());
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                      uint32_t layerMask, TriggerQuery triggers) const {
  const b2Vec2 heading = plane::ToPlane(direction);
  const float length = heading.Length();
  // A ray straight up or down has no length in plan and hits nothing.
  if (length <= 0 || maxDistance <= 0) return false;
  const b2Vec2 from = plane::ToPlane(origin);
  // The distance is measured in plan: heading (3, 4) has length 5, so a maxDistance of 10 ends the
  // ray at (6, 8) from its start.
  const b2Vec2 to = from + (maxDistance / length) * heading;
  const QueryFilter filter = Filter(layerMask, triggers);
  NearestRayHit nearest(filter);
  world_->RayCast(&nearest, from, to);
  if (AsksQueried(filter)) {
    // The search gets the fraction of the nearest fixture hit, and a trigger it returns takes that
    // fixture's place.
    if (Collider* trigger = queried_->Raycast(from, to, filter, nearest.fraction, nearest.point, nearest.normal)) {
      nearest.collider = trigger;
    }
  }
  if (!nearest.collider) return false;
  hit.collider = nearest.collider;
  // The plan has no height, so the point takes that of the ray's origin and the normal is level.
  hit.point = plane::FromPlane(nearest.point, origin.y);
  hit.normal = plane::FromPlane(nearest.normal, 0);
  hit.distance = nearest.fraction * maxDistance;
  return true;
}

}  // namespace engine
