#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

namespace game {

// The first battle's script. A joystick hint until the soldier runs; then
// small tutorial waves, the first at once, the second when he touches the
// stratagem his first card gave him, the later ones each when the one before
// is wiped out. Until a sentry stands, the hand over the stratagem bar keeps
// coming back. When the last wave is cleared the tutorial is saved as done and
// the normal waves start. The wave director makes it only while the tutorial
// is pending.
class TutorialContainerManager final : public engine::Component {
  ENGINE_COMPONENT(TutorialContainerManager)

 public:
  // The messages are keys of the string table.
  static constexpr const char* DEFEAT_ALL_ENEMIES = "MessageDefeatAllEnemies";
  static constexpr float DEFEAT_ALL_ENEMIES_SECONDS = 5;
  static constexpr const char* PROTECT_THE_BASE = "MessageProtectTheBase";
  static constexpr float PROTECT_THE_BASE_SECONDS = 10;
  static constexpr float ARM_DELAY = 0.1f;
  static constexpr float HAND_DELAY = 2;
  static constexpr float NORMAL_GAME_DELAY = 1;
  static constexpr float TURRET_CHECK_SECONDS = 1.5f;

  // True while the first battle's tutorial has not been finished.
  static bool IsPending();
  // Pending, and the battle is neither won nor lost.
  static bool IsRunning();
  // The wave director's running tutorial, or nullptr.
  static TutorialContainerManager* Current();
  // A sentry has been placed: while the tutorial is pending, the script stops
  // asking for one.
  static void OnSentryDeployed();

  bool TurretSkillDeployed = false;
  // Touching a stratagem while the hand shows may release the next wave.
  bool ShouldAdvanceTutorialOnClick = true;

  void StartSwerveTutorialStep();
  void EndSwerveTutorialStep();
  void StartNextWave();

  int32_t WaveCount() const { return _waveCount; }
  int32_t WaveCounter() const { return _waveCounter; }
  bool IsSwerveTutorialEnabled() const { return _isSwerveTutorialEnabled; }
  // Waiting for the released wave to be wiped out.
  bool IsArmed() const { return _nextWaveOnEmptyWave; }
  // Every spawn point of the waves released so far has made all its creatures.
  bool AreReleasedWavesSpawned() const;

  void Start() override;
  void Update() override;
  void Reflect(engine::Reflector& r) override;

 private:
  // Run only as delayed calls by name, in game time.
  void SetWithDelay();
  void HandContainerEnabledDelayed();
  void StartNormalGameWithDelay();

  engine::Routine CheckIfTurretDeployedCoroutine();
  void OnReleasedWaveCleared();
  void LogStep(std::string_view event) const;

  std::vector<engine::Ref<engine::GameObject>> _waves;
  engine::Ref<engine::GameObject> _lineRendererGO;
  int32_t _tutorialStep = 0;

  int32_t _waveCounter = -1;
  int32_t _waveCount = 0;
  bool _isSwerveTutorialEnabled = false;
  bool _nextWaveOnEmptyWave = false;
  engine::RoutineHandle _checkIfTurretDeployedCoroutine;
};

}  // namespace game
