/*
 * Runs the same crowd through the engine's World, with components and trigger events in place of
 * hand-written loops. EngineCrowd builds one prototype, instances it for each placement and then
 * just runs world frames, in which the agents steer at the fixed step and a single watch object
 * makes the queries. The totals are read back from those components.
 */
#pragma once

#include <vector>

#include "crowd_scenario.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace crowd {

// Steers its body towards the circling target and counts the neighbours
// its sensor reports.
class CrowdAgent final : public engine::Component {
  ENGINE_COMPONENT(CrowdAgent)
 public:
  int neighbours = 0;

  void Awake() override { body_ = GetComponent<engine::Rigidbody>(); }  // on this object: lives as long as we do
  void FixedUpdate() override {
    // The scenario's flat plane lies on x and z here: its second coordinate is z, and y gets no
    // force.
    const glm::vec3 p = GetTransform().Position();
    const glm::vec3 v = body_->Velocity();
    const glm::vec2 a = SteeringAcceleration({p.x, p.z}, {v.x, v.z}, TargetAt(engine::Time::GameTime()));
    body_->AddForce({a.x, 0, a.y}, engine::ForceMode::Acceleration);
  }
  // Enters and exits must pair up for this to stay the number of touches at the moment.
  void OnTriggerEnter(engine::Collider&) override { ++neighbours; }
  void OnTriggerExit(engine::Collider&) override { --neighbours; }

 private:
  engine::Rigidbody* body_ = nullptr;
};

// The frame's overlap queries, centred on agents as the bare version does.
class CrowdWatch final : public engine::Component {
  ENGINE_COMPONENT(CrowdWatch)
 public:
  std::vector<engine::Transform*> agents;
  long hits = 0;

  void Update() override {
    engine::Physics& physics = engine::World::Current().GetSubsystem<engine::Physics>();
    for (int q = 0; q < kQueriesPerFrame; ++q) {
      // Query 1 among 100 agents is centred on agent 19, query 2 on agent 38 (7919 and 15838
      // modulo 100). The list must not be empty, as its size is the divisor.
      const glm::vec3 centre = agents[QueryAgent(q, agents.size())]->Position();
      hits += static_cast<long>(physics.OverlapSphere(centre, kQueryRadius, engine::kAllLayers, buffer_));
    }
  }

 private:
  // A member, so that storage gained in one query is there for the next.
  std::vector<engine::Collider*> buffer_;
};

// The crowd as the game would build it: a template instanced N times.
class EngineCrowd {
 public:
  explicit EngineCrowd(size_t count) {
    // The prototype gets all its components before the first Instantiate, so that the instances
    // are made from the finished whole.
    engine::GameObject& prototype = world_.CreatePrototype("Agent");
    prototype.AddComponent<engine::Rigidbody>().SetAngularDrag(kAngularDrag);
    prototype.AddComponent<engine::SphereCollider>().SetRadius(kBodyRadius);
    auto& sensor = prototype.AddComponent<engine::SphereCollider>();
    sensor.SetRadius(kSensorRadius);
    sensor.SetIsTrigger(true);
    prototype.AddComponent<CrowdAgent>();

    // On an object of its own, so the queries run once a frame and not once per agent.
    watch_ = &world_.CreateObject("Watch").AddComponent<CrowdWatch>();
    for (const glm::vec2& p : Placements(count)) {
      engine::GameObject& agent = world_.Instantiate(prototype, {p.x, 0, p.y}, glm::quat(1, 0, 0, 0));
      // These raw pointers rely on the agents staying alive as long as the watch; nothing here
      // destroys one.
      watch_->agents.push_back(&agent.GetTransform());
    }
  }

  void Frame() { world_.Frame(); }

  long Neighbours() const {
    long total = 0;
    for (engine::Transform* agent : watch_->agents) total += agent->GetGameObject().GetComponent<CrowdAgent>()->neighbours;
    return total;
  }
  long QueryHits() const { return watch_->hits; }

 private:
  engine::World world_;
  CrowdWatch* watch_ = nullptr;
};

}  // namespace crowd
