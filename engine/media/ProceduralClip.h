#pragma once

#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Reflect.h"

namespace engine {

// Motions drawn on top of an object's pose, made from a phase rather than
// keyed by hand: they read on simple low-poly bodies.
enum class ClipKind : int32_t { None, Bob, Lunge, Spin, Dive, Collapse, Crumble, Land, Rise };

template <>
struct EnumNames<ClipKind> {
  static constexpr std::string_view names[] = {"None", "Bob", "Lunge", "Spin", "Dive", "Collapse", "Crumble", "Land", "Rise"};
};

// An offset, a turn and a stretch in the posed object's own frame.
struct ClipPose {
  glm::vec3 offset{0};
  glm::quat rotation{1, 0, 0, 0};
  glm::vec3 scale{1};

  glm::mat4 Matrix() const;
};

// The pose of `clip` at `phase` (0..1 over one cycle); `amplitude` scales its
// distances and angles.
//   Bob       rises up to 8 cm and settles, once a cycle
//   Lunge     thrusts 0.5 m forward, nose down, and back
//   Spin      one full turn about the up axis
//   Dive      a low forward throw of 0.8 m and back
//   Collapse  tips onto its side in the first half, sinks 0.5 m in the second
//   Crumble   shudders, then slumps to a third of its height, spreading a little
//   Land      comes down from 12 m above, slowing to rest at its pose
//   Rise      climbs 30 m from its pose, faster and faster, nose up
ClipPose PoseOf(ClipKind clip, float phase, float amplitude = 1.0f);

}  // namespace engine
