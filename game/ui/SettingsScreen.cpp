/*
 * Runs the settings panel for both pointer and keys. Buttons call AskToReset() and Hide() through
 * listeners added in Awake, while Update() turns keys into Select(), a row's Step() or
 * PressSelected(), which ends in the same two methods. The shared state is _selected, an index
 * over the rows followed by the two buttons. The component and the panel it switches are held
 * apart: _screen is what Show() and Hide() turn on and off.
 */
#include "game/ui/SettingsScreen.h"

#include "engine/services/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/common/PlayerSettings.h"
#include "game/flow/SceneNames.h"
#include "game/ui/ConfirmDialog.h"
#include "game/ui/SettingRow.h"

namespace game {
namespace {

bool Pressed(engine::Key key, engine::Key alternative) {
  // Both are taken, so neither reaches a screen beneath.
  const bool first = engine::Input::TakeKeyDown(key);
  const bool second = engine::Input::TakeKeyDown(alternative);
  // The two results are joined only here, because calling TakeKeyDown on both sides of || would
  // skip the second key whenever the first was down.
  return first || second;
}

}  // namespace

SettingsScreen* SettingsScreen::Instance() { return engine::Living<SettingsScreen>().Get(); }

void SettingsScreen::Awake() {
  engine::ClaimLiving(*this);
  if (engine::Button* reset = _reset.Get()) reset->onClick.AddListener(*this, [this] { AskToReset(); });
  if (engine::Button* back = _back.Get()) back->onClick.AddListener(*this, [this] { Hide(); });
}

void SettingsScreen::Show() {
  if (engine::GameObject* screen = _screen.Get()) screen->SetActive(true);
  Select(0);
}

void SettingsScreen::Hide() {
  // Hide() can be called while the question is open, so the dialog is closed along with the screen
  // and does not wait there at the next Show().
  if (ConfirmDialog* confirm = _confirm.Get()) confirm->GetGameObject().SetActive(false);
  if (engine::GameObject* screen = _screen.Get()) screen->SetActive(false);
}

bool SettingsScreen::IsShown() const {
  const engine::GameObject* screen = _screen.Get();
  return screen && screen->ActiveInHierarchy();
}

void SettingsScreen::Update() {
  if (!IsShown()) return;
  // A frame rate chosen here holds from the next frame.
  engine::Time::SetTargetFrameRate(PlayerSettings::FramesPerSecond());
  const ConfirmDialog* confirm = _confirm.Get();
  // While the question is open the screen takes no keys, so Escape or Return cannot also act on
  // the item behind it.
  if (confirm && confirm->IsShown()) return;
  using engine::Key;
  if (engine::Input::TakeKeyDown(Key::Escape)) return Hide();
  // Adding ItemCount() - 1 steps back without going below zero in an unsigned type: with 5 rows
  // there are 7 items, and from 0 the result is 6 % 7 = 6, the back button.
  if (Pressed(Key::Up, Key::W)) Select((_selected + ItemCount() - 1) % ItemCount());
  if (Pressed(Key::Down, Key::S)) Select((_selected + 1) % ItemCount());
  const bool left = Pressed(Key::Left, Key::A);
  const bool right = Pressed(Key::Right, Key::D);
  if (_selected < _rows.size()) {
    SettingRow* row = _rows[_selected].Get();
    // Right wins if both directions are pressed in one frame. On the two buttons the keys are
    // taken but change nothing.
    if (row && (left || right)) row->Step(right ? 1 : -1);
  }
  if (engine::Input::TakeKeyDown(Key::Return)) PressSelected();
}

void SettingsScreen::Select(size_t item) {
  // ItemCount() is at least 2, so the remainder is defined even with no rows.
  _selected = item % ItemCount();
  const engine::Component* target = nullptr;
  if (_selected < _rows.size()) {
    target = _rows[_selected].Get();
  } else {
    target = _selected == _rows.size() ? static_cast<const engine::Component*>(_reset.Get()) : _back.Get();
  }
  engine::RectTransform* highlight = _selection.Get();
  const engine::RectTransform* at = target ? target->GetComponent<engine::RectTransform>() : nullptr;
  // Only the height follows the item; the highlight keeps its own x. The y is copied without
  // conversion between parents. An item without a target leaves the highlight where it was, though
  // _selected has already moved.
  if (highlight && at) highlight->SetAnchoredPosition({highlight->AnchoredPosition().x, at->AnchoredPosition().y});
}

void SettingsScreen::PressSelected() {
  if (_selected < _rows.size()) {
    if (SettingRow* row = _rows[_selected].Get()) row->Step(1);
  } else if (_selected == _rows.size()) {
    AskToReset();
  } else {
    Hide();
  }
}

// A fresh start begins where a new player's does: the main menu sends him
// into the guided first battle.
void SettingsScreen::AskToReset() {
  ConfirmDialog* confirm = _confirm.Get();
  if (!confirm) return;
  confirm->Ask(_resetQuestion, [] {
    PlayerPrefsManager::ResetProgress();
    // Whatever time scale was in force here is replaced before the menu loads, so the menu does
    // not inherit it.
    engine::Time::SetTimeScale(1);
    engine::SceneManager::LoadScene(SceneNames::MAIN_MENU);
  });
}

void SettingsScreen::Reflect(engine::Reflector& r) {
  r.Field("_screen", _screen);
  r.Field("_rows", _rows);
  r.Field("_reset", _reset);
  r.Field("_back", _back);
  r.Field("_confirm", _confirm);
  r.Field("_selection", _selection);
  r.Field("_resetQuestion", _resetQuestion);
}

}  // namespace game
