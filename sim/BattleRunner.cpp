#include "sim/BattleRunner.h"

#include <stdexcept>
#include <string>

#include "engine/services/SceneManager.h"

namespace sim {

BattleRunner::BattleRunner(engine::World& world, Options options)
    : world_(world),
      options_(options),
      autopilot_(world, options.autopilot),
      stress_(world, options.stressEnemies, options.seed),
      watch_(options.maxBattleSeconds) {}

void BattleRunner::Run(const std::function<void(const BattleResult&)>& onBattle) {
  uint64_t played = 0;
  uint64_t framesOutside = 0;
  while (played < options_.battles) {
    if (!options_.holdAutopilot || !options_.holdAutopilot()) autopilot_.BeforeFrame();
    if (options_.beforeFrame) options_.beforeFrame();
    TimedFrame();
    if (options_.afterFrame) options_.afterFrame();
    const BattleWatch::Seen seen = watch_.AfterFrame(world_);
    if (seen.ended) {
      onBattle(*seen.ended);
      ++played;
      if (!seen.ended->finished) return;
    }
    if (options_.stressEnemies > 0 && watch_.InBattle() && cost_.Frames() >= options_.stressFrames) {
      onBattle(watch_.Cut(world_));
      return;
    }
    if (watch_.InBattle() || seen.ended) {
      framesOutside = 0;
    } else if (++framesOutside > options_.maxFramesBetweenBattles) {
      throw std::runtime_error("the autopilot reached no battle within " +
                               std::to_string(options_.maxFramesBetweenBattles) + " frames; it is stuck in the scene \"" +
                               engine::SceneManager::ActiveSceneName() + "\"");
    }
  }
}

void BattleRunner::TimedFrame() {
  const double start = FrameCost::ThreadSeconds();
  stress_.BeforeFrame();
  world_.Frame();
  // Only battle frames count: the menus would water the figure down. A frame
  // that builds a scene is a load, not a battle frame: the exit's reload of
  // the battle scene counts for neither battle, as the first load of a battle
  // from the main menu never did.
  if (watch_.InBattle() && !watch_.SceneBuilt()) cost_.Add(FrameCost::ThreadSeconds() - start);
}

}  // namespace sim
