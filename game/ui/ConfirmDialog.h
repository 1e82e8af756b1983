#pragma once

#include <functional>
#include <string>

#include "engine/core/Engine.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// A question over everything beneath it, answered with yes or no: a tap on
// either, or Return for yes and Escape for no. Only yes acts.
class ConfirmDialog final : public engine::Component {
  ENGINE_COMPONENT(ConfirmDialog)

 public:
  // The question is a key of the string table.
  void Ask(const std::string& questionKey, std::function<void()> onYes);
  bool IsShown() const { return GetGameObject().ActiveInHierarchy(); }

  void Awake() override;
  void Update() override;
  void Reflect(engine::Reflector& r) override;

 private:
  void Answer(bool yes);

  engine::Ref<engine::Text> _question;
  engine::Ref<engine::Button> _yes;
  engine::Ref<engine::Button> _no;
  std::function<void()> _onYes;
};

}  // namespace game
