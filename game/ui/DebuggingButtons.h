#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {
class Button;
}

namespace game {

// The battle's buttons for designers and testers, shown only in a run
// started with --debug: restart, reset the save, next mission, experience,
// speed, a stratagem, skip the tutorial.
class DebuggingButtons final : public engine::Component {
  ENGINE_COMPONENT(DebuggingButtons)

 public:
  enum class Action : int32_t { Restart, Reset, NextMission, AddExp, SpeedIncrease, AddSkill, SkipTutorial };
  // One button and what it does; `argument` is the experience or the skill index.
  struct Binding {
    engine::Ref<engine::Button> button;
    Action action = Action::Restart;
    int32_t argument = 0;

    void Reflect(engine::Reflector& r);
  };

  // This run shows the debug buttons (and the frames-per-second label).
  static void ShowInThisRun();
  static bool IsShownInThisRun();

  void OnRestart();
  void OnReset();
  void NextMission();
  void AddExp(int32_t exp);
  void SpeedIncrease();
  void AddSkill(int32_t skillIndex);
  void SkipTutorial();

  void Awake() override;
  void Reflect(engine::Reflector& r) override;

 private:
  void Run(Action action, int32_t argument);

  engine::Ref<engine::GameObject> _content;  // the buttons, hidden without --debug
  std::vector<Binding> _buttons;
};

}  // namespace game

template <>
struct engine::EnumNames<game::DebuggingButtons::Action> {
  static constexpr std::string_view names[] = {"Restart", "Reset", "NextMission", "AddExp",
                                               "SpeedIncrease", "AddSkill", "SkipTutorial"};
};
