/*
 * Checks the command line parser without starting the game: arguments go in as a list of strings,
 * and either a filled CommandLine or a CommandLineError comes out. Good input is compared field by
 * field, bad input by a piece of the error's text, and the usage text by the flags it has to
 * mention.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using app::CommandLine;
using app::CommandLineError;
using app::ParseCommandLine;

namespace {

// Both spellings are covered, "--flag value" and "--flag=value", as well as flags that may be
// repeated.
TEST(CommandLineTest, GoodFlagsFillTheirFields) {
  EXPECT_FALSE(ParseCommandLine({}).headless);
  // Unset differs from zero here: without the flag the field is empty, while "--frames 0" further
  // down sets it to 0.
  EXPECT_FALSE(ParseCommandLine({}).frames) << "the loop picks its own default";

  // The seed is the largest 64-bit value. "--pref=IsTutorial=-1" has two equals signs: the first
  // ends the flag, the second splits key from value, and the minus sign belongs to the number.
  const CommandLine full = ParseCommandLine({"--headless", "--frames", "120", "--seed=18446744073709551615", "--data",
                                             "/tmp/data", "--save=/tmp/save", "--pref", "CurrentMoney=250",
                                             "--pref=IsTutorial=-1", "--web-address", "http://127.0.0.1:8080/api"});
  EXPECT_TRUE(full.headless);
  EXPECT_EQ(full.frames, 120u);
  EXPECT_EQ(full.seed, UINT64_MAX);
  EXPECT_EQ(full.dataDir, "/tmp/data");
  EXPECT_EQ(full.saveDir, "/tmp/save");
  // Repeated --pref flags add up in the order given, whereas a repeated --frames replaces the
  // earlier value.
  EXPECT_EQ(full.prefs, (std::vector<std::pair<std::string, int32_t>>{{"CurrentMoney", 250}, {"IsTutorial", -1}}));
  EXPECT_EQ(full.webAddress, "http://127.0.0.1:8080/api");
  EXPECT_EQ(ParseCommandLine({"--frames", "0"}).frames, 0u) << "zero frames: load the data and stop";
  EXPECT_EQ(ParseCommandLine({"--frames", "5", "--frames", "7"}).frames, 7u) << "the last one counts";
  EXPECT_TRUE(ParseCommandLine({"--help"}).help);
  // Presses add up in order too; "P@2400" becomes the pair of frame 2400 and key P.
  EXPECT_EQ(ParseCommandLine({"--press", "P@2400", "--press=Escape@2500"}).presses,
            (std::vector<std::pair<uint64_t, engine::Key>>{{2400, engine::Key::P}, {2500, engine::Key::Escape}}));
}

// The expected text may be just a part of the message, so a row can stop before wording it does
// not care about.
TEST(CommandLineTest, BadFlagsSayWhatWasExpected) {
  // Neighbouring rows tell similar errors apart. For --stress, 18446744073709551615 still fits 64
  // bits and so fails on the limit of 10000, while the --seed value 99999999999999999999 does not
  // fit and fails as a number. 3000000000 is refused because a 32-bit signed value ends at
  // 2147483647. The three --stress-frames rows with 600 each leave out one of --stress,
  // --autopilot and --headless, so all three are shown to be needed.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--fullscreen"}, "unknown flag '--fullscreen'"},
      {{"-h"}, "unknown flag '-h'"},
      {{"battle"}, "unexpected argument 'battle'"},
      {{"--frames"}, "--frames: expected N after it"},
      {{"--data", "--headless"}, "--data: expected DIR after it"},
      {{"--frames", "ten"}, "--frames: expected a whole number, got 'ten'"},
      {{"--frames", "-5"}, "--frames: expected a whole number, got '-5'"},
      {{"--frames", "12x"}, "--frames: expected a whole number, got '12x'"},
      {{"--frames="}, "--frames: expected a whole number, got ''"},
      {{"--seed", "99999999999999999999"}, "--seed: expected a whole number"},
      {{"--headless=yes"}, "--headless: takes no value"},
      {{"--stress", "18446744073709551615"}, "--stress: expected at most 10000, got '18446744073709551615'"},
      {{"--stress", "10001"}, "--stress: expected at most 10000, got '10001'"},
      {{"--stress", "500", "--stress-frames", "0"}, "--stress-frames: expected at least 1, got '0'"},
      {{"--headless", "--autopilot", "--stress-frames", "600"}, "--stress-frames: counts the frames of a headless autopilot's stress run"},
      {{"--headless", "--stress", "500", "--stress-frames", "600"}, "--stress-frames: counts the frames of a headless"},
      {{"--autopilot", "--stress", "500", "--stress-frames", "600"}, "--stress-frames: counts the frames of a headless"},
      {{"--pref", "CurrentMoney"}, "--pref: expected KEY=VALUE, got 'CurrentMoney'"},
      {{"--pref", "=5"}, "--pref: expected KEY=VALUE"},
      {{"--pref", "CurrentMoney=lots"}, "--pref: expected a 32-bit whole number after '=', got 'lots'"},
      {{"--pref", "CurrentMoney=3000000000"}, "--pref: expected a 32-bit whole number"},
      {{"--web-address", "ftp://example.org"}, "--web-address: web address 'ftp://example.org'"},
      {{"--autopilot", "--screenshot", "x.png", "--screenshot-on", "menu"}, "--screenshot-on: expected cards, summary, wave-call, nest-collapse, satellite, exit or objective-arrow"},
      {{"--autopilot", "--screenshot-on", "cards"}, "--screenshot-on: needs --autopilot and --screenshot"},
      {{"--replay", "a.log", "--replay-speed", "0"}, "--replay-speed: expected a number from 0.05 to 100, got '0'"},
      {{"--replay", "a.log", "--replay-speed", "fast"}, "--replay-speed: expected a number"},
      {{"--screenshot-at", "120", "--screenshot", "x.png"}, "--screenshot-at: needs --replay and --screenshot"},
      {{"--replay", "a.log", "--screenshot-at", "0", "--screenshot", "x.png"}, "--screenshot-at: expected a frame number"},
      {{"--replay", "a.log", "--autopilot"}, "--replay: plays a log as it stands"},
      {{"--record", "a.log", "--stress", "500"}, "--record: the creatures of --stress come from no input"},
      {{"--report", "out", "--levels", "3"}, "--levels: expected A-B, such as 1-10, got '3'"},
      {{"--window", "960"}, "--window: expected WxH, such as 960x540, got '960'"},
      {{"--window", "960x"}, "--window: expected WxH, such as 960x540, got '960x'"},
      {{"--window", "20x540"}, "--window: expected W and H from 64 to 8192, got '20x540'"},
      {{"--report", "out", "--levels", "5-2"}, "--levels: expected A-B with 1 <= A <= B"},
      {{"--report", "out", "--seeds", "0"}, "--seeds: expected a whole number from 1"},
      {{"--report", "out", "--missions", "2"}, "--missions: expected first or all, got '2'"},
      {{"--press", "Q@10"}, "--press: expected KEY@FRAME, such as P@2400, got 'Q@10'"},
      {{"--press", "None@10"}, "--press: expected KEY@FRAME"},
      {{"--press", "P"}, "--press: expected KEY@FRAME"},
      {{"--press", "P@soon"}, "--press: expected KEY@FRAME"},
      {{"--headless", "--press", "P@10"}, "--press: only in a window or for --screenshot"},
  };
  for (const auto& [arguments, expected] : cases) {
    SCOPED_TRACE(arguments.front());
    try {
      ParseCommandLine(arguments);
      // Reached only when nothing was thrown. ADD_FAILURE records the row and lets the loop go on,
      // so one accepted row does not hide the others.
      ADD_FAILURE() << "accepted";
    } catch (const CommandLineError& e) {
      // On a mismatch the whole message is printed, which tells apart rows that begin with the
      // same flag.
      EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
    }
  }
}

// The list is kept by hand: a flag is checked here only once it is named below.
TEST(CommandLineTest, UsageListsEveryFlag) {
  const std::string usage = app::CommandLineUsage();
  // Placeholders are part of the search, so "--replay FILE" cannot be satisfied by the line for
  // "--replay-speed X".
  for (const char* flag : {"--headless", "--frames N", "--seed S", "--data DIR", "--save DIR", "--pref KEY=VALUE",
                           "--record FILE", "--replay FILE", "--replay-speed X", "--screenshot-at FRAME", "--report DIR",
                           "--seeds N", "--levels A-B", "--missions WHICH", "--press KEY@FRAME"}) {
    EXPECT_NE(usage.find(flag), std::string::npos) << flag;
  }
}

}  // namespace
