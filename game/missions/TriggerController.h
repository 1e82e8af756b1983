#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/missions/SceneEventTarget.h"

namespace game {

// One step of a scene event: an operation, by name, of the set piece on the
// object `target` (the first of its components that has the operation).
struct SceneCall {
  engine::Ref<engine::GameObject> target;
  std::string call;

  // The component that runs `call`, or nullptr.
  SceneEventTarget* Receiver() const;

  void Reflect(engine::Reflector& r) {
    r.Field("target", target);
    r.Field("call", call);
  }
};

// A trigger volume that runs its scene event when the soldier enters it:
// the exit's landing and boarding, the satellite's terminals.
class TriggerController final : public engine::Component {
  ENGINE_COMPONENT(TriggerController)

 public:
  static constexpr const char* PLAYER_TAG = "Player";

  void OnTriggerEnter(engine::Collider& other) override;
  // Every step names a set piece and one of its operations.
  void OnLoaded() override;
  void Reflect(engine::Reflector& r) override { r.Field("MyUnityEvent", MyUnityEvent); }

  // The steps, in order.
  std::vector<SceneCall> MyUnityEvent;
};

}  // namespace game
