#pragma once

#include "engine/core/Engine.h"
#include "game/stratagems/StratagemType.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

namespace game {

// A stratagem's icon as cards and buttons show it: copies of this template
// go on the level-up cards and the stratagem buttons, which dim its canvas
// group during a cooldown and pulse its flash image when it is ready.
class SkillIcon final : public engine::Component {
  ENGINE_COMPONENT(SkillIcon)

 public:
  game::StratagemType StratagemType() const { return _stratagemType; }
  engine::CanvasGroup* CanvasGroup() const { return _canvasGroup.Get(); }
  engine::Image* FlashImage() const { return _flashImage.Get(); }

  void Reflect(engine::Reflector& r) override;

 private:
  game::StratagemType _stratagemType = game::StratagemType::None;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::Image> _flashImage;
};

}  // namespace game
