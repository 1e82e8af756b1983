#include <iostream>

#include "app/App.h"
#include "app/BalanceReport.h"
#include "app/CommandLine.h"

// Exit codes: 0 a finished run, 1 a failure during the run, 2 a command
// line, data folder or save folder that cannot be used.
int main(int argc, char** argv) {
  app::CommandLine options;
  try {
    options = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const app::CommandLineError& e) {
    std::cerr << "outpost: " << e.what() << '\n';
    return 2;
  }
  if (options.help) {
    std::cout << app::CommandLineUsage();
    return 0;
  }
  try {
    if (options.report) return app::RunBalanceReport(options, std::cout);
#ifdef __EMSCRIPTEN__
    // The browser calls the frame loop after main has returned: the game outlives this frame.
    app::App& game = *new app::App(options);
    game.Run(std::cout);
#else
    // A run that goes on with an unfinished battle, or gives one up, starts the game again.
    for (;;) {
      app::App game(options);
      const app::RunEnd end = game.Run(std::cout);
      if (end == app::RunEnd::kDone) break;
      options.resume = end == app::RunEnd::kResumeBattle;
    }
#endif
  } catch (const app::StartupError& e) {
    std::cerr << "outpost: " << e.what() << '\n';
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "outpost: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
