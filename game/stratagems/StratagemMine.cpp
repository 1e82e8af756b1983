/*
 * Runs a mine from throw to blast. ThrowMine moves it frame by frame and arms it on landing; a
 * living enemy entering the trigger starts the fuse, and GoOff spawns the explosion, then either
 * destroys the mine or schedules its return. The enabled state of the trigger collider is the
 * armed state, so there is no separate flag to keep in step.
 */
#include "game/stratagems/StratagemMine.h"

#include "engine/audio/CueBus.h"
#include "engine/media/Renderer.h"
#include "engine/physics/Collider.h"
#include "game/common/Timing.h"
#include "game/enemies/Enemy.h"
#include "game/player/Explosion.h"
#include "game/stratagems/StratagemManager.h"

namespace game {
namespace {

// Runs `step` on the mine later, if it is still there by then.
void Later(StratagemMine& mine, float delay, void (*step)(StratagemMine&)) {
  // The step is a plain function pointer, so the lambdas passed in can capture nothing and get the
  // mine as their argument.
  Timing::Instance().CallAction(delay, [target = engine::Ref<StratagemMine>(mine), step] {
    if (StratagemMine* still = target.Get()) step(*still);
  });
}

}  // namespace

void StratagemMine::Awake() { Arm(_isAlreadyPlanted); }

void StratagemMine::UpgradeMine(float radius, int32_t special) {
  // Read only when the mine goes off, so a new radius also reaches a mine already lying or burning
  // its fuse.
  _explosionRadius = radius;
  if (special == REARMING_SPECIAL) _isRearming = true;
}

void StratagemMine::ThrowMine(const glm::vec3& direction) { StartRoutine(ThrowMineCoroutine(direction)); }

// Out along the ground at an even pace while falling from above with a
// quartic ease, so it drops onto its spot.
engine::Routine StratagemMine::ThrowMineCoroutine(glm::vec3 direction) {
  // The length of direction scales the throw: a unit vector lands 2 away, half of one lands 1
  // away. Its y is not used.
  const glm::vec3 offset = THROW_DISTANCE * direction;
  const glm::vec3 start = GetTransform().LocalPosition();
  const double startTime = engine::Time::GameTime();
  for (;;) {
    const float elapsed = static_cast<float>(engine::Time::GameTime() - startTime);
    if (elapsed >= THROW_DURATION) break;
    const float t = elapsed / THROW_DURATION;
    // Halfway through, t = 0.5 gives fall = 0.0625: the mine is half its distance out but still
    // 1.6875 up, and most of the drop comes at the end.
    const float fall = t * t * t * t;
    GetTransform().SetLocalPosition(start + glm::vec3(t * offset.x, THROW_LIFT - fall * THROW_LIFT, t * offset.z));
    co_await engine::NextFrame();
  }
  // The last frame of the loop stops short of t = 1, so the exact landing spot is set here, before
  // the mine arms.
  GetTransform().SetLocalPosition(start + glm::vec3(offset.x, 0, offset.z));
  EnableMine();
}

void StratagemMine::EnableMine() { Arm(true); }

void StratagemMine::Arm(bool armed) {
  if (engine::Collider* trigger = _collider.Get()) trigger->SetEnabled(armed);
  if (engine::GameObject* effect = _effect.Get()) effect->SetActive(armed);
}

bool StratagemMine::IsArmed() const {
  const engine::Collider* trigger = _collider.Get();
  return trigger && trigger->Enabled();
}

void StratagemMine::OnTriggerEnter(engine::Collider& other) {
  const auto* enemy = other.GetGameObject().GetComponent<Enemy>();
  // IsArmed also proves that the collider exists, which the next line relies on.
  if (!enemy || !enemy->IsAlive() || !IsArmed()) return;
  // Disarmed at once rather than at the blast, so a second creature arriving during the fuse does
  // not start another one.
  _collider->SetEnabled(false);
  Later(*this, FUSE_DELAY, [](StratagemMine& mine) { mine.GoOff(); });
}

void StratagemMine::GoOff() {
  engine::RaiseCue(GetGameObject(), "Blast");
  if (const Explosion* prototype = _explosion.Get()) {
    const glm::vec3 at = GetTransform().Position();
    // The blast takes x and z from the mine but its height from Explosion, whatever height the
    // mine lies at.
    const glm::vec3 ground(at.x, Explosion::GROUND_HEIGHT, at.z);
    Explosion& blast = engine::Instantiate(*prototype, ground, glm::quat(1, 0, 0, 0));
    blast.GetTransform().SetLocalScale(glm::vec3(_explosionRadius));
    const StratagemManager* manager = StratagemManager::Instance();
    // Without a manager the explosion still appears, with 0 damage.
    blast.Setup(1, static_cast<float>(manager ? manager->MineDamage() : 0));
  }
  if (!_isRearming) {
    engine::Destroy(GetGameObject());
    return;
  }
  ShowSpent(true);
  Later(*this, REARM_DELAY, [](StratagemMine& mine) { mine.ShowSpent(false); });
}

// Spent: dark and harmless; live again: lit and armed.
void StratagemMine::ShowSpent(bool spent) {
  // Leaves _effect alone, unlike Arm; only the trigger, the two lights and the material change
  // between spent and live.
  if (engine::Collider* trigger = _collider.Get()) trigger->SetEnabled(!spent);
  for (const auto& light : {_blinkingLight, _groundLight}) {
    if (light) light->SetActive(!spent);
  }
  const engine::Asset<engine::Material>& look = spent ? _materialDark : _materialRed;
  if (engine::Renderer* renderer = _renderer.Get(); renderer && look) renderer->SetSharedMaterial(look);
}

void StratagemMine::Reflect(engine::Reflector& r) {
  r.Field("_isAlreadyPlanted", _isAlreadyPlanted);
  r.Field("_explosion", _explosion);
  r.Field("_collider", _collider);
  r.Field("_effect", _effect);
  r.Field("_blinkingLight", _blinkingLight);
  r.Field("_groundLight", _groundLight);
  r.Field("_renderer", _renderer);
  r.Field("_materialRed", _materialRed);
  r.Field("_materialDark", _materialDark);
}

}  // namespace game
