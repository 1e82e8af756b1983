#include "app/AutopilotRun.h"

#include <cstdio>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "sim/BattleRunner.h"

namespace app {
namespace {

const char* ResultName(const sim::BattleResult& result) {
  if (!result.finished) return "timeout";
  return result.win ? "win" : "loss";
}

// {"Sentry":3,"AcidPool":1}, in the order taken.
nlohmann::ordered_json StratagemLevels(const sim::BattleResult& battle) {
  nlohmann::ordered_json levels = nlohmann::ordered_json::object();
  for (const auto& [name, level] : battle.stratagems) levels[name] = level;
  return levels;
}

// Sixteen hex digits: JSON numbers lose the low bits of a 64-bit value.
std::string Hex(uint64_t value) {
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(value));
  return digits;
}

}  // namespace

void RunAutopilot(engine::World& world, const CommandLine& options, uint64_t seed, std::ostream& report) {
  sim::BattleRunner::Options run;
  run.battles = options.battles;
  run.stressEnemies = options.stressEnemies;
  run.seed = seed;
  run.autopilot.standStill = options.standStill;
  sim::BattleRunner runner(world, run);
  runner.Run([&report](const sim::BattleResult& battle) {
    report << nlohmann::ordered_json{{"result", ResultName(battle)},
                                     {"level", battle.level},
                                     {"wavesReached", battle.wavesReached},
                                     {"kills", battle.kills},
                                     {"money", battle.money},
                                     {"savedMoney", battle.savedMoney},
                                     {"stratagems", StratagemLevels(battle)},
                                     {"outcomeHash", Hex(battle.outcomeHash)},
                                     {"gameSeconds", battle.gameSeconds},
                                     {"wallSeconds", battle.wallSeconds}}
                  .dump()
           << std::endl;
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
