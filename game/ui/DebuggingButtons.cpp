/*
 * Ties a list of buttons, set up as data, to shortcuts for testing a battle. Awake shows or hides
 * their container by a flag kept for the run, then gives each button a listener that carries its
 * action and argument into Run, which picks the method. Restart, reset, next mission and skipping
 * the tutorial all end by loading the active scene again.
 */
#include "game/ui/DebuggingButtons.h"

#include "engine/services/SceneManager.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Button.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/missions/LevelManager.h"
#include "game/progression/LevelUpManager.h"
#include "game/stratagems/StratagemManager.h"

namespace game {

namespace {

// Whether this run was started with --debug: the world's, through scene loads.
struct DebugRun {
  bool shown = false;
};

}  // namespace

void DebuggingButtons::Binding::Reflect(engine::Reflector& r) {
  r.Field("button", button);
  r.Field("action", action);
  r.Field("argument", argument);
}

// Has to be called before Awake, which reads the flag once.
void DebuggingButtons::ShowInThisRun() { engine::Lasting<DebugRun>().shown = true; }
bool DebuggingButtons::IsShownInThisRun() { return engine::Lasting<DebugRun>().shown; }

void DebuggingButtons::Awake() {
  SetShown(_content, IsShownInThisRun());
  for (const Binding& binding : _buttons) {
    engine::Button* button = binding.button.Get();
    if (!button) continue;
    // The listener captures copies, so it does not depend on the binding staying where it is in
    // the vector.
    const Action action = binding.action;
    const int32_t argument = binding.argument;
    button->onClick.AddListener(*this, [this, action, argument] { Run(action, argument); });
  }
}

void DebuggingButtons::Run(Action action, int32_t argument) {
  switch (action) {
    case Action::Restart:
      return OnRestart();
    case Action::Reset:
      return OnReset();
    case Action::NextMission:
      return NextMission();
    case Action::AddExp:
      return AddExp(argument);
    case Action::SpeedIncrease:
      return SpeedIncrease();
    case Action::AddSkill:
      return AddSkill(argument);
    case Action::SkipTutorial:
      return SkipTutorial();
  }
}

void DebuggingButtons::OnRestart() { engine::SceneManager::LoadScene(engine::SceneManager::ActiveSceneIndex()); }

void DebuggingButtons::OnReset() {
  // Emptied before the reload, so the scene comes up without the old settings.
  engine::SettingsStore::DeleteAll();
  OnRestart();
}

void DebuggingButtons::NextMission() {
  if (LevelManager* levels = LevelManager::Instance()) levels->CompleteCurrentLevel();
  OnRestart();
}

void DebuggingButtons::AddExp(int32_t exp) {
  if (LevelUpManager* levels = LevelUpManager::Instance()) levels->AddXp(exp);
}

// Any scale but exactly 1 goes back to 1: 1 becomes 2, 2 becomes 1, and so does 0.
void DebuggingButtons::SpeedIncrease() { engine::Time::SetTimeScale(engine::Time::TimeScale() == 1.0f ? 2.0f : 1.0f); }

void DebuggingButtons::AddSkill(int32_t skillIndex) {
  StratagemManager* stratagems = StratagemManager::Instance();
  if (!stratagems) return;
  switch (skillIndex) {
    case 0:
      return stratagems->UpgradeOrTakeStratagem(StratagemType::OrbitalStrike);
    case 1:
      return stratagems->UpgradeOrTakeStratagem(StratagemType::AcidPool);
    case 2:
      return stratagems->UpgradeOrTakeStratagem(StratagemType::Sentry);
    case 3:
      return stratagems->UpgradeOrTakeStratagem(StratagemType::SentryFlamethrower);
    case 4:
      return stratagems->UpgradeOrTakeStratagem(StratagemType::Mine);
    // Every index outside 0 to 4, a negative one too, gives the barricade.
    default:
      return stratagems->UpgradeOrTakeStratagem(StratagemType::Barricade);
  }
}

void DebuggingButtons::SkipTutorial() {
  // GameUI takes 0 for the guided first battle, so 1 ends it from the reload on.
  PlayerPrefsManager::SetIsTutorial(1);
  OnRestart();
}

void DebuggingButtons::Reflect(engine::Reflector& r) {
  r.Field("_content", _content);
  r.Field("_buttons", _buttons);
}

}  // namespace game
