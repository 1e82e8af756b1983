#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "game/progression/LevelXpTable.h"

namespace game {

// The battle's experience: adds up the XP of collected crystals and raises
// the battle level by the XP table. Nothing of it is saved; every battle
// starts at level index 0 (shown as 1).
//
// Others listen rather than being called: at each level-up the HUD opens the
// card overlay and the GameManager pauses the battle (OnNewLevel); the XP bar
// shows OnXpBarProgress and OnXpBarLevel.
class LevelUpManager final : public engine::Component {
  ENGINE_COMPONENT(LevelUpManager)
 public:
  // The battle's living manager, or nullptr.
  static LevelUpManager* Instance();

  // A level-up to the given level index has begun: show the card overlay and
  // pause. Raised once per level gained, before the level index moves on.
  static engine::Event<int32_t>& OnNewLevel();
  // The XP bar's progress toward the next level, a ratio in [0, 1], set at once.
  static engine::Event<float>& OnXpBarProgress();
  // The XP bar's level index (shown as index + 1).
  static engine::Event<int32_t>& OnXpBarLevel();

  const std::vector<int32_t>& LevelsXP() const;
  int32_t CurrentLevel() const { return _currLevelIndex; }

  void AddXp(int32_t xpAmount);
  void CheckForNewLevel();
  void NewLevel(int32_t newLevelIndex);
  // Progress within the current level; 0 once the last level is reached.
  float GetNextLevelXpRatio() const;
  // The XP that level `levelIndex` takes; the index must be inside the table.
  int32_t GetNeededLevelXp(int32_t levelIndex) const;

  void Reflect(engine::Reflector& r) override { r.Field("_levelsXp", _levelsXp); }
  void Awake() override;
  void Start() override;

 private:
  int32_t TableLength() const { return static_cast<int32_t>(LevelsXP().size()); }

  engine::Asset<LevelXpTable> _levelsXp;
  int32_t _currXp = 0;
  int32_t _currLevelIndex = 0;
  int32_t _currLevelsXpAccumulation = 0;  // total XP at which the current level began
};

}  // namespace game
