#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/media/AnimatorBinding.h"
#include "engine/media/ProceduralClip.h"

namespace engine {

// Named bool, trigger and integer parameters that the game sets, and the
// template's bindings from them to what is seen: a child shown or hidden, a
// particle system played or stopped, a procedural clip.
//
// Bindings are read in LateUpdate, in data order. Bool and integer bindings
// act when their condition changes (and at the first reading). A trigger is
// consumed by the first binding that reacts to it; a trigger that no binding
// took is dropped at that same reading, so it never fires a frame late.
class Animator final : public Component {
  ENGINE_COMPONENT(Animator)

 public:
  // Played when no other clip is: looped.
  ClipKind idleClip = ClipKind::None;
  float idleClipDuration = 1.0f;
  float idleClipAmplitude = 1.0f;
  // The part the clips move; the animator's own object when empty.
  Ref<Transform> clipTarget;
  // Last of the fields, beside the state a quiet frame reads.
  std::vector<AnimatorBinding> bindings;

  // Setting a parameter as another kind than the bindings read it (a bool
  // where they expect a trigger) is a mistake and throws std::logic_error.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  void SetInteger(std::string_view name, int32_t value);
  int32_t GetInteger(std::string_view name) const;

  // The clip being drawn, from when (scaled game time), and where in it.
  ClipKind CurrentClip() const { return clip_.kind; }
  std::string_view CurrentClipName() const;
  double ClipStartTime() const { return clip_.startTime; }
  // 0..1: looping clips wrap, others stop at 1.
  float ClipPhase() const;
  ClipPose CurrentPose() const;
  Transform& ClipTransform() const;

  void Awake() override;
  void OnLoaded() override;
  void MakeRoom() override;
  void LateUpdate() override;
  void OnDisable() override;
  void Reflect(Reflector& r) override;

 private:
  enum class Kind : uint8_t { Bool, Trigger, Integer };
  struct Parameter {
    Kind kind;
    int32_t value = 0;  // bools and triggers as 0 or 1
  };
  struct PlayingClip {
    ClipKind kind = ClipKind::None;
    double startTime = 0;
    float duration = 1;
    ClipWrap wrap = ClipWrap::Loop;
    float amplitude = 1;
    int32_t binding = -1;  // the binding that started it; -1 for idle
  };
  static constexpr int8_t kNotRead = -1;

  static Kind KindOf(AnimatorCondition condition);
  static const char* KindName(Kind kind);
  Parameter& Declare(std::string_view name, Kind kind);
  void DeclareBindings();
  void Write(Parameter& parameter, int32_t value);
  const Parameter* Find(std::string_view name) const;
  bool Holds(const AnimatorBinding& binding) const;
  void Apply(size_t index, bool on);
  void PlayIdle();
  void EndFinishedClip();
  void DropTriggers();

  struct NamedParameter {
    std::string name;
    Parameter parameter;
  };
  // A pooled copy's room for parameters its bindings do not name (a trigger
  // the game sets for its own reading), so that setting one grows nothing.
  static constexpr size_t kSpareParameterRoom = 4;
  Parameter* FindMutable(std::string_view name);

  // What LateUpdate reads on a frame that changed nothing (most of a crowd's
  // frames) comes right after the bindings, so it touches few blocks.
  std::vector<int8_t> lastReading_;  // per binding: kNotRead, 0 or 1
  bool changed_ = true;               // a parameter moved since bindings were last read
  PlayingClip clip_;
  std::vector<NamedParameter> parameters_;  // in the order declared; a handful, so searched in turn
};

}  // namespace engine
