#include "game/ui/MessageController.h"

#include "engine/media/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/Timing.h"
#include "game/missions/LevelManager.h"
#include "game/missions/MissionController.h"
#include "game/stratagems/StratagemManager.h"

namespace game {

MessageController* MessageController::Instance() { return engine::Living<MessageController>().Get(); }

bool MessageController::CreateInstance() { return engine::ClaimLiving(*this); }

void MessageController::Awake() {
  if (!CreateInstance()) return;
  StratagemManager::OnRefusedInsideMission().AddListener(*this, [this] {
    ShowMessage(QuickMessageType::Warning, USING_STRATAGEM_INSIDE_MISSION, USE_DEFAULT, USE_DEFAULT);
  });
  MissionController::OnMissionMessage().AddListener(*this, [this](MissionMessage message, float duration) {
    const char* text = message == MissionMessage::MissionCompleted ? MISSION_COMPLETED : NESTS_DESTROYED;
    ShowMessage(QuickMessageType::Mission, text, duration, USE_DEFAULT);
  });
}

void MessageController::Start() {
  if (engine::GameObject* container = _messageContainer.Get()) container->SetActive(false);
  if (const engine::RectTransform* rect = GetComponent<engine::RectTransform>()) {
    _defaultPosY = rect->AnchoredPosition().y;
  }
  ShowLastMissionResult();
}

void MessageController::ShowLastMissionResult() {
  LastMissionResult& last = LevelManager::LastResult();
  if (last.shown || !last.result) return;
  last.shown = true;
  ShowMessage(QuickMessageType::Mission, last.result->BannerText(), MISSION_RESULT_SECONDS, USE_DEFAULT);
}

void MessageController::ShowMessage(QuickMessageType messageType, const std::string& messageText,
                                    float messageDuration, float offsetY) {
  engine::GameObject* warning = _bcgWarning.Get();
  engine::GameObject* mission = _bcgMission.Get();
  if (messageType == QuickMessageType::Mission || messageType == QuickMessageType::Warning) {
    const bool isMission = messageType == QuickMessageType::Mission;
    if (mission) mission->SetActive(isMission);
    if (warning) warning->SetActive(!isMission);
  }
  if (engine::Text* text = _messageTextObject.Get()) text->SetText(messageText);
  // Off and on again, so the show animation starts over.
  if (engine::GameObject* container = _messageContainer.Get()) {
    container->SetActive(false);
    container->SetActive(true);
  }
  if (messageDuration == USE_DEFAULT) messageDuration = _defaultMessageDuration;
  if (offsetY == USE_DEFAULT) offsetY = _defaultPosY;
  if (engine::RectTransform* rect = GetComponent<engine::RectTransform>()) {
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, offsetY});
  }
  const engine::Ref<MessageController> self(this);
  Timing::Instance().CallAction(messageDuration, [self] {
    if (MessageController* messages = self.Get()) messages->HideMessage();
  });
}

void MessageController::HideMessage() {
  if (engine::Animator* anim = _anim.Get()) anim->SetTrigger(HIDE_TRIGGER);
}

void MessageController::Reflect(engine::Reflector& r) {
  r.Field("_messageContainer", _messageContainer);
  r.Field("_bcgWarning", _bcgWarning);
  r.Field("_bcgMission", _bcgMission);
  r.Field("_anim", _anim);
  r.Field("_messageTextObject", _messageTextObject);
  r.Field("_defaultMessageDuration", _defaultMessageDuration);
}

}  // namespace game
