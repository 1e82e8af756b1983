#pragma once

#include "engine/core/Engine.h"
#include "game/progression/MetaUpgradeListSO.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace game {

// One node of the meta-upgrade track: its kind's icon and effect, its price
// on a gently pulsing tag while it is the one on sale, and the link down to
// the node before it, lit once owned. Locked nodes are faded. A touch opens
// the node's pop-up just below it.
class UpgradeNodeController final : public engine::Component {
  ENGINE_COMPONENT(UpgradeNodeController)

 public:
  // How far below the node's centre the pop-up's top hangs, in canvas units.
  static constexpr float POPUP_DROP = 140;
  static constexpr float TAG_PULSE_SCALE = 1.08f;
  static constexpr float TAG_PULSE_SECONDS = 0.7f;

  void SetUpgradeNodeData(const UpgradeNodeData& upgradeNodeData);
  const UpgradeNodeData& GetUpgradeNodeData() const { return _upgradeNodeData; }
  // Shows the node as the saved progress has it.
  void UpdateUi();
  void OnButton();

  void Awake() override;
  void Reflect(engine::Reflector& r) override;

 private:
  void PulsePriceTag(bool onSale);

  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Image> _backgroundImage;
  engine::Ref<engine::Image> _iconImage;
  engine::Ref<engine::Image> _linkImage;
  engine::Ref<engine::Text> _priceText;
  engine::Ref<engine::Image> _priceTag;
  engine::Ref<engine::Text> _effectText;  // what the node gives, beside it
  engine::Ref<engine::CanvasGroup> _face;  // the icon and effect, faded while locked
  float _lockedAlpha = 1;
  UpgradeNodeData _upgradeNodeData;
};

}  // namespace game
