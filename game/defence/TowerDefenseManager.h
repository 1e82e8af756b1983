#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "game/enemies/EnemyTargets.h"

namespace game {

class LevelWaveController;
class Tower;

// The battle's clock. It picks the level's wave table from the saved level,
// counts each wave down once a second, cuts a cleared wave to the grace
// time, starts the next wave's spawn points at zero and, once the final
// wave is spawned and cleared, saves the next level and reports the win.
// It owns the main tower and the wave scaling of the creatures.
class TowerDefenseManager final : public engine::Component, public EnemyWaveLink {
  ENGINE_COMPONENT(TowerDefenseManager)

 public:
  static constexpr float WIN_DELAY_REALTIME = 0.5f;
  static constexpr float SCALING_PER_CYCLE = 0.1f;  // percent per wave index, per cycle of the tables
  // How many times the player has gone through every wave table before `level`.
  static int32_t CycleOfLevel(int32_t level, int32_t tables);
  static constexpr int32_t MAX_SECONDS = 9999;

  static TowerDefenseManager* Instance();
  // `base` grown by `percentagePerWave` percent per wave index, truncated.
  static int32_t ScaleByWave(int32_t base, float percentagePerWave, int32_t waveIndex);

  int32_t GetHealthBasedOnWave(int32_t baseHealth) const override;
  int32_t GetDamageBasedOnWave(int32_t baseDamage) const override;
  void StartNormalGame();
  void ShowNewWave();
  void CheckIfReadyForNewWave();
  float GetLastSpawnTimeLeftInCurrentWave() const;
  void UpdateSecondsBasedOnWaveIndex();
  void SetPercentagesPerWave();
  // The battle is won or lost: no more countdown, no win check.
  void OnGameOver();
  // The clock counts down to a next wave (not in the guided battle's first
  // part, nor in the final wave, nor once the battle is over).
  bool IsCountingToNextWave() const;
  // The next wave may be called now: its countdown runs and every creature
  // of this wave has come out.
  bool CanCallNextWaveEarly() const;
  // Starts the next wave at once; the seconds skipped, 0 when it may not.
  int32_t CallNextWaveEarly();

  game::Tower* Tower() const { return _tower.Get(); }
  engine::Transform* BaseTransform() const override;
  // The first battle's running tutorial, or nullptr.
  // The guided first battle's object while it runs; the tutorial finds itself through it.
  engine::GameObject* Tutorial() const { return _tutorial.Get(); }
  int32_t CurrWaveIndex() const { return _currWaveIndex; }
  int32_t TotalNumberOfWaves() const;
  int32_t SecondsLeft() const { return _secondsLeft; }
  int32_t GraceTimer() const { return _graceTimer; }
  float HealthPercentagePerWave() const { return _healthPercentagePerWave; }
  int32_t Cycle() const { return _cycle; }
  LevelWaveController* CurrentWaveController() const { return _currentWaveController.Get(); }
  const std::vector<engine::Ref<LevelWaveController>>& LevelWaveControllers() const { return _levelWaveControllers; }

  void Awake() override;
  void Start() override;
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Routine SecondsCounting();
  engine::Routine FinalWaveCheckForAllEnemiesKilled();
  bool IsLastWave() const { return _currWaveIndex >= TotalNumberOfWaves() - 1; }
  void ShowCountdown();
  void ShowCreaturesLeft();
  void StartTutorial();

  std::vector<engine::Ref<LevelWaveController>> _levelWaveControllers;
  engine::Ref<game::Tower> _tower;
  engine::Ref<engine::GameObject> _levelOneGems;
  engine::Template<engine::GameObject> _tutorialPrefab;
  int32_t _graceTimer = 6;
  // Each cycle through the tables adds this many percent per wave index to
  // the creatures' health and bite, and this share to every spawn group.
  float _scalingPerCycle = SCALING_PER_CYCLE;
  float _enemiesPerCycle = 0;
  int32_t _cycle = 0;
  float _healthPercentagePerWave = 0;
  float _damagePercentagePerWave = 0;
  engine::Ref<LevelWaveController> _currentWaveController;
  int32_t _currWaveIndex = 0;
  int32_t _secondsLeft = 0;
  engine::Ref<engine::GameObject> _tutorial;
  engine::RoutineHandle _secondsCountingCoroutine;
  engine::RoutineHandle _finalWaveCoroutine;
};

}  // namespace game
