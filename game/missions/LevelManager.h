#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/missions/MissionResult.h"

namespace game {

class LevelController;

// Builds the battle's map: the level template chosen by the saved level, as
// a child of this object (without its mission in the guided first battle).
// Completing the exit moves the saved progress on to the next mission, or the
// next level after the last, and reloads the battle.
class LevelManager final : public engine::Component {
  ENGINE_COMPONENT(LevelManager)

 public:
  static LevelManager* Instance();
  // The exit of the last mission left, kept through scene loads.
  static LastMissionResult& LastResult();
  // The index of the template that `level` opens, among `count`.
  static size_t LevelTemplateIndex(int32_t level, size_t count);

  game::LevelController* CurrentLevel() const { return _currentLevel.Get(); }
  // The template the current level was made from; empty without one.
  const std::string& CurrentLevelName() const { return _currentLevelName; }

  // Saves the next mission or level with the battle's money in one write,
  // then reloads the battle scene. Nothing when the battle was lost meanwhile.
  void CompleteCurrentLevel();

  void Awake() override;
  void Reflect(engine::Reflector& r) override;

 private:
  // Moves the saved mission on, or the level after the last mission.
  void AdvanceSavedProgress() const;

  std::vector<engine::Template<LevelController>> levels;
  engine::Ref<game::LevelController> _currentLevel;
  std::string _currentLevelName;
};

}  // namespace game
