/*
 * Turns XP into battle levels and announces the changes through events held in shared storage,
 * apart from the manager itself. AddXp adds to a running total, CheckForNewLevel walks the level
 * table and NewLevel moves the state on. The progress event goes out last, when the final level is
 * settled.
 */
#include "game/progression/LevelUpManager.h"

namespace game {
namespace {

struct LevelUpEvents {
  engine::Event<int32_t> onNewLevel;
  engine::Event<float> onXpBarProgress;
  engine::Event<int32_t> onXpBarLevel;
};

}  // namespace

LevelUpManager* LevelUpManager::Instance() { return engine::Living<LevelUpManager>().Get(); }

engine::Event<int32_t>& LevelUpManager::OnNewLevel() { return engine::Shared<LevelUpEvents>().onNewLevel; }

engine::Event<float>& LevelUpManager::OnXpBarProgress() { return engine::Shared<LevelUpEvents>().onXpBarProgress; }

engine::Event<int32_t>& LevelUpManager::OnXpBarLevel() { return engine::Shared<LevelUpEvents>().onXpBarLevel; }

const std::vector<int32_t>& LevelUpManager::LevelsXP() const {
  static const std::vector<int32_t> noLevels;
  return _levelsXp ? _levelsXp->LevelsXp() : noLevels;
}

void LevelUpManager::Awake() { engine::ClaimLiving(*this); }

void LevelUpManager::Start() {
  if (Instance() != this) return;  // a duplicate on its way out leaves the bar alone
  OnXpBarProgress().Invoke(0);
  OnXpBarLevel().Invoke(_currLevelIndex);
}

void LevelUpManager::AddXp(int32_t xpAmount) {
  _currXp += xpAmount;
  CheckForNewLevel();
  OnXpBarProgress().Invoke(GetNextLevelXpRatio());
}

// With steps of 10 and 20 XP, a first pickup of 35 passes 35 - 0 >= 10 and then 35 - 10 >= 20, so
// the index ends at 2 with 5 XP left over.
void LevelUpManager::CheckForNewLevel() {
  const std::vector<int32_t>& levelsXp = LevelsXP();
  int32_t i = _currLevelIndex;
  // Surplus XP carries over, so one pickup may cross several thresholds.
  while (i < TableLength() && _currXp - _currLevelsXpAccumulation >= levelsXp[static_cast<size_t>(i)]) {
    i = i + 1;
    NewLevel(i);
  }
}

void LevelUpManager::NewLevel(int32_t newLevelIndex) {
  OnNewLevel().Invoke(newLevelIndex);
  // The cost added is that of the level being left, so the index may move only after this.
  _currLevelsXpAccumulation += LevelsXP().at(static_cast<size_t>(_currLevelIndex));
  _currLevelIndex = newLevelIndex;
  OnXpBarLevel().Invoke(newLevelIndex);
}

float LevelUpManager::GetNextLevelXpRatio() const {
  // Past the last entry there is no cost to divide by.
  if (_currLevelIndex >= TableLength()) return 0;
  return static_cast<float>(_currXp - _currLevelsXpAccumulation) /
         static_cast<float>(LevelsXP()[static_cast<size_t>(_currLevelIndex)]);
}

int32_t LevelUpManager::GetNeededLevelXp(int32_t levelIndex) const {
  return LevelsXP().at(static_cast<size_t>(levelIndex));
}

}  // namespace game
