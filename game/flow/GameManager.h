#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "game/common/DefenceBattleLink.h"
#include "game/common/ExitBattleLink.h"
#include "game/flow/GameMode.h"
#include "game/player/BattleLink.h"

namespace game {

class Player;
class TowerDefenseManager;

// The battle's centre. It holds the battle's mode, counts the kills and the
// money earned, links the battle's objects to the soldier and the range
// ring, and runs the battle's two ends. Whichever end comes first saves the
// money once, reports it, stops the creatures and later shows the summary;
// the other end then changes nothing. Leaving by the exit ends it too,
// saving the money the same once, and the scene reloads without a summary.
class GameManager final : public engine::Component,
                          public BattleLink,
                          public DefenceBattleLink,
                          public ExitBattleLink {
  ENGINE_COMPONENT(GameManager)

 public:
  static constexpr float GAME_OVER_TIME_SCALE = 0.3f;
  static constexpr float GAME_OVER_SUMMARY_DELAY = 1.25f;   // scaled seconds, so longer in slow motion
  static constexpr float LEVEL_COMPLETED_SUMMARY_DELAY = 2.5f;
  static constexpr const char* LEVEL_FAILED_REASON = "Tower destroyed or player died";
  static constexpr const char* LEVEL_LEFT_REASON = "Player left the battle";

  static GameManager* Instance();

  game::Player* Player() const { return _player.Get(); }
  engine::GameObject* RangeCircle() const { return _rangeCircle.Get(); }
  GameMode CurrGameMode() const { return _currGameMode; }
  // The battle is not over; a paused battle is still on.
  bool IsGameOn() const override { return _currGameMode != GameMode::gameOver; }
  bool IsGameOnAndNotPaused() const { return _currGameMode == GameMode::gameIsOn; }
  int32_t GetKillCount() const { return _killCounter; }
  int32_t GetMoneyCount() const { return _moneyCounter; }

  // One more kill, and the creature's money for this battle, raised by the
  // level's money growth.
  void AddKilledEnemy(int32_t moneyAmount);
  // Money for this battle that no kill brought (a wave called early).
  void AddBonusMoney(int32_t moneyAmount);
  // The tower fell or the soldier died.
  void GameOver() override;
  // The last wave is cleared; the director has already raised the saved level.
  void LevelCompleted(int32_t currentWave) override;
  // The soldier left by the spaceship: the third end, without a summary.
  std::optional<ExitEarnings> EndByExit() override;
  // Time stands still while paused; nothing once the battle is over. The
  // cards and the tutorial's hints hold the battle through this call, the
  // player's pause panel through PauseByPlayer: each releases only its own
  // hold, and time runs again when neither holds it.
  void PauseGame(bool pause);
  void PauseByPlayer(bool pause);
  bool IsPausedByPlayer() const { return _heldByPlayer; }
  // The player leaves before the end, to restart or for the main menu: the
  // money earned so far is saved once, as at a defeat, and `scene` loads.
  void LeaveBattle(const std::string& scene);
  // Forgets every living creature and placed stratagem; the objects stay in the scene.
  void ClearEntities();
  void LoadMainMenuScene();

  CharacterBase* Soldier() const override;
  void HideRangeCircle() override;
  void StartCameraShake() override;
  const MetaUpgradeListSO* MetaUpgradeCatalogue() const override;

  void Awake() override;
  void Start() override;
  void Reflect(engine::Reflector& r) override;

 private:
  // Shows the summary once the delay has passed, with the counters as they
  // are then; nothing when the battle has been left meanwhile.
  void ScheduleSummary(float delay, bool win, int32_t currentWave, bool restoreTimeScale);
  void CountMoney();
  void StopEnemies();
  void ReportLevelFailed(const char* reason) const;
  void ApplyPause();
  void OnNewBattleLevel();

  engine::Ref<game::Player> _player;
  engine::Ref<engine::GameObject> _rangeCircle;
  engine::Ref<TowerDefenseManager> _towerDefenseManager;
  int32_t _killCounter = 0;
  int32_t _moneyCounter = 0;
  // Percent more money per level after the first: later levels pay for the
  // dearer upgrade nodes. Designer-set.
  int32_t _moneyGrowthPerLevel = 0;
  int32_t _levelMoneyPercent = 100;  // of the creatures' money, for this battle's level
  int64_t _creatureMoney = 0;        // the creatures' own money values, summed
  int64_t _bonusMoney = 0;           // called waves' bonuses, summed
  GameMode _currGameMode = GameMode::gameIsOn;
  bool _heldForPlay = false;   // a level-up's cards or a tutorial hint
  bool _heldByPlayer = false;  // the pause panel
};

}  // namespace game
