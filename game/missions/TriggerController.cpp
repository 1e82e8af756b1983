/*
 * Runs a list of named operations on set pieces, in order, when the object tagged as the player
 * enters the volume. Loading looks up every step's receiver and rejects the data if one is
 * missing; entry looks it up again and skips a step that no longer has one.
 */
#include "game/missions/TriggerController.h"

#include <stdexcept>

#include "engine/physics/Collider.h"

namespace game {

SceneEventTarget* SceneCall::Receiver() const {
  const engine::GameObject* object = target.Get();
  if (!object) return nullptr;
  for (SceneEventTarget* receiver : object->GetComponents<SceneEventTarget>()) {
    if (receiver->HasCall(call)) return receiver;
  }
  return nullptr;
}

void TriggerController::OnTriggerEnter(engine::Collider& other) {
  if (!other.GetGameObject().CompareTag(PLAYER_TAG)) return;
  for (const SceneCall& step : MyUnityEvent) {
    if (SceneEventTarget* receiver = step.Receiver()) receiver->Call(step.call);
  }
}

void TriggerController::OnLoaded() {
  for (const SceneCall& step : MyUnityEvent) {
    // Checked first because Receiver() returns nullptr for a missing target too, and the two
    // mistakes need different messages.
    if (!step.target) throw std::invalid_argument("MyUnityEvent: expected a target path to a set piece's object");
    if (!step.Receiver()) {
      throw std::invalid_argument("MyUnityEvent: \"" + step.call + "\" is not an operation of the target's set pieces");
    }
  }
}

}  // namespace game
