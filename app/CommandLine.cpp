/*
 * Turns the program's arguments into a CommandLine by way of one table of flags. Each entry holds
 * a flag's name, its value's name, its help and a function that checks the value and stores it, so
 * the parser and the usage text both work from the same list. Parsing applies flags one by one in
 * the order given and then tests the combinations that exclude or require one another. Bad input
 * ends in a CommandLineError, so a CommandLine that is returned has passed all these checks.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <limits>
#include <string_view>

#include "app/ScreenshotMoment.h"
#include "engine/core/FromChars.h"
#include "engine/core/KeyNames.h"
#include "engine/services/HttpUrl.h"

namespace app {
namespace {

// apply checks the value and writes it to the CommandLine; for a flag without a value it is called
// with an empty string.
struct Flag {
  std::string_view name;
  std::string_view valueName;  // empty for a flag that takes no value
  std::string_view help;
  std::function<void(CommandLine&, const std::string& value)> apply;
};

// Throws, and being noreturn lets the parsers below use it as a guard, with the checked value used
// right after it.
[[noreturn]] void Expected(std::string_view flag, std::string_view what, const std::string& value) {
  throw CommandLineError(std::string(flag) + ": expected " + std::string(what) + ", got '" + value + "'");
}

// "cards, summary, wave-call, ... or objective-arrow"
std::string MomentList() {
  std::string list = "cards, summary";
  const auto moments = ScreenshotMomentNames();
  for (size_t i = 0; i < moments.size(); ++i) {
    list += (i + 1 < moments.size() ? ", " : " or ") + std::string(moments[i]);
  }
  return list;
}

// The whole text must be the number: with "12x" the parse stops at the x, short of the end, and is
// refused, as are empty text and a reported error.
template <class Number>
Number ParseNumber(std::string_view flag, std::string_view what, const std::string& text) {
  Number value{};
  const char* end = text.data() + text.size();
  auto [stop, error] = engine::FromChars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) Expected(flag, what, text);
  return value;
}

// Built on the first call and kept for the life of the program, so pointers to its entries stay
// valid. The order here is the order of the usage text.
const std::vector<Flag>& Flags() {
  static const std::vector<Flag> flags = {
      {"--help", "", "print this list and exit", [](CommandLine& c, const std::string&) { c.help = true; }},
      {"--headless", "", "run without a window at a fixed 1/60 s a frame",
       [](CommandLine& c, const std::string&) { c.headless = true; }},
      {"--frames", "N", "run N frames, then exit (headless default 600)",
       [](CommandLine& c, const std::string& v) { c.frames = ParseNumber<uint64_t>("--frames", "a whole number", v); }},
      {"--seed", "S", "seed the game's random numbers with S (default: a fresh seed)",
       [](CommandLine& c, const std::string& v) { c.seed = ParseNumber<uint64_t>("--seed", "a whole number", v); }},
      {"--data", "DIR", "read the designer data from DIR (default ./data)",
       [](CommandLine& c, const std::string& v) { c.dataDir = v; }},
      {"--save", "DIR", "keep the player's settings and events in DIR",
       [](CommandLine& c, const std::string& v) { c.saveDir = v; }},
      {"--pref", "KEY=VALUE", "set the integer setting KEY to VALUE before the run",
       [](CommandLine& c, const std::string& v) {
         // Splits at the first '=': CurrentLevel=3 gives the key CurrentLevel and the value 3. An
         // empty key is refused here, an empty value by ParseNumber.
         const size_t equals = v.find('=');
         if (equals == 0 || equals == std::string::npos) Expected("--pref", "KEY=VALUE", v);
         c.prefs.emplace_back(v.substr(0, equals),
                              ParseNumber<int32_t>("--pref", "a 32-bit whole number after '='", v.substr(equals + 1)));
       }},
      {"--autopilot", "", "let the autopilot play battles from the main menu, one JSON line each",
       [](CommandLine& c, const std::string&) { c.autopilot = true; }},
      {"--battles", "N", "with --autopilot: play N battles in a row (default 1)",
       [](CommandLine& c, const std::string& v) {
         c.battles = ParseNumber<uint64_t>("--battles", "a whole number", v);
         if (c.battles == 0) Expected("--battles", "at least 1", v);
       }},
      {"--stand-still", "", "with --autopilot: never move the soldier",
       [](CommandLine& c, const std::string&) { c.standStill = true; }},
      {"--focus", "NAME", "with --autopilot: take the cards of stratagem NAME (a template, such as SkillOrbitalStrike) and its raises first, the sentry last",
       [](CommandLine& c, const std::string& v) { c.focus = v; }},
      {"--stress", "N", "start the first battle with N extra enemies around the map, a few each frame",
       [](CommandLine& c, const std::string& v) {
         c.stressEnemies = ParseNumber<size_t>("--stress", "a whole number", v);
         if (c.stressEnemies > kMaxStressEnemies) Expected("--stress", "at most " + std::to_string(kMaxStressEnemies), v);
       }},
      {"--stress-frames", "N", "with --headless, --autopilot and --stress: measure N battle frames, the soldier and the base held up, then end the run (default 1800)",
       [](CommandLine& c, const std::string& v) {
         c.stressFrames = ParseNumber<uint64_t>("--stress-frames", "a whole number", v);
         // The field is optional, so leaving the flag out keeps the runner's own default and 0 can
         // be refused.
         if (*c.stressFrames == 0) Expected("--stress-frames", "at least 1", v);
       }},
      {"--stats", "", "print frame cost: once a second in a window (CPU time, draw calls, and at exit the sounds played); with --autopilot, the CPU time of logic plus physics at exit",
       [](CommandLine& c, const std::string&) { c.stats = true; }},
      {"--debug", "", "show the battle's debug buttons and the frames-per-second label",
       [](CommandLine& c, const std::string&) { c.debug = true; }},
      {"--fps", "N", "draw at most N frames a second in a window: 30 or 60 (default 60)",
       [](CommandLine& c, const std::string& v) {
         c.fps = ParseNumber<int32_t>("--fps", "30 or 60", v);
         if (*c.fps != 30 && *c.fps != 60) Expected("--fps", "30 or 60", v);
       }},
      {"--window", "WxH", "open the window W points wide and H high (default 540x960); a wider one than 9:16 shows the game between black bars",
       [](CommandLine& c, const std::string& v) {
         const size_t x = v.find('x');
         // Both sides of the x must hold text. 960x540 splits into 960 and 540; in 960x540x2 the
         // height part 540x2 fails to parse.
         if (x == std::string::npos || x == 0 || x + 1 == v.size()) Expected("--window", "WxH, such as 960x540", v);
         const auto width = ParseNumber<int32_t>("--window", "WxH, such as 960x540", v.substr(0, x));
         const auto height = ParseNumber<int32_t>("--window", "WxH, such as 960x540", v.substr(x + 1));
         if (width < 64 || height < 64 || width > 8192 || height > 8192) Expected("--window", "W and H from 64 to 8192", v);
         c.windowSize = {width, height};
       }},
      {"--screenshot", "FILE", "draw the frame after --frames N (default 1) offscreen into the PNG FILE, then exit",
       [](CommandLine& c, const std::string& v) { c.screenshot = v; }},
      {"--screenshot-on", "MOMENT",
       "with --autopilot and --screenshot: draw the frame where the autopilot reads a screen (cards, summary) "
       "or the first that shows a battle moment: the next wave to call with an arrow at the screen's edge "
       "(wave-call), a nest crumbling (nest-collapse), the satellite's first terminal linked (satellite), "
       "the soldier aboard the spaceship (exit), an objective's arrow at the edge (objective-arrow); "
       "--frames N then only bounds the run",
       [](CommandLine& c, const std::string& v) {
         // cards and summary are let through by name; for a moment that ScreenshotMoment does not
         // know, App compares the name with what the autopilot is about to tap.
         if (v != "cards" && v != "summary" && !ScreenshotMoment(v)) Expected("--screenshot-on", MomentList(), v);
         c.screenshotOn = v;
       }},
      {"--record", "FILE", "write the run's input log to FILE (default: replays/ in the save folder)",
       [](CommandLine& c, const std::string& v) { c.record = v; }},
      {"--resume", "", "go on at once with the battle the last run left unfinished (its log in the save folder)",
       [](CommandLine& c, const std::string&) { c.resume = true; }},
      {"--replay", "FILE", "play the input log FILE back, in a window or --headless, one JSON line per battle",
       [](CommandLine& c, const std::string& v) { c.replay = v; }},
      {"--replay-speed", "X", "with --replay in a window: X times real time (default 1)",
       [](CommandLine& c, const std::string& v) {
         c.replaySpeed = ParseNumber<double>("--replay-speed", "a number from 0.05 to 100", v);
         // Written as a negated range so that NaN, for which both comparisons are false, is
         // refused as well.
         if (!(c.replaySpeed >= 0.05 && c.replaySpeed <= 100)) Expected("--replay-speed", "a number from 0.05 to 100", v);
       }},
      {"--screenshot-at", "FRAME", "with --replay and --screenshot: draw frame FRAME of the replay",
       [](CommandLine& c, const std::string& v) {
         c.screenshotAt = ParseNumber<uint64_t>("--screenshot-at", "a frame number from 1", v);
         if (*c.screenshotAt == 0) Expected("--screenshot-at", "a frame number from 1", v);
       }},
      {"--press", "KEY@FRAME",
       "in a window or for --screenshot: press KEY (P, Escape, S, ...) in frame FRAME and let go in the next, "
       "to open a screen that only a key opens (the pause panel: P@2400); may be given again",
       [](CommandLine& c, const std::string& v) {
         const size_t at = v.find('@');
         const std::string_view name = std::string_view(v).substr(0, at);
         const auto& names = engine::EnumNames<engine::Key>::names;
         // The search skips the first name, so that one can't be pressed. The cast below turns a
         // position counted from the array's start into a Key, which needs the names in the order
         // of the enum's values.
         const auto* key = std::find(std::begin(names) + 1, std::end(names), name);
         // Must come before the frame is read: with no '@', at + 1 wraps round to 0 and the whole
         // text would be parsed as the frame.
         if (at == std::string::npos || key == std::end(names)) Expected("--press", "KEY@FRAME, such as P@2400", v);
         const auto frame = ParseNumber<uint64_t>("--press", "KEY@FRAME, such as P@2400", v.substr(at + 1));
         c.presses.emplace_back(frame, static_cast<engine::Key>(key - std::begin(names)));
       }},
      {"--report", "DIR", "play autopilot battles on every core and write DIR/report.json (see --seeds, --levels, --missions)",
       [](CommandLine& c, const std::string& v) { c.report = v; }},
      {"--seeds", "N", "with --report: N seeds for each level, with and without upgrades (default 12)",
       [](CommandLine& c, const std::string& v) {
         c.seeds = ParseNumber<uint64_t>("--seeds", "a whole number from 1", v);
         if (c.seeds == 0) Expected("--seeds", "a whole number from 1", v);
       }},
      {"--levels", "A-B", "with --report: the levels A to B (default 1-10)",
       [](CommandLine& c, const std::string& v) {
         const size_t dash = v.find('-');
         // Two ends are required, so one level is written 3-3. A leading minus leaves the first
         // part empty, which ParseNumber refuses.
         if (dash == std::string::npos) Expected("--levels", "A-B, such as 1-10", v);
         c.levels = {ParseNumber<int32_t>("--levels", "A-B, such as 1-10", v.substr(0, dash)),
                     ParseNumber<int32_t>("--levels", "A-B, such as 1-10", v.substr(dash + 1))};
         // The balance report counts levels up from first to second; a reversed range would plan
         // no battles.
         if (c.levels.first < 1 || c.levels.second < c.levels.first) Expected("--levels", "A-B with 1 <= A <= B", v);
       }},
      {"--missions", "WHICH", "with --report: first (each level's first mission, the default) or all (every mission of each level)",
       [](CommandLine& c, const std::string& v) {
         if (v != "first" && v != "all") Expected("--missions", "first or all", v);
         c.allMissions = v == "all";
       }},
      {"--web-address", "URL", "let web requests go to addresses under URL, http:// or https:// (default: none)",
       [](CommandLine& c, const std::string& v) {
         // Parsed just for the check; the text itself is stored. The exception is turned into a
         // CommandLineError so that callers meet a bad address like other bad flags.
         try {
           engine::HttpUrl::Parse(v);
         } catch (const std::invalid_argument& e) {
           throw CommandLineError(std::string("--web-address: ") + e.what());
         }
         c.webAddress = v;
       }},
  };
  return flags;
}

}  // namespace

// Accepts --flag VALUE and --flag=VALUE. A flag given twice is applied twice, so a later plain
// value replaces the earlier one while --pref and --press collect theirs. Checks on combinations
// wait until the loop is over, because the flags may come in whatever order.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine parsed;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const size_t equals = argument.find('=');
    // --seed=7 gives the name --seed; with no '=', equals is npos and substr takes the whole
    // argument.
    const std::string_view name = std::string_view(argument).substr(0, equals);
    const Flag* flag = nullptr;
    for (const Flag& candidate : Flags()) {
      if (candidate.name == name) flag = &candidate;
    }
    if (!flag) {
      throw CommandLineError(argument.starts_with("-") ? "unknown flag '" + argument + "' (see --help)"
                                                       : "unexpected argument '" + argument + "' (see --help)");
    }
    std::string value;
    if (flag->valueName.empty()) {
      // Caught here because --debug=0 would otherwise switch debug on.
      if (equals != std::string::npos) throw CommandLineError(std::string(name) + ": takes no value");
    } else if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("--")) {
      // The next argument is taken unless it starts with two dashes, so --save --debug reports a
      // missing value, while a single dash as in -5 goes through to the flag's own check. A value
      // that does start with -- can be given after '='.
      value = arguments[++i];
    } else {
      throw CommandLineError(std::string(name) + ": expected " + std::string(flag->valueName) + " after it");
    }
    flag->apply(parsed, value);
  }
  // An empty name stands for the flag not being given. Without the autopilot App sets no moment to
  // draw at.
  if (!parsed.screenshotOn.empty() && (!parsed.autopilot || !parsed.screenshot)) {
    throw CommandLineError("--screenshot-on: needs --autopilot and --screenshot");
  }
  if (parsed.screenshotAt && (!parsed.replay || !parsed.screenshot)) {
    throw CommandLineError("--screenshot-at: needs --replay and --screenshot");
  }
  // App::PressKeys runs from the window loop's hook, which headless runs and replays don't go
  // through.
  if (!parsed.presses.empty() && (parsed.headless || parsed.replay)) {
    throw CommandLineError("--press: only in a window or for --screenshot, and not with --replay");
  }
  if (parsed.replay && (parsed.autopilot || parsed.record || parsed.stressEnemies > 0)) {
    throw CommandLineError("--replay: plays a log as it stands; it takes no --autopilot, --record or --stress");
  }
  // App takes the seed, settings and screen size from the resumed log and does not call
  // RunLog::Start for such a run.
  if (parsed.resume && (parsed.replay || parsed.record || parsed.stressEnemies > 0)) {
    throw CommandLineError("--resume: goes on with the log in the save folder; it takes no --replay, --record or --stress");
  }
  if (parsed.stressFrames && (parsed.stressEnemies == 0 || !parsed.autopilot || !parsed.headless)) {
    throw CommandLineError("--stress-frames: counts the frames of a headless autopilot's stress run; it needs --headless, --autopilot and --stress");
  }
  // App starts no input log when there are stress enemies, so there would be nothing to write to
  // the file.
  if (parsed.record && parsed.stressEnemies > 0) {
    throw CommandLineError("--record: the creatures of --stress come from no input, so that run cannot be replayed");
  }
  return parsed;
}

std::string CommandLineUsage() {
  std::string usage = "usage: outpost [flags]\n";
  for (const Flag& flag : Flags()) {
    std::string left =
        "  " + std::string(flag.name) + (flag.valueName.empty() ? "" : " " + std::string(flag.valueName));
    // Pads the left part to a column of 26 and leaves at least two blanks before the help: "
    // --seed S" has 10 characters and gets 16 blanks, while one of 30 would become 32.
    left.resize(std::max<size_t>(left.size() + 2, 26), ' ');
    usage += left + std::string(flag.help) + "\n";
  }
  return usage;
}

}  // namespace app
