#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/media/Sprite.h"
#include "game/progression/MetaUpgradeListSO.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

enum class PurchaseOutcome : int32_t;

// The pop-up of one node of the meta-upgrade track: what the node gives,
// its price, and a buy button that sells it when it is the one on sale and
// the money covers it. A checkmark replaces the button on an owned node. A
// refused touch shakes the button and says why.
class UpgradeNodePopupController final : public engine::Component {
  ENGINE_COMPONENT(UpgradeNodePopupController)

 public:
  static constexpr float SHAKE_SECONDS = 0.4f;
  static constexpr float SHAKE_DISTANCE = 28;  // canvas units
  static constexpr int SHAKE_SWINGS = 3;

  void ShowPopup(const UpgradeNodeData& upgradeNodeData);
  const UpgradeNodeData& GetUpgradeNodeData() const { return _upgradeNodeData; }
  // Shows the node as the saved progress and money have it.
  void UpdateUi();
  void HidePopup();
  void OnBuyButton();

  void Awake() override;
  void Reflect(engine::Reflector& r) override;

 private:
  // The line under the button: why the node cannot be bought, or what
  // buying it does.
  void ShowHint(engine::Text& hint) const;
  void PlayRefusal(PurchaseOutcome outcome);

  engine::Ref<engine::Image> _checkmark;
  engine::Ref<engine::Image> _iconImage;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _effectText;
  engine::Ref<engine::Text> _descriptionText;
  engine::Ref<engine::Button> _buyButton;
  engine::Ref<engine::Text> _priceText;
  engine::Ref<engine::Text> _hintText;
  engine::Asset<engine::Sprite> _activeButton;
  engine::Asset<engine::Sprite> _inactiveButton;
  // Keys of the string table; the first takes {money}, the money still missing.
  std::string _notEnoughMoneyHint;
  std::string _lockedHint;
  std::string _onSaleHint;
  glm::vec4 _hintColor{1};
  glm::vec4 _refusedHintColor{1};

  UpgradeNodeData _upgradeNodeData;
  glm::vec2 _buyButtonHome{0};  // where the shake starts and ends
};

}  // namespace game
