#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace game {

class ConfirmDialog;
class SettingRow;

// The player's settings, over the main menu or the pause panel: a row per
// setting, "reset progress" behind a question, and the way back. Touch and
// mouse use the arrows and buttons; the keys move a highlight (Up and Down),
// change its row (Left and Right, Return), press its button (Return) and
// close the screen (Escape). Every change is saved at once.
class SettingsScreen final : public engine::Component {
  ENGINE_COMPONENT(SettingsScreen)

 public:
  // The settings screen of the running scene, or nullptr.
  static SettingsScreen* Instance();

  void Show();
  void Hide();
  bool IsShown() const;

  void Awake() override;
  void Update() override;
  void Reflect(engine::Reflector& r) override;

 private:
  // The rows, then the reset button, then the back button.
  size_t ItemCount() const { return _rows.size() + 2; }
  void Select(size_t item);
  void PressSelected();
  void AskToReset();

  engine::Ref<engine::GameObject> _screen;
  std::vector<engine::Ref<SettingRow>> _rows;
  engine::Ref<engine::Button> _reset;
  engine::Ref<engine::Button> _back;
  engine::Ref<ConfirmDialog> _confirm;
  engine::Ref<engine::RectTransform> _selection;  // the keys' highlight, moved to the selected item
  std::string _resetQuestion;  // a key of the string table
  size_t _selected = 0;
};

}  // namespace game
