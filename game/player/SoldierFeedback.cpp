/*
 * Answers the level manager's XP and level events by playing one of two particle effects on the
 * soldier.
 */
#include "game/player/SoldierFeedback.h"

#include "engine/media/ParticleSystem.h"
#include "game/progression/LevelUpManager.h"

namespace game {

void SoldierFeedback::Awake() {
  LevelUpManager::OnXpBarProgress().AddListener(*this, [this](float ratio) {
    // A repeated ratio plays nothing, which covers the 0 sent when the battle starts.
    if (ratio == _shownXpRatio) return;
    _shownXpRatio = ratio;
    Play(_pickupSparkle);
  });
  LevelUpManager::OnNewLevel().AddListener(*this, [this](int32_t) { Play(_levelUpFlash); });
}

void SoldierFeedback::Play(const engine::Ref<engine::ParticleSystem>& particles) {
  if (engine::ParticleSystem* system = particles.Get()) {
    // Stopping first lets an effect that is still running start over.
    system->Stop();
    system->Play();
  }
}

void SoldierFeedback::Reflect(engine::Reflector& r) {
  r.Field("_pickupSparkle", _pickupSparkle);
  r.Field("_levelUpFlash", _levelUpFlash);
}

}  // namespace game
