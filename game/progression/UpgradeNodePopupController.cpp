/*
 * Shows one node's details and carries out its purchase. ShowPopup stores the node, and UpdateUi
 * draws it from that copy and the saved progress. A touch on the button goes to
 * MetaUpgradeProgress::Buy, which alone decides: a sale refreshes the money and the track and
 * closes the pop-up, while a refusal leaves it open and goes to PlayRefusal.
 */
#include "game/progression/UpgradeNodePopupController.h"

#include <cmath>
#include <numbers>

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progression/MetaUiManager.h"
#include "game/progression/MetaUpgradeProgress.h"
#include "game/progression/MetaUpgradeScreenManager.h"
#include "game/progression/MoneyPanelController.h"

namespace game {
namespace {

// Accepts nullptr, so a part the scene leaves unset is simply skipped.
void SetShown(engine::Component* component, bool shown) {
  if (component) component->GetGameObject().SetActive(shown);
}

}  // namespace

void UpgradeNodePopupController::Awake() {
  engine::Button* button = _buyButton.Get();
  if (!button) return;
  button->onClick.AddListener(*this, [this] { OnBuyButton(); });
  // The resting place is read once here and not at each shake, since a shake cut short leaves the
  // button off its place.
  if (const auto* rect = button->GetComponent<engine::RectTransform>()) _buyButtonHome = rect->AnchoredPosition();
}

void UpgradeNodePopupController::ShowPopup(const UpgradeNodeData& upgradeNodeData) {
  _upgradeNodeData = upgradeNodeData;
  GetGameObject().SetActive(true);
  UpdateUi();
}

void UpgradeNodePopupController::HidePopup() { GetGameObject().SetActive(false); }

void UpgradeNodePopupController::UpdateUi() {
  const bool owned = MetaUpgradeProgress::StateOf(_upgradeNodeData) == UpgradeNodeState::Owned;
  SetShown(_checkmark.Get(), owned);
  SetShown(_buyButton.Get(), !owned);
  if (const MetaUpgradeSO* kind = _upgradeNodeData.MetaUpgradeSO.Get()) {
    if (engine::Image* icon = _iconImage.Get()) icon->SetSprite(kind->Data.Icon);
    if (engine::Text* title = _titleText.Get()) title->SetKey(kind->Data.Title);
    if (engine::Text* effect = _effectText.Get()) effect->SetKey(kind->Data.Effect);
    if (engine::Text* description = _descriptionText.Get()) description->SetKey(kind->Data.Description);
  }
  if (engine::Text* price = _priceText.Get()) price->SetText(std::to_string(_upgradeNodeData.Price));
  if (engine::Image* picture = _buyButton ? _buyButton->GetComponent<engine::Image>() : nullptr) {
    // Check answers what Buy would say, without buying. Only the picture depends on it: the button
    // still takes touches, so that a refusal can be played.
    const bool canBuy = MetaUpgradeProgress::Check(_upgradeNodeData) == PurchaseOutcome::Bought;
    picture->SetSprite(canBuy ? _activeButton : _inactiveButton);
  }
  if (engine::Text* hint = _hintText.Get()) {
    ShowHint(*hint);
    // Takes back the colour a refused touch may have left; ShowHint sets only the words.
    hint->SetColor(_hintColor);
  }
}

// State comes before money: a locked node shows the locked hint even when the money would cover
// it. For the node on sale, a price of 500 with 320 saved puts 180 in place of {money}.
void UpgradeNodePopupController::ShowHint(engine::Text& hint) const {
  switch (MetaUpgradeProgress::StateOf(_upgradeNodeData)) {
    case UpgradeNodeState::Owned: return hint.SetText({});
    case UpgradeNodeState::Locked: return hint.SetKey(_lockedHint);
    case UpgradeNodeState::Next: break;
  }
  const int32_t missing = MetaUpgradeProgress::MoneyShortOf(_upgradeNodeData);
  if (missing > 0) return hint.SetKey(_notEnoughMoneyHint, {{"money", std::to_string(missing)}});
  hint.SetKey(_onSaleHint);
}

void UpgradeNodePopupController::OnBuyButton() {
  // Buy runs before any redraw, because the money panel and the track read the saved values it
  // changes.
  const PurchaseOutcome outcome = MetaUpgradeProgress::Buy(_upgradeNodeData);
  if (outcome != PurchaseOutcome::Bought) {
    PlayRefusal(outcome);
    return;
  }
  if (const MetaUiManager* ui = MetaUiManager::Instance()) {
    if (MoneyPanelController* money = ui->MoneyPanelController()) money->UpdateMoneyAmount();
  }
  if (MetaUpgradeScreenManager* screen = MetaUpgradeScreenManager::Instance()) screen->OnUpgradeBought();
  HidePopup();
}

// Recolours the hint without rewriting it, as UpdateUi has already put the reason there. An owned
// node gets no reaction.
void UpgradeNodePopupController::PlayRefusal(PurchaseOutcome outcome) {
  if (outcome == PurchaseOutcome::Owned) return;
  if (engine::Text* hint = _hintText.Get()) hint->SetColor(_refusedHintColor);
  engine::RectTransform* rect = _buyButton ? _buyButton->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return;
  // A second touch during a shake must start from home; otherwise two tweens would both set the
  // position. The tween below is bound to this rect, which is how Kill finds it.
  engine::Tween::Kill(*rect);
  const glm::vec2 home = _buyButtonHome;
  rect->SetAnchoredPosition(home);
  // A head shake: a few swings that die away.
  engine::Tween::Value<float>(*rect, 0.0f, 1.0f, SHAKE_SECONDS, [rect, home](float t) {
    // Three full sine swings under a falling factor. At t = 0.25 / 3 the first peak is 28 * 0.917,
    // about 25.7 units; at t = 0.75 the peak is down to 7; at t = 1 the factor is 0, so the button
    // ends exactly at home.
    const float swing = std::sin(t * SHAKE_SWINGS * 2 * std::numbers::pi_v<float>) * SHAKE_DISTANCE * (1 - t);
    rect->SetAnchoredPosition(home + glm::vec2(swing, 0));
  })
      .SetEase(engine::Ease::Linear)
      .SetIgnoreTimeScale();
}

// _upgradeNodeData and _buyButtonHome are left out, since ShowPopup and Awake fill them at run
// time.
void UpgradeNodePopupController::Reflect(engine::Reflector& r) {
  r.Field("_checkmark", _checkmark);
  r.Field("_iconImage", _iconImage);
  r.Field("_titleText", _titleText);
  r.Field("_effectText", _effectText);
  r.Field("_descriptionText", _descriptionText);
  r.Field("_buyButton", _buyButton);
  r.Field("_priceText", _priceText);
  r.Field("_hintText", _hintText);
  r.Field("_activeButton", _activeButton);
  r.Field("_inactiveButton", _inactiveButton);
  r.Field("_notEnoughMoneyHint", _notEnoughMoneyHint);
  r.Field("_lockedHint", _lockedHint);
  r.Field("_onSaleHint", _onSaleHint);
  r.Field("_hintColor", _hintColor);
  r.Field("_refusedHintColor", _refusedHintColor);
}

}  // namespace game
