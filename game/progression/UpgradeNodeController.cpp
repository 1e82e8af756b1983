/*
 * Draws one node of the track from its data and the saved progress, and opens the shared pop-up on
 * a touch. SetUpgradeNodeData keeps the data and redraws. UpdateUi asks MetaUpgradeProgress for
 * the state afresh, so ownership is not remembered here and a purchase shows only after another
 * UpdateUi. The screen manager supplies both the sprites and the pop-up.
 */
#include "game/progression/UpgradeNodeController.h"

#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progression/MetaUpgradeProgress.h"
#include "game/progression/MetaUpgradeScreenManager.h"
#include "game/progression/UpgradeNodePopupController.h"

namespace game {

void UpgradeNodeController::Awake() {
  if (engine::Button* button = _button.Get()) button->onClick.AddListener(*this, [this] { OnButton(); });
}

void UpgradeNodeController::SetUpgradeNodeData(const UpgradeNodeData& upgradeNodeData) {
  _upgradeNodeData = upgradeNodeData;
  UpdateUi();
}

// Owned gives lit sprites and no tag; Next gives the tag, unlit sprites and a full face; Locked
// gives unlit sprites, no tag and a face at _lockedAlpha.
void UpgradeNodeController::UpdateUi() {
  const UpgradeNodeState state = MetaUpgradeProgress::StateOf(_upgradeNodeData);
  const bool owned = state == UpgradeNodeState::Owned;
  if (engine::Text* price = _priceText.Get()) price->SetText(std::to_string(_upgradeNodeData.Price));
  if (engine::Image* tag = _priceTag.Get()) tag->GetGameObject().SetActive(state == UpgradeNodeState::Next);
  PulsePriceTag(state == UpgradeNodeState::Next);
  if (engine::CanvasGroup* face = _face.Get()) face->SetAlpha(state == UpgradeNodeState::Locked ? _lockedAlpha : 1);
  // With no screen manager the link and background keep their present sprites, while the rest of
  // the node is still drawn.
  if (const MetaUpgradeScreenManager* screen = MetaUpgradeScreenManager::Instance()) {
    if (engine::Image* link = _linkImage.Get()) link->SetSprite(owned ? screen->LinkSpriteActive() : screen->LinkSpriteInactive());
    if (engine::Image* background = _backgroundImage.Get()) {
      background->SetSprite(owned ? screen->NodeSpriteActive() : screen->NodeSpriteInactive());
    }
  }
  if (const MetaUpgradeSO* kind = _upgradeNodeData.MetaUpgradeSO.Get()) {
    if (engine::Image* icon = _iconImage.Get()) icon->SetSprite(kind->Data.Icon);
    if (engine::Text* effect = _effectText.Get()) effect->SetKey(kind->Data.Effect);
  }
  // The first node has nothing below it to link to.
  if (engine::Image* link = _linkImage.Get(); link && _upgradeNodeData.ID == 0) link->GetGameObject().SetActive(false);
}

// Starts from a clean state on each call, because UpdateUi may run many times. Without the Kill,
// pulses would pile up on one tag; without the reset, a pulse stopped midway would leave the tag
// slightly enlarged.
void UpgradeNodeController::PulsePriceTag(bool onSale) {
  engine::Image* tag = _priceTag.Get();
  if (!tag) return;
  engine::Transform& transform = tag->GetTransform();
  engine::Tween::Kill(transform);
  transform.SetLocalScale(glm::vec3(1));
  if (!onSale) return;
  // Swells to 1.08 in 0.7 s and shrinks back in 0.7 s, so a full beat takes 1.4 s. It loops until
  // the Kill above, and keeps going while game time is paused.
  engine::Tween::Scale(transform, TAG_PULSE_SCALE, TAG_PULSE_SECONDS)
      .SetEase(engine::Ease::InOutQuad)
      .SetLoops(-1, engine::LoopMode::Yoyo)
      .SetIgnoreTimeScale();
}

void UpgradeNodeController::OnButton() {
  MetaUpgradeScreenManager* screen = MetaUpgradeScreenManager::Instance();
  UpgradeNodePopupController* popup = screen ? screen->UpgradeNodePopupController() : nullptr;
  if (!popup) return;
  const engine::RectTransform* node = GetComponent<engine::RectTransform>();
  engine::RectTransform* popupRect = popup->GetComponent<engine::RectTransform>();
  if (node && popupRect) {
    // Placed in the pop-up's own parent, so the drop is in canvas units.
    const glm::vec2 anchored = popupRect->AnchoredPosition();
    const engine::Transform& popupTransform = popup->GetTransform();
    const engine::Transform* space = popupTransform.Parent();
    const glm::vec3 centre = node->WorldCenter();
    glm::vec2 target = space ? glm::vec2(space->InverseTransformPoint(centre)) : glm::vec2(centre);
    target.y -= POPUP_DROP;
    // Moves the anchored position by the gap between target and local position, which works
    // whatever the pop-up's anchors are. With anchored y -200, local y 300 and the node's centre
    // at y 800, the target is 660 and the new anchored y is 160.
    popupRect->SetAnchoredPosition(anchored + target - glm::vec2(popupTransform.LocalPosition()));
  }
  popup->ShowPopup(_upgradeNodeData);
  // Comes last, so that the track glides for the pop-up's new place and not for where it hung
  // before.
  if (popupRect) screen->ScrollToShow(*popupRect);
}

void UpgradeNodeController::Reflect(engine::Reflector& r) {
  r.Field("_button", _button);
  r.Field("_backgroundImage", _backgroundImage);
  r.Field("_iconImage", _iconImage);
  r.Field("_linkImage", _linkImage);
  r.Field("_priceText", _priceText);
  r.Field("_priceTag", _priceTag);
  r.Field("_effectText", _effectText);
  r.Field("_face", _face);
  r.Field("_lockedAlpha", _lockedAlpha);
}

}  // namespace game
