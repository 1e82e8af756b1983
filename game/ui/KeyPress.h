#pragma once

#include "engine/core/Engine.h"

namespace engine {
class Button;
}

namespace game {

// Presses `button` the way a finger on its middle would: only when nothing
// covers it there (the card overlay over the stratagem bar) and it takes
// touches. True when it was pressed.
bool PressLikeAFinger(engine::Button& button);

// A key that presses the button on its object on desktop: keys 1 to 4 take
// the cards, Return the summary's button.
class KeyPress final : public engine::Component {
  ENGINE_COMPONENT(KeyPress)

 public:
  void Update() override;
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Key _key = engine::Key::None;
};

}  // namespace game
