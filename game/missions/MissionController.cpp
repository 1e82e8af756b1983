/*
 * Connects a mission's objectives to its exit and to delayed HUD messages. Start adds a listener
 * to the main objective and to each side objective; completing the main one activates the exit
 * objective at once and queues a message, while a side one only queues a message. Progress is not
 * stored but counted on demand from the objectives' active flags, so an inactive objective counts
 * as done.
 */
#include "game/missions/MissionController.h"

#include "game/common/Timing.h"
#include "game/missions/ObjectiveController.h"

namespace game {
namespace {

// A type of its own, so that the engine::Shared lookup by type cannot mix it up with another event
// that has the same arguments.
struct MissionMessageEvent : engine::Event<MissionMessage, float> {};

// Not once the battle has been left: the message belongs to this mission.
void ShowLater(MissionController& mission, float delay, MissionMessage message) {
  // Captured by value, so the callback can test whether the mission still exists instead of
  // holding a plain reference past its life.
  const engine::Ref<MissionController> from(mission);
  Timing::Instance().CallAction(delay, [from, message] {
    if (!from) return;
    MissionController::OnMissionMessage().Invoke(message, MissionController::MESSAGE_DURATION);
  });
}

}  // namespace

engine::Event<MissionMessage, float>& MissionController::OnMissionMessage() {
  return engine::Shared<MissionMessageEvent>();
}

void MissionController::Start() {
  if (ObjectiveController* main = _mainObjective.Get()) {
    main->OnObjectiveComplete.AddListener(*this, [this] { CompleteMainObjective(); });
  }
  for (const engine::Ref<ObjectiveController>& secondary : _secondaryObjectives) {
    ObjectiveController* objective = secondary.Get();
    if (!objective) continue;
    // The event passes no argument, so each listener carries a reference to its own objective.
    const engine::Ref<ObjectiveController> held(objective);
    objective->OnObjectiveComplete.AddListener(*this, [this, held] {
      if (ObjectiveController* done = held.Get()) CompleteSecondaryObjective(*done);
    });
  }
}

void MissionController::CompleteMainObjective() {
  // The exit opens at once; only the message waits.
  if (ObjectiveController* exit = _exitObjective.Get()) exit->ActivateObjective(true);
  ShowLater(*this, MAIN_OBJECTIVE_MESSAGE_DELAY, MissionMessage::MissionCompleted);
}

// The HUD counts the nests destroyed when it shows the message.
void MissionController::CompleteSecondaryObjective(ObjectiveController&) {
  ShowLater(*this, SECONDARY_OBJECTIVE_MESSAGE_DELAY, MissionMessage::NestsDestroyed);
}

std::vector<ObjectiveController*> MissionController::GetSecondaryObjectivesOfType(ObjectiveType objectiveType) const {
  std::vector<ObjectiveController*> ofType;
  for (const engine::Ref<ObjectiveController>& secondary : _secondaryObjectives) {
    ObjectiveController* objective = secondary.Get();
    if (objective && objective->ObjectiveType() == objectiveType) ofType.push_back(objective);
  }
  return ofType;
}

glm::vec2 MissionController::GetSecondaryObjectiveCompletedVersusAvailable(ObjectiveType objectiveType) const {
  const std::vector<ObjectiveController*> ofType = GetSecondaryObjectivesOfType(objectiveType);
  int32_t done = 0;
  // With three nests of which one is still active, done is 2 and the result is (2, 3).
  for (const ObjectiveController* objective : ofType) done += objective->IsActive() ? 0 : 1;
  return {static_cast<float>(done), static_cast<float>(ofType.size())};
}

int32_t MissionController::ObjectivesDone() const {
  int32_t done = 0;
  if (const ObjectiveController* main = _mainObjective.Get()) done += main->IsActive() ? 0 : 1;
  for (const engine::Ref<ObjectiveController>& secondary : _secondaryObjectives) {
    if (const ObjectiveController* objective = secondary.Get()) done += objective->IsActive() ? 0 : 1;
  }
  return done;
}

int32_t MissionController::ObjectivesCount() const {
  // Unset references are left out here as in ObjectivesDone, which keeps the done figure from
  // exceeding this one.
  int32_t count = _mainObjective ? 1 : 0;
  for (const engine::Ref<ObjectiveController>& secondary : _secondaryObjectives) count += secondary ? 1 : 0;
  return count;
}

void MissionController::Reflect(engine::Reflector& r) {
  r.Field("_mainObjective", _mainObjective);
  r.Field("_secondaryObjectives", _secondaryObjectives);
  r.Field("_exitObjective", _exitObjective);
}

}  // namespace game
