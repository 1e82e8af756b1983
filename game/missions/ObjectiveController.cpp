/*
 * Holds one objective's active flag and raises its completion event, on a direct call or on the
 * scene call of the same name.
 */
#include "game/missions/ObjectiveController.h"

namespace game {

void ObjectiveController::CompleteObjective() {
  // Cleared before the event, so a listener that counts objectives already sees this one as done.
  _isActive = false;
  OnObjectiveComplete.Invoke();
}

bool ObjectiveController::HasCall(std::string_view call) const { return call == "CompleteObjective"; }

void ObjectiveController::Call(std::string_view call) {
  if (HasCall(call)) CompleteObjective();
}

void ObjectiveController::Reflect(engine::Reflector& r) {
  r.Field("_objectiveType", _objectiveType);
  r.Field("_objectiveText", _objectiveText);
  r.Field("_objectiveReward", _objectiveReward);
  r.Field("_objectiveIcon", _objectiveIcon);
  r.Field("_isActive", _isActive);
}

}  // namespace game
