/*
 * Buttons and keys lead to the same few methods: Open takes the player's hold on the battle and
 * shows the panel, Resume hides it and lets go, and AskToLeave puts a question before GameManager
 * is told to leave. Update runs this each frame: it ties the pause button to the battle being on,
 * closes the panel once it is not, and otherwise opens on lost focus and reads the keys.
 */
#include "game/ui/PauseMenu.h"

#include "engine/ui/Button.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneNames.h"
#include "game/ui/ConfirmDialog.h"
#include "game/ui/SettingsScreen.h"

namespace game {

void PauseMenu::Awake() {
  const auto listen = [this](const engine::Ref<engine::Button>& button, auto action) {
    // A button that is not set is passed over, and the others still get their actions.
    if (engine::Button* target = button.Get()) target->onClick.AddListener(*this, action);
  };
  listen(_pauseButton, [this] { Open(); });
  listen(_resume, [this] { Resume(); });
  listen(_restart, [this] { AskToLeave(_restartQuestion, SceneNames::GAME); });
  listen(_settings, [] {
    if (SettingsScreen* settings = SettingsScreen::Instance()) settings->Show();
  });
  listen(_mainMenu, [this] { AskToLeave(_mainMenuQuestion, SceneNames::MAIN_MENU); });
}

bool PauseMenu::IsShown() const {
  const engine::GameObject* panel = _panel.Get();
  return panel && panel->ActiveInHierarchy();
}

// The player's hold comes on top of whatever holds the battle already (the
// cards, a tutorial hint), and resuming lets go of that one only.
void PauseMenu::Open() {
  GameManager* battle = GameManager::Instance();
  // The IsShown check keeps a second call, from a key or lost focus, from taking the hold again
  // while the panel is up.
  if (!battle || !battle->IsGameOn() || IsShown()) return;
  battle->PauseByPlayer(true);
  if (engine::GameObject* panel = _panel.Get()) panel->SetActive(true);
}

void PauseMenu::Resume() {
  if (!IsShown()) return;
  Close();
  if (GameManager* battle = GameManager::Instance()) battle->PauseByPlayer(false);
}

// Takes down the question and the settings with the panel, so neither stays up over the battle.
// The hold is left alone: releasing it is Resume's part.
void PauseMenu::Close() {
  if (ConfirmDialog* confirm = _confirm.Get()) confirm->GetGameObject().SetActive(false);
  if (SettingsScreen* settings = SettingsScreen::Instance()) settings->Hide();
  if (engine::GameObject* panel = _panel.Get()) panel->SetActive(false);
}

void PauseMenu::Update() {
  const GameManager* battle = GameManager::Instance();
  const bool on = battle && battle->IsGameOn();
  if (engine::Button* button = _pauseButton.Get()) button->GetGameObject().SetActive(on);
  if (!on) {
    if (IsShown()) Close();
    return;
  }
  if (engine::Input::FocusLost()) Open();
  HandleKeys();
}

// Only what is on top hears a key: the settings screen and the question take their own.
void PauseMenu::HandleKeys() {
  const SettingsScreen* settings = SettingsScreen::Instance();
  const ConfirmDialog* confirm = _confirm.Get();
  if ((settings && settings->IsShown()) || (confirm && confirm->IsShown())) return;
  using engine::Input;
  using engine::Key;
  const bool toggle = Input::TakeKeyDown(Key::Escape) || Input::TakeKeyDown(Key::P);
  if (!IsShown()) {
    if (toggle) Open();
    // Leaving here keeps R, M and S without effect while the panel is down.
    return;
  }
  if (toggle) {
    Resume();
  } else if (Input::TakeKeyDown(Key::R)) {
    AskToLeave(_restartQuestion, SceneNames::GAME);
  } else if (Input::TakeKeyDown(Key::M)) {
    AskToLeave(_mainMenuQuestion, SceneNames::MAIN_MENU);
  } else if (Input::TakeKeyDown(Key::S)) {
    if (SettingsScreen* screen = SettingsScreen::Instance()) screen->Show();
  }
}

void PauseMenu::AskToLeave(const std::string& questionKey, const char* scene) {
  ConfirmDialog* confirm = _confirm.Get();
  if (!confirm) return;
  // The manager is looked up when the callback runs, not kept from now. The scene name is captured
  // as a bare pointer, so it must outlive the question, as a constant does.
  confirm->Ask(questionKey, [scene] {
    if (GameManager* battle = GameManager::Instance()) battle->LeaveBattle(scene);
  });
}

void PauseMenu::Reflect(engine::Reflector& r) {
  r.Field("_pauseButton", _pauseButton);
  r.Field("_panel", _panel);
  r.Field("_resume", _resume);
  r.Field("_restart", _restart);
  r.Field("_settings", _settings);
  r.Field("_mainMenu", _mainMenu);
  r.Field("_confirm", _confirm);
  r.Field("_restartQuestion", _restartQuestion);
  r.Field("_mainMenuQuestion", _mainMenuQuestion);
}

}  // namespace game
