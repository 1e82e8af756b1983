#include "app/ScreenshotMoment.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/enemies/Cave.h"
#include "game/missions/ExitController.h"
#include "game/missions/LevelController.h"
#include "game/missions/LevelManager.h"
#include "game/missions/MissionController.h"
#include "game/missions/ObjectiveController.h"
#include "game/missions/SateliteProtectionController.h"
#include "game/ui/GameUI.h"
#include "game/ui/NavigationArrowController.h"
#include "game/ui/NavigationPanelController.h"

namespace app {
namespace {

constexpr std::array<std::string_view, 5> kNames{"wave-call", "nest-collapse", "satellite", "exit", "objective-arrow"};

// The battle HUD at its fullest: the next wave may be called, and an
// incoming group's arrow stands at the screen's edge, fully shown.
bool ArrowShown(bool objective) {
  const game::GameUI* hud = game::GameUI::Instance();
  const game::NavigationPanelController* panel = hud ? hud->NavigationPanelController() : nullptr;
  if (!panel) return false;
  for (const auto& arrow : panel->Arrows()) {
    if (!arrow || static_cast<bool>(arrow->Objective) != objective) continue;
    const engine::Image* look = arrow->GetComponent<engine::Image>();
    if (look && look->Alpha() >= 1) return true;
  }
  return false;
}

bool WaveCallWithArrowShown() {
  const engine::GameObject* call = engine::World::Current().Find("HUD/CallWaveEarly/Button");
  return call && call->ActiveInHierarchy() && ArrowShown(false);
}

// Whether a set piece of the running mission (its main objective, a nest
// or its exit) of the kind `Piece` passes `test`.
template <class Piece, class Test>
bool AnyMissionPiece(Test&& test) {
  const game::LevelManager* levels = game::LevelManager::Instance();
  const game::LevelController* level = levels ? levels->CurrentLevel() : nullptr;
  const game::MissionController* mission = level ? level->CurrentMission() : nullptr;
  if (!mission) return false;
  const auto matches = [&](const game::ObjectiveController* objective) {
    const Piece* piece = objective ? objective->GetComponent<Piece>() : nullptr;
    return piece && test(*piece);
  };
  if (matches(mission->MainObjective()) || matches(mission->ExitObjective())) return true;
  return std::any_of(mission->SecondaryObjectives().begin(), mission->SecondaryObjectives().end(),
                     [&](const auto& nest) { return matches(nest.Get()); });
}

// True `framesAfter` frames after `met` first holds, and from then on.
std::function<bool()> After(std::function<bool()> met, uint64_t framesAfter) {
  auto since = std::make_shared<std::optional<uint64_t>>();
  return [met = std::move(met), framesAfter, since] {
    if (!*since && met()) *since = engine::Time::FrameCount();
    return *since && engine::Time::FrameCount() >= **since + framesAfter;
  };
}

}  // namespace

std::span<const std::string_view> ScreenshotMomentNames() { return kNames; }

std::function<bool()> ScreenshotMoment(std::string_view name) {
  if (name == "wave-call") return WaveCallWithArrowShown;
  // The nest crumbling, its burst of creatures coming out.
  if (name == "nest-collapse") {
    return After([] { return AnyMissionPiece<game::Cave>([](const game::Cave& nest) {
                   return nest.State() == game::CaveState::Destroyed;
                 }); },
                 30);
  }
  // The first side terminal linked: the satellite turns, its group comes.
  if (name == "satellite") {
    return After([] { return AnyMissionPiece<game::SateliteProtectionController>(
                          [](const game::SateliteProtectionController& satellite) { return satellite.Stage() >= 1; }); },
                 45);
  }
  // The soldier aboard the spaceship on its pad, just before it lifts off.
  if (name == "exit") {
    return After([] { return AnyMissionPiece<game::ExitController>(
                          [](const game::ExitController& exit) { return exit.HasBoarded(); }); },
                 5);
  }
  if (name == "objective-arrow") return [] { return ArrowShown(true); };
  return {};
}

}  // namespace app
