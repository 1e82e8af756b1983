#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Subsystem.h"
#include "engine/physics/LayerRoster.h"

class b2World;
class b2Body;
class b2Shape;

namespace engine {

class Collider;
class ContactRecorder;
class OverlapCollector;
class QueriedTriggers;
class Rigidbody;
class Transform;
struct ContactEvent;
struct PhysicsBody;
struct QueryFilter;

inline constexpr uint32_t kAllLayers = ~0u;

// Whether a query reports trigger colliders.
enum class TriggerQuery : int32_t { Include, Ignore };

struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0};
  glm::vec3 normal{0};
  float distance = 0;
};

// The planar physics world, a World subsystem (World::GetSubsystem<Physics>).
// Box2D simulates x and z (its y is our z); heights are drawn, not collided.
// Each fixed step pushes what the game moved into Box2D, steps it, writes
// the poses back, then calls OnTriggerEnter/Exit and OnCollisionEnter on the
// components of both objects (and of the body's object for a child collider).
// Triggers on the queried layers stay out of Box2D (see QueriedTriggers).
class Physics final : public Subsystem {
 public:
  // A crowd pressed together is one island of thousands of contacts, whose
  // count grows faster than the crowd's: every pass of the solver goes over
  // them all. Four and two instead of Box2D's suggested eight and three take
  // a fifth to a quarter off a frame with 2,000 creatures (bench/README.md).
  static constexpr int kVelocityIterations = 4;
  static constexpr int kPositionIterations = 2;

  Physics();
  ~Physics() override;
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  void FixedStep(float dt) override;
  void OnSceneUnloaded() override { promisedSpares_ = 0; }

  // Colliders on `layerMask` layers within `radius` of `centre` in plan.
  std::vector<Collider*> OverlapSphere(const glm::vec3& centre, float radius, uint32_t layerMask = kAllLayers,
                                       TriggerQuery triggers = TriggerQuery::Include) const;
  // The same into the caller's buffer (cleared first), for hot paths.
  size_t OverlapSphere(const glm::vec3& centre, float radius, uint32_t layerMask, std::vector<Collider*>& hits,
                       TriggerQuery triggers = TriggerQuery::Include) const;
  // The nearest collider along a ray in plan (the direction's y is ignored).
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
               uint32_t layerMask = kAllLayers, TriggerQuery triggers = TriggerQuery::Ignore) const;

  // Takes what the game moved since the last step into Box2D now, for
  // queries that must see it; each step does this by itself.
  void SyncTransforms();

  size_t BodyCount() const { return bodies_.size(); }

 private:
  friend class Collider;
  friend class Rigidbody;

  // Membership, from the components' OnEnable and OnDisable.
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void ReshapeCollider(Collider& collider);
  void AddBody(Rigidbody& rigidbody);
  void RemoveBody(Rigidbody& rigidbody);
  // A copy made ahead for the pool will want a body: one is kept spare for
  // it (with room for a few colliders), so that its coming out makes none.
  void KeepSpareBody();
  void RebuildBody(Rigidbody& rigidbody);
  // Makes the body kinematic while its Rigidbody is at rest, dynamic again after.
  void Rest(PhysicsBody& body);
  void Teleport(PhysicsBody& body, const glm::vec3& position, const glm::quat& rotation);
  // A new rotation at the same place: teleports only when Box2D would see it.
  void Turn(PhysicsBody& body, const glm::quat& rotation);
  // Gives Box2D the angle that Turn held back.
  void CatchUpAngle(PhysicsBody& body);
  static bool IsRound(const b2Shape& shape);
  void ApplyConstraints(PhysicsBody& body);
  void UpdateMass(PhysicsBody& body);

  PhysicsBody& BodyFor(Collider& collider);
  PhysicsBody& MakeBody(Transform& transform, Rigidbody* rigidbody);
  b2Body& SensorCarrier(PhysicsBody& body);
  void ReleaseIfEmpty(PhysicsBody& body);
  void DestroyBody(PhysicsBody& body);
  void Attach(Collider& collider, PhysicsBody& body);
  void Detach(Collider& collider);
  void AdoptColliders(PhysicsBody& body);
  // Whether the collider on `layer` is a queried trigger, or one they meet.
  static bool IsQueried(const Collider& collider, int32_t layer);
  static bool IsQueryTarget(const Collider& collider, int32_t layer);
  // True when the collider was attached anew, at the end of its body's list.
  bool Relayer(Collider& collider, int32_t layer);

  // A dynamic body with a solid shape that wants continuous collision.
  static bool AsksForSweep(const PhysicsBody& body);
  // The step, body by body, before and after Box2D's.
  void PushChanges(PhysicsBody& body);
  void PrepareMotion(PhysicsBody& body, float dt);
  void SyncBody(PhysicsBody& body, float dt);

  QueryFilter Filter(uint32_t layerMask, TriggerQuery triggers) const;
  // Whether a query must look among the queried triggers too.
  static bool AsksQueried(const QueryFilter& filter);
  // The broad phase's part of an overlap query, through the roster when its
  // layers hold only a few shapes.
  void OverlapFixtures(OverlapCollector& collector, std::vector<Collider*>& hits) const;

  // Delivery of what the recorder saw.
  void Dispatch();
  void Deliver(const ContactEvent& event, Collider& self, Collider& other, bool selfIsA);

  std::unique_ptr<b2World> world_;
  std::unique_ptr<ContactRecorder> recorder_;
  std::unique_ptr<QueriedTriggers> queried_;
  b2Body* ground_ = nullptr;  // anchors the constraint joints
  std::vector<std::unique_ptr<PhysicsBody>> bodies_;
  // Destroyed bodies kept for the next ones, so that pooled copies coming
  // and going make no new bodies.
  std::vector<std::unique_ptr<PhysicsBody>> spareBodies_;
  size_t promisedSpares_ = 0;  // to this scene's pooled copies
  static constexpr size_t kColliderRoom = 4;
  std::vector<Collider*> carried_;   // scratch for RemoveBody
  std::vector<Collider*> adopting_;  // scratch for AdoptColliders
  uint32_t lastStint_ = 0;
  LayerRoster roster_;
  // GameObject::LayerClock() when every link's layer was last its object's.
  uint64_t layersSeen_ = 0;
  // Trigger pairs whose enter was dropped, so that their exit is dropped too.
  std::vector<std::pair<uint32_t, uint32_t>> unheard_;
  bool dispatching_ = false;
};

}  // namespace engine
