#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "game/missions/ObjectiveType.h"

namespace game {

class ObjectiveController;

// The short HUD messages a mission raises; the HUD holds their texts.
enum class MissionMessage : int32_t { MissionCompleted = 0, NestsDestroyed = 1 };

// One mission of a level: a main objective, side objectives and the exit.
// Only the shown mission starts: it wires its objectives to the messages
// that announce them and opens the exit once the main objective is done.
class MissionController final : public engine::Component {
  ENGINE_COMPONENT(MissionController)

 public:
  static constexpr float MAIN_OBJECTIVE_MESSAGE_DELAY = 0.6f;
  static constexpr float SECONDARY_OBJECTIVE_MESSAGE_DELAY = 2.2f;
  static constexpr float MESSAGE_DURATION = 3;

  // A message to show as a mission message for `duration` seconds at the
  // default height.
  static engine::Event<MissionMessage, float>& OnMissionMessage();

  ObjectiveController* MainObjective() const { return _mainObjective.Get(); }
  const std::vector<engine::Ref<ObjectiveController>>& SecondaryObjectives() const { return _secondaryObjectives; }
  ObjectiveController* ExitObjective() const { return _exitObjective.Get(); }

  void CompleteMainObjective();
  void CompleteSecondaryObjective(ObjectiveController& objective);
  // The side objectives of that type, in list order.
  std::vector<ObjectiveController*> GetSecondaryObjectivesOfType(ObjectiveType objectiveType) const;
  // x: how many side objectives of that type are done, y: how many there are.
  glm::vec2 GetSecondaryObjectiveCompletedVersusAvailable(ObjectiveType objectiveType) const;
  // The main and side objectives done so far, and how many there are.
  int32_t ObjectivesDone() const;
  int32_t ObjectivesCount() const;

  void Start() override;
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Ref<ObjectiveController> _mainObjective;
  std::vector<engine::Ref<ObjectiveController>> _secondaryObjectives;
  engine::Ref<ObjectiveController> _exitObjective;
};

}  // namespace game

template <>
struct engine::EnumNames<game::MissionMessage> {
  static constexpr std::string_view names[] = {"MissionCompleted", "NestsDestroyed"};
};
