#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/media/Sprite.h"
#include "game/missions/ObjectiveType.h"
#include "game/missions/SceneEventTarget.h"

namespace game {

// One objective of a mission, on the object it is about (a nest, the
// satellite, the exit). It stays active until it is done; its completion
// callbacks are the mission's, added at the mission's start-up. A scene
// event may complete it (`"call": "CompleteObjective"`), as a gem site's last
// volume does.
class ObjectiveController final : public engine::Component, public SceneEventTarget {
  ENGINE_COMPONENT(ObjectiveController)

 public:
  // Called in the order added, each time the objective completes.
  engine::Event<> OnObjectiveComplete;

  game::ObjectiveType ObjectiveType() const { return _objectiveType; }
  const std::string& ObjectiveText() const { return _objectiveText; }
  int32_t ObjectiveReward() const { return _objectiveReward; }
  const engine::Asset<engine::Sprite>& Icon() const { return _objectiveIcon; }
  bool IsActive() const { return _isActive; }

  // Marks it done, then calls the callbacks; done twice, it calls them twice.
  void CompleteObjective();
  void ActivateObjective(bool activate) { _isActive = activate; }

  bool HasCall(std::string_view call) const override;
  void Call(std::string_view call) override;

  void Reflect(engine::Reflector& r) override;

 private:
  game::ObjectiveType _objectiveType = game::ObjectiveType::Main;
  std::string _objectiveText;
  int32_t _objectiveReward = 0;
  engine::Asset<engine::Sprite> _objectiveIcon;
  bool _isActive = true;
};

}  // namespace game
