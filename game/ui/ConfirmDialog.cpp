/*
 * Holds one pending action at a time. Ask stores it and shows the dialog; buttons and keys all end
 * in Answer, which hides the dialog and runs the action at most once. Asking again before an
 * answer replaces the earlier action.
 */
#include "game/ui/ConfirmDialog.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

void ConfirmDialog::Awake() {
  if (engine::Button* yes = _yes.Get()) yes->onClick.AddListener(*this, [this] { Answer(true); });
  if (engine::Button* no = _no.Get()) no->onClick.AddListener(*this, [this] { Answer(false); });
}

void ConfirmDialog::Ask(const std::string& questionKey, std::function<void()> onYes) {
  if (engine::Text* text = _question.Get()) text->SetKey(questionKey);
  _onYes = std::move(onYes);
  GetGameObject().SetActive(true);
}

void ConfirmDialog::Update() {
  if (engine::Input::TakeKeyDown(engine::Key::Return)) {
    Answer(true);
  } else if (engine::Input::TakeKeyDown(engine::Key::Escape)) {
    Answer(false);
  }
}

// Hidden before acting, so what yes does (a scene load, another question) finds it closed.
void ConfirmDialog::Answer(bool yes) {
  if (!IsShown()) return;
  GetGameObject().SetActive(false);
  // Moved out and cleared before the call, so an action that asks a new question can store its own
  // without overwriting the function being run.
  std::function<void()> onYes = std::move(_onYes);
  _onYes = nullptr;
  if (yes && onYes) onYes();
}

void ConfirmDialog::Reflect(engine::Reflector& r) {
  r.Field("_question", _question);
  r.Field("_yes", _yes);
  r.Field("_no", _no);
}

}  // namespace game
