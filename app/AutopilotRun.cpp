/*
 * Copies the command line into the options of a battle runner, runs it, and turns each battle it
 * reports into a line of JSON. Given a battle to resume, two frame hooks feed the log in before
 * the runner carries on alone.
 */
#include "app/AutopilotRun.h"

#include <iostream>

#include <nlohmann/json.hpp>

#include "app/ResultLine.h"
#include "app/Resume.h"
#include "sim/BattleRunner.h"

namespace app {

void RunAutopilot(engine::World& world, const CommandLine& options, uint64_t seed, std::ostream& report,
                  Resume* resume) {
  sim::BattleRunner::Options run;
  run.battles = options.battles;
  run.stressEnemies = options.stressEnemies;
  if (options.stressFrames) run.stressFrames = *options.stressFrames;
  run.seed = seed;
  run.autopilot.standStill = options.standStill;
  run.autopilot.focus = options.focus;
  // Remembers what Replaying() said before the frame, since the answer can change by the time the
  // frame is over, and the log's last frame still needs AfterFrame() and the hand-over.
  bool replayedFrame = false;
  if (resume) {
    run.beforeFrame = [resume, &replayedFrame] {
      replayedFrame = resume->Replaying();
      if (replayedFrame) resume->BeforeFrame(true);
    };
    run.afterFrame = [resume, &replayedFrame] {
      if (!replayedFrame) return;
      resume->AfterFrame();
      if (!resume->Replaying()) resume->HandOver(false, std::cerr);
    };
  }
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
