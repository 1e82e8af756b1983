/*
 * Builds the upgrade screen's vertical track from the catalogue and scrolls it. Awake hides the
 * pop-up and creates a view for each node; a purchase refreshes the views, resizes the panel that
 * marks the owned nodes and glides to the node on sale. Both scroll methods measure the viewport
 * and their target in the space of the content's parent, then pass the distance to ShiftTrack,
 * which keeps it within the track's ends.
 */
#include "game/progression/MetaUpgradeScreenManager.h"

#include <algorithm>
#include <limits>

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/progression/MetaUpgradeListSO.h"
#include "game/progression/MetaUpgradeProgress.h"
#include "game/progression/UpgradeNodeController.h"
#include "game/progression/UpgradeNodePopupController.h"

namespace game {
namespace {

// The bottom (x) and top (y) of `rect` in the units of `space`.
glm::vec2 VerticalSpan(const engine::RectTransform& rect, const engine::Transform& space) {
  // The span starts inverted, so the first corner sets both ends.
  glm::vec2 span(std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest());
  for (const glm::vec3& corner : rect.WorldCorners()) {
    const float y = space.InverseTransformPoint(corner).y;
    span = {std::min(span.x, y), std::max(span.y, y)};
  }
  return span;
}

}  // namespace

MetaUpgradeScreenManager* MetaUpgradeScreenManager::Instance() {
  return engine::Living<MetaUpgradeScreenManager>().Get();
}

void MetaUpgradeScreenManager::Awake() {
  engine::ClaimLiving(*this);
  if (engine::Button* background = GetComponent<engine::Button>()) {
    background->onClick.AddListener(*this, [this] { HideNodeUpgradePopup(); });
  }
  HideNodeUpgradePopup();
  GenerateScrollContent();
}

void MetaUpgradeScreenManager::GenerateScrollContent() {
  const MetaUpgradeListSO* catalogue = _metaUpgradeSO.Get();
  const size_t count = catalogue ? catalogue->UpgradeNodeDataList().size() : 0;
  // This comes first because the node positions below and the panel's position are measured from
  // it; a missing catalogue counts as no nodes.
  _scrollContentSize = NODE_SPACING * static_cast<int32_t>(count) + CONTENT_EXTRA;
  engine::RectTransform* container = _upgradeNodeContainer.Get();
  if (catalogue && container && _upgradeNodeControllerPrefab) {
    for (const UpgradeNodeData& node : catalogue->UpgradeNodeDataList()) {
      UpgradeNodeController& view = engine::Instantiate(*_upgradeNodeControllerPrefab, &container->GetTransform());
      // The list keeps catalogue order, while the sibling order is reversed, so index i here is
      // node i, as ScrollToNodeOnSale expects.
      _upgradeNodeControllers.emplace_back(view);
      // Each node is drawn behind the ones below it, so its link runs under them.
      view.GetTransform().SetSiblingIndex(0);
      view.SetUpgradeNodeData(node);
      if (auto* rect = view.GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition({0, NODE_SPACING * node.ID - _scrollContentSize + NODE_OFFSET});
      }
    }
  }
  if (engine::RectTransform* content = _scrollContent.Get()) {
    content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, static_cast<float>(_scrollContentSize));
  }
  UpdateActiveUpgradePanel();
}

// Must run after the purchase is saved, since the panel and the scroll target take the owned index
// from the saved progress.
void MetaUpgradeScreenManager::OnUpgradeBought() {
  for (const engine::Ref<UpgradeNodeController>& view : _upgradeNodeControllers) {
    if (view) view->UpdateUi();
  }
  UpdateActiveUpgradePanel();
  ScrollToNodeOnSale(GLIDE_SECONDS);
}

void MetaUpgradeScreenManager::UpdateActiveUpgradePanel() {
  engine::RectTransform* panel = _activeUpgradesPanel.Get();
  if (!panel) return;
  // A damaged index past the track lights the track and no more.
  const auto lastNode = static_cast<int32_t>(_upgradeNodeControllers.size()) - 1;
  // With five nodes and a saved index of 9, owned is min(9, 4) = 4. With nothing bought it is -1,
  // and the height is PANEL_EXTRA less one NODE_SPACING.
  const int32_t owned = std::min(MetaUpgradeProgress::LastOwnedId(), std::max(lastNode, -1));
  panel->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                   static_cast<float>(NODE_SPACING * owned + PANEL_EXTRA));
  panel->SetAnchoredPosition({0, NODE_SPACING * owned - _scrollContentSize + PANEL_OFFSET});
}

void MetaUpgradeScreenManager::HideNodeUpgradePopup() {
  if (game::UpgradeNodePopupController* popup = _upgradeNodePopupController.Get()) popup->HidePopup();
}

void MetaUpgradeScreenManager::ScrollToNodeOnSale(float seconds) {
  const engine::Transform* space = TrackSpace();
  if (!space) return;
  const auto last = static_cast<int64_t>(_upgradeNodeControllers.size()) - 1;
  if (last < 0) return;
  // Once the whole track is owned there is no next node, so the last one is centred instead.
  const int64_t onSale = std::min<int64_t>(int64_t{MetaUpgradeProgress::LastOwnedId()} + 1, last);
  const UpgradeNodeController* node = _upgradeNodeControllers[static_cast<size_t>(onSale)].Get();
  const engine::RectTransform* nodeRect = node ? node->GetComponent<engine::RectTransform>() : nullptr;
  if (!nodeRect) return;
  const glm::vec2 view = VerticalSpan(*_scrollRect->Viewport(), *space);
  const glm::vec2 nodeSpan = VerticalSpan(*nodeRect, *space);
  // The shift takes the node's middle to the view's middle: a view from 0 to 800 and a node from
  // 100 to 200 give 400 - 150 = 250, upwards.
  ShiftTrack((view.x + view.y) / 2 - (nodeSpan.x + nodeSpan.y) / 2, seconds, *space);
}

void MetaUpgradeScreenManager::ScrollToShow(const engine::RectTransform& rect) {
  const engine::Transform* space = TrackSpace();
  if (!space) return;
  const glm::vec2 view = VerticalSpan(*_scrollRect->Viewport(), *space);
  const glm::vec2 shown = VerticalSpan(rect, *space);
  const float bottom = view.x + _revealMargin, top = view.y - _revealMargin;
  float shift = shown.x < bottom ? bottom - shown.x : 0;
  // The top is tested after the bottom's shift and wins when both can't fit. In a view from 0 to
  // 800 with a margin of 50, a rect from 0 to 900 first gets 50, then 750 - 900 = -150, which
  // keeps its upper edge in sight.
  if (shown.y + shift > top) shift = top - shown.y;
  ShiftTrack(shift, GLIDE_SECONDS, *space);
}

// Null when a part needed for scrolling is absent, which makes both scroll methods do nothing;
// past that check they use the viewport and content without testing them. The parent's space stays
// put while the content moves in it.
const engine::Transform* MetaUpgradeScreenManager::TrackSpace() const {
  const engine::ScrollRect* scroll = _scrollRect.Get();
  const engine::RectTransform* content = _scrollContent.Get();
  if (!scroll || !scroll->Viewport() || !content) return nullptr;
  return content->GetTransform().Parent();
}

float MetaUpgradeScreenManager::ClampedShift(float shift, const engine::Transform& space) const {
  const glm::vec2 view = VerticalSpan(*_scrollRect->Viewport(), space);
  const glm::vec2 track = VerticalSpan(*_scrollContent, space);
  const float highest = view.x - track.x;  // the content's bottom up to the view's
  const float lowest = view.y - track.y;   // its top down to the view's
  if (lowest > highest) return 0;          // shorter than the view: it stays
  // std::clamp needs lowest <= highest, which the return above ensures. A view from 0 to 800 and a
  // track from -500 to 1500 allow shifts from -700 to 500.
  return std::clamp(shift, lowest, highest);
}

void MetaUpgradeScreenManager::ShiftTrack(float shift, float seconds, const engine::Transform& space) {
  engine::RectTransform& content = *_scrollContent;
  // An earlier glide or the scroll rect's own movement would go on changing the position, so both
  // end before the starting point is read.
  engine::Tween::Kill(content);
  _scrollRect->StopMovement();
  const glm::vec2 from = content.AnchoredPosition();
  const float to = from.y + ClampedShift(shift, space);
  if (seconds <= 0) {
    content.SetAnchoredPosition({from.x, to});
    return;
  }
  // The target is fixed here as an absolute position, and the glide ignores the time scale, so it
  // also runs while game time is paused.
  engine::Tween::AnchorPosY(content, to, seconds).SetEase(engine::Ease::OutCubic).SetIgnoreTimeScale();
}

void MetaUpgradeScreenManager::Reflect(engine::Reflector& r) {
  r.Field("_metaUpgradeSO", _metaUpgradeSO);
  r.Field("_upgradeNodePopupController", _upgradeNodePopupController);
  r.Field("_scrollRect", _scrollRect);
  r.Field("_scrollContent", _scrollContent);
  r.Field("_upgradeNodeContainer", _upgradeNodeContainer);
  r.Field("_activeUpgradesPanel", _activeUpgradesPanel);
  r.Field("_upgradeNodeControllerPrefab", _upgradeNodeControllerPrefab);
  r.Field("_nodeSpriteActive", _nodeSpriteActive);
  r.Field("_nodeSpriteInactive", _nodeSpriteInactive);
  r.Field("_linkSpriteActive", _linkSpriteActive);
  r.Field("_linkSpriteInactive", _linkSpriteInactive);
  r.Field("_revealMargin", _revealMargin);
}

}  // namespace game
