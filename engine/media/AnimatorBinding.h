#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/media/ProceduralClip.h"

namespace engine {

class ParticleSystem;

// When a binding reacts: a bool is true or false, a trigger was set, an
// integer equals, exceeds or is below `value`.
enum class AnimatorCondition : int32_t { True, False, Trigger, Equals, Greater, Less };

template <>
struct EnumNames<AnimatorCondition> {
  static constexpr std::string_view names[] = {"True", "False", "Trigger", "Equals", "Greater", "Less"};
};

// What a binding shows while its condition holds (or once, for a trigger):
// Show / Hide the target object (and the reverse when the condition ends),
// PlayParticles (stopped when it ends), StopParticles, PlayClip.
enum class AnimatorAction : int32_t { Show, Hide, PlayParticles, StopParticles, PlayClip };

template <>
struct EnumNames<AnimatorAction> {
  static constexpr std::string_view names[] = {"Show", "Hide", "PlayParticles", "StopParticles", "PlayClip"};
};

// How a clip ends: Once returns to the idle clip, Loop repeats, Hold keeps
// the last pose (a collapse).
enum class ClipWrap : int32_t { Once, Loop, Hold };

template <>
struct EnumNames<ClipWrap> {
  static constexpr std::string_view names[] = {"Once", "Loop", "Hold"};
};

// One line of an Animator's data: a parameter's condition and what it shows.
struct AnimatorBinding {
  std::string parameter;
  AnimatorCondition condition = AnimatorCondition::True;
  int32_t value = 0;  // for Equals, Greater, Less
  AnimatorAction action = AnimatorAction::Show;
  Ref<GameObject> target;         // Show, Hide
  Ref<ParticleSystem> particles;  // PlayParticles, StopParticles
  ClipKind clip = ClipKind::None;  // PlayClip
  float clipDuration = 1.0f;       // seconds per cycle
  ClipWrap clipWrap = ClipWrap::Once;
  float clipAmplitude = 1.0f;

  void Reflect(Reflector& r);
};

}  // namespace engine
