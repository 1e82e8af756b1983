#pragma once

#include <string>

#include "engine/core/Engine.h"

namespace engine {
class Button;
}

namespace game {

class ConfirmDialog;

// The battle's pause: the HUD's pause button, Escape or P, or the window
// losing the focus (the app sent to the background) hold the battle through
// GameManager and open the panel: resume, restart the battle, settings, or
// back to the main menu. Leaving asks first, and saves the money earned so
// far. Keys on the panel: Escape or P resume, R restart, S settings, M main
// menu. After the battle's end the button goes and the panel closes.
class PauseMenu final : public engine::Component {
  ENGINE_COMPONENT(PauseMenu)

 public:
  bool IsShown() const;
  void Open();
  void Resume();

  void Awake() override;
  void Update() override;
  void Reflect(engine::Reflector& r) override;

 private:
  void HandleKeys();
  void AskToLeave(const std::string& questionKey, const char* scene);
  void Close();

  engine::Ref<engine::Button> _pauseButton;
  engine::Ref<engine::GameObject> _panel;
  engine::Ref<engine::Button> _resume;
  engine::Ref<engine::Button> _restart;
  engine::Ref<engine::Button> _settings;
  engine::Ref<engine::Button> _mainMenu;
  engine::Ref<ConfirmDialog> _confirm;
  std::string _restartQuestion;  // keys of the string table
  std::string _mainMenuQuestion;
};

}  // namespace game
