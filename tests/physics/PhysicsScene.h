#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

// Writes each contact callback its object gets: "enter B", "exit B", "hit B".
class ContactLog : public engine::Component {
  ENGINE_COMPONENT(ContactLog)
 public:
  std::vector<std::string> calls;
  std::vector<engine::Collision> hits;

  void OnTriggerEnter(engine::Collider& other) override { calls.push_back("enter " + other.GetGameObject().Name()); }
  void OnTriggerExit(engine::Collider& other) override { calls.push_back("exit " + other.GetGameObject().Name()); }
  void OnCollisionEnter(const engine::Collision& collision) override {
    calls.push_back("hit " + collision.gameObject->Name());
    hits.push_back(collision);
  }
  long Count(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }
};

enum class BodyKind { Static, Dynamic, Kinematic };

// A world with helpers for bodies on the ground plane. Gravity is off on the
// bodies made here unless a test turns it on.
class PhysicsScene : public ::testing::Test {
 protected:
  PhysicsScene() { engine::Layers::Reset(); }
  ~PhysicsScene() override { engine::Layers::Reset(); }

  engine::World world;
  engine::Physics& physics = world.GetSubsystem<engine::Physics>();

  // From here on the triggers made here are on "Sight", a queried layer that
  // meets everything but itself.
  void QueryTriggers() {
    engine::Layers::Configure({"Default", "Sight"}, {{"Sight", "Sight"}}, {"Sight"});
    triggerLayer_ = engine::Layers::NameToLayer("Sight");
  }
  int32_t TriggerLayer() const { return triggerLayer_; }

  engine::GameObject& Ball(const std::string& name, const glm::vec3& position, BodyKind kind = BodyKind::Dynamic,
                           float radius = 0.5f, bool trigger = false) {
    engine::GameObject& object = Bare(name, position, kind);
    if (trigger) object.SetLayer(triggerLayer_);
    auto& collider = object.AddComponent<engine::SphereCollider>();
    collider.SetRadius(radius);
    collider.SetIsTrigger(trigger);
    return object;
  }

  engine::GameObject& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                          BodyKind kind = BodyKind::Static, bool trigger = false) {
    engine::GameObject& object = Bare(name, position, kind);
    if (trigger) object.SetLayer(triggerLayer_);
    auto& collider = object.AddComponent<engine::BoxCollider>();
    collider.SetSize(size);
    collider.SetIsTrigger(trigger);
    return object;
  }

  // An object with a log and, unless static, a Rigidbody.
  engine::GameObject& Bare(const std::string& name, const glm::vec3& position, BodyKind kind) {
    engine::GameObject& object = world.CreateObject(name);
    object.GetTransform().SetPosition(position);
    object.AddComponent<ContactLog>();
    if (kind != BodyKind::Static) {
      auto& body = object.AddComponent<engine::Rigidbody>();
      body.SetUseGravity(false);
      body.SetIsKinematic(kind == BodyKind::Kinematic);
    }
    return object;
  }

  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) physics.FixedStep(engine::Time::kFixedStep);
  }

  int32_t triggerLayer_ = 0;

  static ContactLog& Log(engine::GameObject& object) { return *object.GetComponent<ContactLog>(); }
  static engine::Rigidbody& Body(engine::GameObject& object) { return *object.GetComponent<engine::Rigidbody>(); }
};
