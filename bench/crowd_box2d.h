/*
 * Runs the crowd scenario on a bare Box2D world. A frame takes as many fixed steps as are due,
 * steering the agents before each step and applying the contact changes noted during it
 * afterwards, then makes the overlap queries. Bodies and noted changes hold raw pointers into the
 * vector of agents, so that vector must keep its size once the bodies exist.
 */
#pragma once

#include <vector>

#include <box2d/box2d.h>

#include "crowd_scenario.h"
#include "engine/physics/Physics.h"

namespace crowd {

// The crowd written straight against Box2D, with nothing of the engine: the
// floor for what the engine's frame can cost.
class BareCrowd {
 public:
  explicit BareCrowd(size_t count) {
    world_.SetContactListener(&listener_);
    const std::vector<glm::vec2> placed = Placements(count);
    // Sized in full before the loop: each body keeps the address of its agent, and a later growth
    // could move the elements.
    agents_.resize(count);
    for (size_t i = 0; i < count; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(placed[i].x, placed[i].y);
      def.angularDamping = kAngularDrag;
      def.userData.pointer = reinterpret_cast<uintptr_t>(&agents_[i]);
      b2Body* body = world_.CreateBody(&def);
      b2CircleShape solid;
      solid.m_radius = kBodyRadius;
      b2FixtureDef solidDef;
      solidDef.shape = &solid;
      // Mass is density times area: a radius of 0.5 gives an area of about 0.785 and so a density
      // of about 1.27. The sensor below keeps the default density of 0 and adds no mass.
      solidDef.density = 1.0f / (b2_pi * kBodyRadius * kBodyRadius);  // 1 kg
      solidDef.friction = kFriction;
      body->CreateFixture(&solidDef);
      b2CircleShape sensor;
      sensor.m_radius = kSensorRadius;
      b2FixtureDef sensorDef;
      sensorDef.shape = &sensor;
      sensorDef.isSensor = true;
      body->CreateFixture(&sensorDef);
      agents_[i].body = body;
    }
  }

  void Frame() {
    seconds_ += kFrameSeconds;
    accumulator_ += kFrameSeconds;
    // Frames of 1/60 s feed steps of 0.02 s, so the first frame takes no step, the second takes
    // one, and six frames take five. The small slack keeps rounding from putting a due step off to
    // the next frame.
    while (accumulator_ >= kFixedStep - 1e-7) {
      accumulator_ -= kFixedStep;
      Steer();
      world_.Step(kFixedStep, engine::Physics::kVelocityIterations, engine::Physics::kPositionIterations);
      Deliver();
    }
    Query();
  }

  long Neighbours() const {
    long total = 0;
    for (const Agent& agent : agents_) total += agent.neighbours;
    return total;
  }
  long QueryHits() const { return queryHits_; }

 private:
  struct Agent {
    b2Body* body = nullptr;
    int neighbours = 0;
  };
  struct Change {
    Agent* a;
    Agent* b;
    int delta;
  };
  class Listener final : public b2ContactListener {
   public:
    std::vector<Change> changes;
    void BeginContact(b2Contact* contact) override { Record(contact, +1); }
    void EndContact(b2Contact* contact) override { Record(contact, -1); }

   private:
    void Record(b2Contact* contact, int delta) {
      // One sensor in the pair is enough; contacts between two solid circles are not counted as
      // neighbours.
      if (!contact->GetFixtureA()->IsSensor() && !contact->GetFixtureB()->IsSensor()) return;
      changes.push_back({AgentOf(contact->GetFixtureA()), AgentOf(contact->GetFixtureB()), delta});
    }
    static Agent* AgentOf(b2Fixture* fixture) {
      return reinterpret_cast<Agent*>(fixture->GetBody()->GetUserData().pointer);
    }
  };
  class Overlap final : public b2QueryCallback {
   public:
    b2Vec2 centre;
    long hits = 0;
    bool ReportFixture(b2Fixture* fixture) override {
      // The cast holds because the constructor makes circle fixtures only.
      const auto& circle = static_cast<const b2CircleShape&>(*fixture->GetShape());
      // The world query compares boxes, so the circles are tested here. At a distance of 1.8 an
      // agent's sensor counts (reach 1 + 1 = 2) but its solid circle does not (1 + 0.5 = 1.5).
      const float reach = kQueryRadius + circle.m_radius;
      if (b2DistanceSquared(fixture->GetBody()->GetWorldPoint(circle.m_p), centre) <= reach * reach) ++hits;
      // Returning false would end the query at its first fixture.
      return true;
    }
  };

  void Steer() {
    const glm::vec2 target = TargetAt(seconds_);
    for (Agent& agent : agents_) {
      const b2Vec2 p = agent.body->GetPosition();
      const b2Vec2 v = agent.body->GetLinearVelocity();
      const glm::vec2 a = SteeringAcceleration({p.x, p.y}, {v.x, v.y}, target);
      // Multiplying by the mass turns the acceleration into a force; true wakes a sleeping body.
      agent.body->ApplyForceToCenter(agent.body->GetMass() * b2Vec2(a.x, a.y), true);
    }
  }

  void Deliver() {
    for (const Change& change : listener_.changes) {
      // Both sides change, so one touching pair of fixtures adds 2 to the total of Neighbours().
      change.a->neighbours += change.delta;
      change.b->neighbours += change.delta;
    }
    listener_.changes.clear();
  }

  void Query() {
    Overlap overlap;
    for (int q = 0; q < kQueriesPerFrame; ++q) {
      overlap.centre = agents_[QueryAgent(q, agents_.size())].body->GetPosition();
      const b2Vec2 extent(kQueryRadius, kQueryRadius);
      world_.QueryAABB(&overlap, b2AABB{overlap.centre - extent, overlap.centre + extent});
    }
    // The sum is not reset between frames, so it includes the warm-up.
    queryHits_ += overlap.hits;
  }

  b2World world_{b2Vec2(0, 0)};
  Listener listener_;
  std::vector<Agent> agents_;
  double seconds_ = 0;
  double accumulator_ = 0;
  long queryHits_ = 0;
};

}  // namespace crowd
