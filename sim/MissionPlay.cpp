/*
 * Works out where the soldier should walk next, afresh on each call, from the state of the current
 * mission's objectives. NextGoal asks ExitGoal, then NestGoal, then MainGoal, and the first answer
 * wins. Terminals and the exit's steps are found through TriggerCalling, which looks for the
 * trigger volume whose event makes a given call on a given object; the soldier is then sent to
 * that volume. No progress is stored here: a step is over when the game's own objects say so.
 */
#include "sim/MissionPlay.h"

#include <limits>
#include <string_view>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "game/enemies/Cave.h"
#include "game/missions/ExitController.h"
#include "game/missions/GemCollectionController.h"
#include "game/missions/LevelController.h"
#include "game/missions/LevelManager.h"
#include "game/missions/MissionController.h"
#include "game/missions/ObjectiveController.h"
#include "game/missions/SateliteProtectionController.h"
#include "game/missions/TriggerController.h"
#include "game/player/Player.h"

namespace sim {
namespace {

// Drops the height, so distances here are measured along the ground and a slope or a raised volume
// does not count.
glm::vec2 Plan(const glm::vec3& position) { return {position.x, position.z}; }

// How far inside a throw area counts as standing in it.
constexpr float kInsideArea = 0.6f;

const game::MissionController* CurrentMission() {
  const game::LevelManager* levels = game::LevelManager::Instance();
  const game::LevelController* level = levels ? levels->CurrentLevel() : nullptr;
  return level ? level->CurrentMission() : nullptr;
}

// The active trigger volume under `root` whose event calls `call` on the
// object of `target`.
const game::TriggerController* TriggerCalling(const engine::GameObject& root, const engine::Component& target,
                                              std::string_view call) {
  for (const game::TriggerController* trigger : root.GetComponentsInChildren<game::TriggerController>()) {
    for (const game::SceneCall& step : trigger->MyUnityEvent) {
      // The call's name alone is not enough: a trigger making the same call on another object must
      // not match.
      if (step.call == call && step.target.Get() == &target.GetGameObject()) return trigger;
    }
  }
  return nullptr;
}

MissionPlay::Goal GoTo(const engine::Component& place) { return {Plan(place.GetTransform().Position()), false}; }

// Standing in a nest's throw area charges the grenade; a step out of it
// empties the charge.
std::optional<MissionPlay::Goal> ThrowFrom(const game::Cave& cave, glm::vec2 at) {
  const engine::GameObject* area = cave.GrenadeThrowArea();
  if (!area || !area->ActiveInHierarchy()) return std::nullopt;
  const glm::vec2 centre = Plan(area->GetTransform().Position());
  const auto* volume = area->GetComponent<engine::SphereCollider>();
  // The collider's radius is local, so the scale turns it into world units; without a sphere the
  // radius is taken as 1. With radius 2 and scale 1.5 the area reaches 3, and the soldier stands
  // still once he is nearer than 1.8 to the centre, well clear of the edge where a small drift
  // would empty the charge.
  const float radius = volume ? volume->Radius() * area->GetTransform().LossyScale().x : 1;
  return MissionPlay::Goal{centre, glm::distance(at, centre) < radius * kInsideArea};
}

}  // namespace

std::optional<MissionPlay::Goal> MissionPlay::NextGoal(const game::Player& soldier, bool sideNests) const {
  const game::MissionController* mission = CurrentMission();
  if (!mission) return std::nullopt;
  const glm::vec2 at = Plan(soldier.GetTransform().Position());
  // The exit goes first: once it gives a goal, nests still standing are passed by.
  if (std::optional<Goal> exit = ExitGoal(*mission)) return exit;
  if (std::optional<Goal> nest = NestGoal(*mission, at, sideNests)) return nest;
  return MainGoal(*mission, at);
}

// The nearest side nest still standing, then a main nest.
std::optional<MissionPlay::Goal> MissionPlay::NestGoal(const game::MissionController& mission, glm::vec2 at,
                                                       bool sideNests) {
  if (sideNests) {
    if (std::optional<Goal> side = SideNestGoal(mission, at)) return side;
  }
  // Only an active main objective with a Cave is a nest. Otherwise this gives nothing, and
  // NextGoal goes on to MainGoal, which handles satellites and gem sites.
  const game::ObjectiveController* main = mission.MainObjective();
  const game::Cave* cave = main && main->IsActive() ? main->GetComponent<game::Cave>() : nullptr;
  return cave ? ThrowFrom(*cave, at) : std::nullopt;
}

// A satellite's terminals in order; a gem site's gems, then what completes it.
std::optional<MissionPlay::Goal> MissionPlay::SideNestGoal(const game::MissionController& mission, glm::vec2 at) {
  std::optional<Goal> best;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const engine::Ref<game::ObjectiveController>& side : mission.SecondaryObjectives()) {
    const game::ObjectiveController* objective = side.Get();
    // An objective that is inactive or has no Cave, or whose throw area is switched off, yields no
    // goal and drops out of the search. The nearest is chosen anew on each call, so the choice can
    // change as the soldier moves.
    const game::Cave* cave = objective && objective->IsActive() ? objective->GetComponent<game::Cave>() : nullptr;
    const std::optional<Goal> goal = cave ? ThrowFrom(*cave, at) : std::nullopt;
    if (goal && glm::distance(at, goal->at) < bestDistance) {
      bestDistance = glm::distance(at, goal->at);
      best = goal;
    }
  }
  return best;
}

// Handles the main objectives that are not nests. A satellite is known by its controller and never
// falls through to the gem search; anything else is treated as a gem site.
std::optional<MissionPlay::Goal> MissionPlay::MainGoal(const game::MissionController& mission, glm::vec2 at) {
  const game::ObjectiveController* main = mission.MainObjective();
  if (!main || !main->IsActive()) return std::nullopt;
  const engine::GameObject& root = mission.GetGameObject();
  if (const auto* satellite = main->GetComponent<game::SateliteProtectionController>()) {
    // Left, then right, then main: the first side terminal not yet activated decides the call to
    // look for. With left done and right not, that is TriggerRightTerminal.
    const char* next = !satellite->IsLeftTerminalActivated()    ? "TriggerLeftTerminal"
                       : !satellite->IsRightTerminalActivated() ? "TriggerRightTerminal"
                                                                : "TriggerMainTerminal";
    const game::TriggerController* terminal = TriggerCalling(root, *satellite, next);
    return terminal ? std::optional<Goal>(GoTo(*terminal)) : std::nullopt;
  }
  std::optional<Goal> gem;
  float gemDistance = std::numeric_limits<float>::infinity();
  for (const engine::Collider* volume : root.GetComponentsInChildren<engine::Collider>()) {
    // A disabled volume is skipped even if its object still carries the Gem tag, so the soldier is
    // not sent to it.
    if (!volume->Enabled() || !volume->GetGameObject().CompareTag("Gem")) continue;
    const glm::vec2 place = Plan(volume->GetTransform().Position());
    if (glm::distance(at, place) < gemDistance) {
      gemDistance = glm::distance(at, place);
      gem = Goal{place, false};
    }
  }
  if (gem) return gem;
  // With no gem left to fetch, go to the trigger that completes the main objective, or failing
  // that to the collection site itself.
  if (const game::TriggerController* finish = TriggerCalling(root, *main, "CompleteObjective")) return GoTo(*finish);
  if (const auto* site = root.GetComponentInChildren<game::GemCollectionController>()) return GoTo(*site);
  return std::nullopt;
}

// Once open: the landing volume until the spaceship stands there, then aboard.
std::optional<MissionPlay::Goal> MissionPlay::ExitGoal(const game::MissionController& mission) {
  const game::ObjectiveController* exit = mission.ExitObjective();
  const auto* controller = exit ? exit->GetComponent<game::ExitController>() : nullptr;
  // A controller is found only through a non-null exit, so testing it first makes the IsActive
  // call valid.
  if (!controller || !exit->IsActive()) return std::nullopt;
  const engine::GameObject& root = exit->GetGameObject();
  const char* step = controller->HasLanded() ? "TriggerPlayerBoarding" : "TriggerSpaceshipLanding";
  const game::TriggerController* trigger = TriggerCalling(root, *controller, step);
  // Before the landing the landing trigger is wanted; if none makes that call, the boarding
  // trigger serves as the place to go.
  if (!trigger) trigger = TriggerCalling(root, *controller, "TriggerPlayerBoarding");
  return trigger ? std::optional<Goal>(GoTo(*trigger)) : std::nullopt;
}

}  // namespace sim
