/*
 * Turns parameter changes into visible effects once per frame. The setters go through Declare,
 * which checks the kind, and Write, which raises changed_ only for a new value. LateUpdate then
 * tests the bindings with Holds, compares the results with lastReading_ and passes the differences
 * to Apply. Clips are not advanced step by step: clip_ keeps a start time, and ClipPhase works out
 * the position from the game time when asked.
 */
#include "engine/media/Animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/media/ParticleSystem.h"

namespace engine {

Animator::Kind Animator::KindOf(AnimatorCondition condition) {
  switch (condition) {
    case AnimatorCondition::True:
    case AnimatorCondition::False:
      return Kind::Bool;
    case AnimatorCondition::Trigger:
      return Kind::Trigger;
    case AnimatorCondition::Equals:
    case AnimatorCondition::Greater:
    case AnimatorCondition::Less:
      break;
  }
  return Kind::Integer;
}

const char* Animator::KindName(Kind kind) {
  switch (kind) {
    case Kind::Bool:
      return "a bool";
    case Kind::Trigger:
      return "a trigger";
    case Kind::Integer:
      break;
  }
  return "an integer";
}

// Finds the parameter or adds it with value 0. The returned reference points into parameters_, so
// use it before another Declare can grow the vector.
Animator::Parameter& Animator::Declare(std::string_view name, Kind kind) {
  Parameter* found = FindMutable(name);
  if (!found) {
    changed_ = true;
    return parameters_.emplace_back(NamedParameter{std::string(name), Parameter{kind}}).parameter;
  }
  if (found->kind != kind) {
    throw std::logic_error("Animator on '" + GetGameObject().Name() + "': parameter '" + std::string(name) + "' is " +
                           KindName(found->kind) + ", not " + KindName(kind) + "; set it as its bindings read it");
  }
  return *found;
}

Animator::Parameter* Animator::FindMutable(std::string_view name) {
  return const_cast<Parameter*>(std::as_const(*this).Find(name));
}

const Animator::Parameter* Animator::Find(std::string_view name) const {
  for (const NamedParameter& named : parameters_) {
    if (named.name == name) return &named.parameter;
  }
  return nullptr;
}

// Setting the same value every frame leaves changed_ down, which keeps LateUpdate on its short
// path.
void Animator::Write(Parameter& parameter, int32_t value) {
  if (parameter.value == value) return;
  parameter.value = value;
  changed_ = true;
}

void Animator::SetBool(std::string_view name, bool value) { Write(Declare(name, Kind::Bool), value ? 1 : 0); }

// An unknown name or another kind reads as false; unlike the setters, the getters do not throw.
bool Animator::GetBool(std::string_view name) const {
  const Parameter* p = Find(name);
  return p && p->kind == Kind::Bool && p->value != 0;
}

void Animator::SetTrigger(std::string_view name) { Write(Declare(name, Kind::Trigger), 1); }

void Animator::ResetTrigger(std::string_view name) { Write(Declare(name, Kind::Trigger), 0); }

bool Animator::IsTriggerSet(std::string_view name) const {
  const Parameter* p = Find(name);
  return p && p->kind == Kind::Trigger && p->value != 0;
}

void Animator::SetInteger(std::string_view name, int32_t value) { Write(Declare(name, Kind::Integer), value); }

int32_t Animator::GetInteger(std::string_view name) const {
  const Parameter* p = Find(name);
  return p && p->kind == Kind::Integer ? p->value : 0;
}

std::string_view Animator::CurrentClipName() const {
  return EnumNames<ClipKind>::names[static_cast<size_t>(clip_.kind)];
}

// A loop of 2 seconds started at 10 is at 2.5 cycles at time 15, so its phase is 0.5. A duration
// of zero or less counts as finished, which also avoids the division.
float Animator::ClipPhase() const {
  if (clip_.duration <= 0) return 1.0f;
  const double elapsed = (Time::GameTime() - clip_.startTime) / clip_.duration;
  if (clip_.wrap == ClipWrap::Loop) return static_cast<float>(elapsed - std::floor(elapsed));
  return static_cast<float>(std::clamp(elapsed, 0.0, 1.0));
}

ClipPose Animator::CurrentPose() const { return PoseOf(clip_.kind, ClipPhase(), clip_.amplitude); }

Transform& Animator::ClipTransform() const { return clipTarget ? *clipTarget : GetTransform(); }

// The bindings say what kind each parameter is, so a wrong Set is caught at
// once rather than silently showing nothing. Declared on the template as it
// loads too, so that its copies come with their parameters.
void Animator::DeclareBindings() {
  for (size_t i = 0; i < bindings.size(); ++i) {
    try {
      Declare(bindings[i].parameter, KindOf(bindings[i].condition));
    } catch (const std::logic_error& error) {
      // Reached when two bindings read one parameter as different kinds; the index points to the
      // later of them in the data.
      throw std::invalid_argument("bindings[" + std::to_string(i) + "].condition: " + error.what());
    }
  }
}

void Animator::OnLoaded() { DeclareBindings(); }

// Reserving here lets Awake's assign fill lastReading_ without allocating while the bindings stay
// the same in number.
void Animator::MakeRoom() {
  parameters_.reserve(parameters_.size() + kSpareParameterRoom);
  lastReading_.reserve(bindings.size());
}

void Animator::Awake() {
  DeclareBindings();
  // kNotRead equals neither 0 nor 1, so the first reading applies each bool and integer binding,
  // even one whose condition is false.
  lastReading_.assign(bindings.size(), kNotRead);
  PlayIdle();
}

// A parameter not found counts as 0, so False holds for it, as does Less with a value of 1.
bool Animator::Holds(const AnimatorBinding& binding) const {
  const Parameter* p = Find(binding.parameter);
  const int32_t value = p ? p->value : 0;
  switch (binding.condition) {
    case AnimatorCondition::True:
    case AnimatorCondition::Trigger:
      return value != 0;
    case AnimatorCondition::False:
      return value == 0;
    case AnimatorCondition::Equals:
      return value == binding.value;
    case AnimatorCondition::Greater:
      return value > binding.value;
    case AnimatorCondition::Less:
      break;
  }
  return value < binding.value;
}

void Animator::LateUpdate() {
  // Bindings act on changes, so a frame that changed no parameter has nothing to read.
  if (!changed_ && lastReading_.size() == bindings.size()) {
    // Time passes without any parameter changing, so a Once clip has to be checked on quiet frames
    // too.
    EndFinishedClip();
    return;
  }
  // Cleared before the pass, so a parameter changed while Apply runs raises it again for the next
  // frame.
  changed_ = false;
  lastReading_.resize(bindings.size(), kNotRead);
  for (size_t i = 0; i < bindings.size(); ++i) {
    const AnimatorBinding& binding = bindings[i];
    if (binding.condition == AnimatorCondition::Trigger) {
      if (!Holds(binding)) continue;
      // Written directly, not through Write, so that consuming a trigger does not raise changed_.
      // Clearing it before Apply means a later binding on the same trigger no longer sees it.
      FindMutable(binding.parameter)->value = 0;  // consumed
      Apply(i, true);
      continue;
    }
    const int8_t reading = Holds(binding) ? 1 : 0;
    // Only a flip acts. With Greater and value 3, going from 4 to 5 does nothing, and going on to
    // 3 calls Apply with false.
    if (reading == lastReading_[i]) continue;
    lastReading_[i] = reading;
    Apply(i, reading != 0);
  }
  DropTriggers();
  EndFinishedClip();
}

void Animator::Apply(size_t index, bool on) {
  const AnimatorBinding& binding = bindings[index];
  switch (binding.action) {
    case AnimatorAction::Show:
    case AnimatorAction::Hide:
      // Show sets the target active when on and inactive when off; Hide does the reverse.
      if (GameObject* target = binding.target.Get()) target->SetActive(on == (binding.action == AnimatorAction::Show));
      break;
    case AnimatorAction::PlayParticles:
      if (ParticleSystem* particles = binding.particles.Get()) {
        particles->Stop();
        if (on) particles->Play();  // from the start, so a trigger replays its bursts
      }
      break;
    case AnimatorAction::StopParticles:
      if (ParticleSystem* particles = binding.particles.Get(); particles && on) particles->Stop();
      break;
    case AnimatorAction::PlayClip:
      if (on) {
        // Replaces whatever clip is playing, so when several bindings turn on in one pass the last
        // in data order wins. Trigger bindings never turn off, so a Loop or Hold clip started by
        // one lasts until another clip is played.
        clip_ = PlayingClip{binding.clip, Time::GameTime(), binding.clipDuration, binding.clipWrap,
                            binding.clipAmplitude, static_cast<int32_t>(index)};
      } else if (clip_.binding == static_cast<int32_t>(index)) {
        // Only the binding that started the current clip may end it; one whose clip was already
        // replaced leaves the newer clip running.
        PlayIdle();
      }
      break;
  }
}

// The binding of -1 matches no index, so neither Apply nor EndFinishedClip will end the idle clip.
void Animator::PlayIdle() {
  clip_ = PlayingClip{idleClip, Time::GameTime(), idleClipDuration, ClipWrap::Loop, idleClipAmplitude, -1};
}

void Animator::EndFinishedClip() {
  if (clip_.binding >= 0 && clip_.wrap == ClipWrap::Once && ClipPhase() >= 1.0f) PlayIdle();
}

void Animator::DropTriggers() {
  for (NamedParameter& named : parameters_) {
    if (named.parameter.kind == Kind::Trigger) named.parameter.value = 0;
  }
}

// A trigger left when the animator sleeps is dropped, not kept to fire on waking.
void Animator::OnDisable() { DropTriggers(); }

void Animator::Reflect(Reflector& r) {
  r.Field("bindings", bindings);
  r.Field("idleClip", idleClip);
  r.Field("idleClipDuration", idleClipDuration);
  r.Field("idleClipAmplitude", idleClipAmplitude);
  r.Field("clipTarget", clipTarget);
}

}  // namespace engine
