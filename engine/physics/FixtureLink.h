#pragma once

#include <cstdint>

#include "engine/core/Layers.h"

class b2Fixture;

namespace engine {

class Collider;
struct PhysicsBody;

// A layer as a bit of a mask; no bit for a layer out of range.
inline uint32_t LayerBit(int32_t layer) { return layer >= 0 && layer < Layers::kMaxLayers ? 1u << layer : 0u; }

// A fixture's filter data carries its layer, which queries read beside its
// shape instead of through its collider; Box2D reads none of it, the contact
// filter being ContactRecorder's.
inline int16_t FixtureLayer(int32_t layer) { return static_cast<int16_t>(LayerBit(layer) != 0 ? layer : -1); }

// A collider's place in the Box2D world while it takes part: its fixture, the
// body it belongs to and the layer its filtering was made for. Box2D fixtures
// point back at its collider through their user data.
struct FixtureLink {
  Collider* collider = nullptr;
  b2Fixture* fixture = nullptr;
  PhysicsBody* body = nullptr;
  int32_t layer = 0;
  uint32_t layerBit = 1;
  uint32_t meetMask = ~0u;
  uint32_t stint = 0;  // new on every attach, 0 while out of the world
  int32_t queried = -1;  // a queried trigger's place in QueriedTriggers instead of a fixture
  // A fixture's neighbours in its layer's list (LayerRoster).
  FixtureLink* rosterPrev = nullptr;
  FixtureLink* rosterNext = nullptr;
  bool round = true;  // a circle on its body's centre: the body's angle moves it nowhere
};

}  // namespace engine
