/*
 * Shows short messages in one shared banner. The listeners set up in Awake, the last mission's
 * result in Start and callers such as GameUI all go through ShowMessage, which picks the
 * background, sets the text, restarts the animation, places the banner and books HideMessage for
 * later.
 */
#include "game/ui/MessageController.h"

#include <string>
#include <vector>

#include "engine/media/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/Timing.h"
#include "game/missions/LevelController.h"
#include "game/missions/LevelManager.h"
#include "game/missions/MissionController.h"
#include "game/missions/ObjectiveController.h"
#include "game/player/MapTriggers.h"
#include "game/stratagems/StratagemManager.h"

namespace game {
namespace {

// The nests among the shown mission's objectives, the main one too: how
// many are destroyed and how many there are.
engine::TextArgs NestCounts() {
  // Without a level or a mission both counts stay 0.
  const LevelManager* levels = LevelManager::Instance();
  const LevelController* level = levels ? levels->CurrentLevel() : nullptr;
  const MissionController* mission = level ? level->CurrentMission() : nullptr;
  int32_t destroyed = 0;
  int32_t count = 0;
  if (mission) {
    std::vector<const ObjectiveController*> objectives{mission->MainObjective()};
    for (const engine::Ref<ObjectiveController>& secondary : mission->SecondaryObjectives()) {
      objectives.push_back(secondary.Get());
    }
    for (const ObjectiveController* objective : objectives) {
      if (!objective || !objective->GetComponent<GrenadeTarget>()) continue;  // a nest
      count += 1;
      // A nest that is no longer active counts as destroyed: three nests with one still active
      // give 2 of 3.
      destroyed += objective->IsActive() ? 0 : 1;
    }
  }
  return {{"destroyed", std::to_string(destroyed)}, {"count", std::to_string(count)}};
}

}  // namespace

MessageController* MessageController::Instance() { return engine::Living<MessageController>().Get(); }

bool MessageController::CreateInstance() { return engine::ClaimLiving(*this); }

void MessageController::Awake() {
  // When the claim fails, no listener is added, so a spare controller answers no events.
  if (!CreateInstance()) return;
  StratagemManager::OnRefusedInsideMission().AddListener(*this, [this] {
    ShowMessage(QuickMessageType::Warning, USING_STRATAGEM_INSIDE_MISSION, USE_DEFAULT, USE_DEFAULT);
  });
  MissionController::OnMissionMessage().AddListener(*this, [this](MissionMessage message, float duration) {
    if (message == MissionMessage::MissionCompleted) {
      ShowMessage(QuickMessageType::Mission, MISSION_COMPLETED, duration, USE_DEFAULT);
    } else {
      // Every mission message but MissionCompleted comes here, with the nests counted at that
      // moment.
      ShowMessage(QuickMessageType::Mission, NESTS_DESTROYED, duration, USE_DEFAULT, NestCounts());
    }
  });
}

void MessageController::Start() {
  // Hidden before the last result is shown, which turns the container on again; the other way
  // round, that message would vanish at once. The default height is also read first, because the
  // message is placed by it.
  if (engine::GameObject* container = _messageContainer.Get()) container->SetActive(false);
  if (const engine::RectTransform* rect = GetComponent<engine::RectTransform>()) {
    _defaultPosY = rect->AnchoredPosition().y;
  }
  ShowLastMissionResult();
}

void MessageController::ShowLastMissionResult() {
  LastMissionResult& last = LevelManager::LastResult();
  if (last.shown || !last.result) return;
  // Marked through the reference, in the record LevelManager hands out, so the same result is not
  // shown again by a later Start.
  last.shown = true;
  const MissionResult& result = *last.result;
  ShowMessage(QuickMessageType::Mission, MISSION_RESULT, MISSION_RESULT_SECONDS, USE_DEFAULT,
              {{"money", std::to_string(result.money)},
               {"done", std::to_string(result.objectivesDone)},
               {"count", std::to_string(result.objectivesCount)}});
}

void MessageController::ShowMessage(QuickMessageType messageType, std::string_view messageKey,
                                    float messageDuration, float offsetY, engine::TextArgs args) {
  engine::GameObject* warning = _bcgWarning.Get();
  engine::GameObject* mission = _bcgMission.Get();
  // Any other type leaves both backgrounds as they were.
  if (messageType == QuickMessageType::Mission || messageType == QuickMessageType::Warning) {
    const bool isMission = messageType == QuickMessageType::Mission;
    if (mission) mission->SetActive(isMission);
    if (warning) warning->SetActive(!isMission);
  }
  if (engine::Text* text = _messageTextObject.Get()) text->SetKey(messageKey, std::move(args));
  // Off and on again, so the show animation starts over.
  if (engine::GameObject* container = _messageContainer.Get()) {
    container->SetActive(false);
    container->SetActive(true);
  }
  // Duration and height are replaced separately, so a caller may give one and leave the other to
  // the default.
  if (messageDuration == USE_DEFAULT) messageDuration = _defaultMessageDuration;
  if (offsetY == USE_DEFAULT) offsetY = _defaultPosY;
  if (engine::RectTransform* rect = GetComponent<engine::RectTransform>()) {
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, offsetY});
  }
  // The controller may be gone when the time is up, after a scene load for instance; the reference
  // then gives null and nothing is hidden.
  const engine::Ref<MessageController> self(this);
  Timing::Instance().CallAction(messageDuration, [self] {
    if (MessageController* messages = self.Get()) messages->HideMessage();
  });
}

void MessageController::HideMessage() {
  // Only starts the hide animation; the container is not switched off here.
  if (engine::Animator* anim = _anim.Get()) anim->SetTrigger(HIDE_TRIGGER);
}

void MessageController::WithdrawMessage() {
  // Cuts the message off at once, with no animation, as GameUI needs when the cards come up.
  if (engine::GameObject* container = _messageContainer.Get()) container->SetActive(false);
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
