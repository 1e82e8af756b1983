#include "app/AutopilotRun.h"

#include <ostream>

#include <nlohmann/json.hpp>

#include "app/ResultLine.h"
#include "sim/BattleRunner.h"

namespace app {

void RunAutopilot(engine::World& world, const CommandLine& options, uint64_t seed, std::ostream& report) {
  sim::BattleRunner::Options run;
  run.battles = options.battles;
  run.stressEnemies = options.stressEnemies;
  run.seed = seed;
  run.autopilot.standStill = options.standStill;
  run.autopilot.focus = options.focus;
  sim::BattleRunner runner(world, run);
  runner.Run([&report](const sim::BattleResult& battle) {
    report << ResultLine(battle).dump() << std::endl;
  });
  if (options.stats) {
    const sim::FrameCost& cost = runner.Cost();
    report << nlohmann::ordered_json{{"frames", cost.Frames()},
                                     {"meanFrameMs", cost.MeanMs()},
                                     {"worstFrameMs", cost.WorstMs()},
                                     {"timesRealTime", cost.TimesRealTime()}}
                  .dump()
           << '\n';
  }
}

}  // namespace app
