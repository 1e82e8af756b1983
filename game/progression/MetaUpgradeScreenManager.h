#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/media/Sprite.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace game {

class MetaUpgradeListSO;
class UpgradeNodeController;
class UpgradeNodePopupController;

// The main menu's upgrade track: a vertical scroll of the catalogue's nodes,
// node 0 lowest, with a highlight behind the owned part. It opens on the
// node on sale; a touch on the screen's background closes the node pop-up.
class MetaUpgradeScreenManager final : public engine::Component {
  ENGINE_COMPONENT(MetaUpgradeScreenManager)

 public:
  // The track's measures, in canvas units: the anchors of the scene's
  // layout are set for them.
  static constexpr int32_t NODE_SPACING = 330;
  static constexpr int32_t CONTENT_EXTRA = 980;       // content beyond the nodes' spacing
  static constexpr int32_t NODE_OFFSET = 1310;        // node 0 above the content's far end
  static constexpr int32_t PANEL_EXTRA = 2000;        // highlight beyond the owned nodes' spacing
  static constexpr int32_t PANEL_OFFSET = 1265;
  static constexpr float GLIDE_SECONDS = 0.3f;

  static MetaUpgradeScreenManager* Instance();

  game::UpgradeNodePopupController* UpgradeNodePopupController() const { return _upgradeNodePopupController.Get(); }
  const engine::Asset<engine::Sprite>& NodeSpriteActive() const { return _nodeSpriteActive; }
  const engine::Asset<engine::Sprite>& NodeSpriteInactive() const { return _nodeSpriteInactive; }
  const engine::Asset<engine::Sprite>& LinkSpriteActive() const { return _linkSpriteActive; }
  const engine::Asset<engine::Sprite>& LinkSpriteInactive() const { return _linkSpriteInactive; }
  // The node views in catalogue order: position = node ID.
  const std::vector<engine::Ref<UpgradeNodeController>>& UpgradeNodeControllers() const {
    return _upgradeNodeControllers;
  }
  int32_t ScrollContentSize() const { return _scrollContentSize; }

  void GenerateScrollContent();
  // After a purchase: every node view and the highlight as the saved
  // progress has them, and a glide to the new node on sale.
  void OnUpgradeBought();
  void UpdateActiveUpgradePanel();
  void HideNodeUpgradePopup();
  // Centres the node on sale (the last node once all are owned) in the view,
  // at once or gliding for `seconds`.
  void ScrollToNodeOnSale(float seconds);
  // Glides the track just far enough to show all of `rect`, or its top when
  // it is taller than the view.
  void ScrollToShow(const engine::RectTransform& rect);

  void Awake() override;
  // The layout stands by now: the track opens on the node on sale.
  void Start() override { ScrollToNodeOnSale(0); }
  void Reflect(engine::Reflector& r) override;

 private:
  // The scroll content's parent, where the view and the track are measured;
  // nullptr when the scene lacks a part of the scroll.
  const engine::Transform* TrackSpace() const;
  // `shift` (positive moves the content up) cut to what keeps the view
  // within the content.
  float ClampedShift(float shift, const engine::Transform& space) const;
  void ShiftTrack(float shift, float seconds, const engine::Transform& space);

  engine::Asset<game::MetaUpgradeListSO> _metaUpgradeSO;
  engine::Ref<game::UpgradeNodePopupController> _upgradeNodePopupController;
  engine::Ref<engine::ScrollRect> _scrollRect;
  engine::Ref<engine::RectTransform> _scrollContent;
  engine::Ref<engine::RectTransform> _upgradeNodeContainer;
  engine::Ref<engine::RectTransform> _activeUpgradesPanel;
  engine::Template<UpgradeNodeController> _upgradeNodeControllerPrefab;
  engine::Asset<engine::Sprite> _nodeSpriteActive;
  engine::Asset<engine::Sprite> _nodeSpriteInactive;
  engine::Asset<engine::Sprite> _linkSpriteActive;
  engine::Asset<engine::Sprite> _linkSpriteInactive;
  float _revealMargin = 0;  // kept between a revealed rectangle and the view's edge

  std::vector<engine::Ref<UpgradeNodeController>> _upgradeNodeControllers;
  int32_t _scrollContentSize = 0;
};

}  // namespace game
