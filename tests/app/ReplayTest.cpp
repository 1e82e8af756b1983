/*
 * Runs the game as a child process to record a battle, then replays its input log whole and
 * damaged, comparing result lines, exit codes and messages. ReplayTest makes the recording in its
 * suite setup and gives each test a scratch folder; DamagedLogTest inherits both and spoils a
 * copy, leaving the recording intact. The remaining tests need no recording: they check that input
 * events survive encoding and decoding, and that the save folder keeps the logs of its latest
 * runs.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "RunProcess.h"
#include "app/InputLogFormat.h"

namespace {

std::filesystem::path MakeScratch() {
  // mkdtemp overwrites the six X's in place, so the pattern must be a writable string. The
  // returned pointer is into that same buffer and is copied into the path before the string goes
  // away.
  std::string pattern = (std::filesystem::temp_directory_path() / "outpost-replay-XXXXXX").string();
  return ::mkdtemp(pattern.data());
}

std::string ReadFile(const std::filesystem::path& file) {
  // Binary mode keeps the bytes exact, which matters when a log is cut or flipped at a byte
  // offset.
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  // Newlines are dropped and a final newline adds no empty line: "a\nb\n" and "a\nb" both give two
  // lines, and empty text gives none.
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// A result line without what the wall clock measured.
nlohmann::json Outcome(const std::string& line) {
  nlohmann::json outcome = nlohmann::json::parse(line);
  outcome.erase("wallSeconds");
  return outcome;
}

// One autopilot battle recorded once for the whole suite, and its result line.
class ReplayTest : public ::testing::Test {
 protected:
  // GoogleTest calls this once per suite, and DamagedLogTest is a suite of its own, so it records
  // again into the same statics after ReplayTest's teardown has removed the first folder. The
  // fixed seed and prefs keep the two recordings alike.
  static void SetUpTestSuite() {
    recording = MakeScratch();
    const ProcessResult run = RunProcess(OUTPOST_EXECUTABLE,
                                         {"--headless", "--autopilot", "--seed", "1", "--data", OUTPOST_DATA_DIR,
                                          "--save", (recording / "save").string(), "--pref", "IsTutorial=1",
                                          // the cinder crater's first mission: a battle of minutes
                                          "--pref", "CurrentLevel=3", "--record", (recording / "battle.log").string()},
                                         recording);
    recordedOut = run.out;
    recordedExit = run.exitCode;
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(recording); }

  void SetUp() override {
    // The exit code is checked here so that a failed recording fails each test with the game's
    // output, and the test body is skipped. It starts at -1, so a recording that never ran cannot
    // pass as good.
    ASSERT_EQ(recordedExit, 0) << recordedOut;
    scratch = MakeScratch();
  }
  void TearDown() override { std::filesystem::remove_all(scratch); }

  ProcessResult Replay(const std::filesystem::path& log) const {
    // No save folder is passed, which is what lets the first test check that a replay leaves none
    // behind in scratch.
    return RunProcess(OUTPOST_EXECUTABLE, {"--headless", "--replay", log.string(), "--data", OUTPOST_DATA_DIR}, scratch);
  }

  static inline std::filesystem::path recording;
  static inline std::string recordedOut;
  static inline int recordedExit = -1;
  std::filesystem::path scratch;
};

TEST_F(ReplayTest, AnAutopilotBattleReplaysToTheSameResultLineAndHash) {
  const ProcessResult replay = Replay(recording / "battle.log");
  ASSERT_EQ(replay.exitCode, 0) << replay.err;
  EXPECT_EQ(replay.err, "");
  const std::vector<std::string> lines = SplitLines(replay.out);
  // A full replay prints two lines, the battle's result and then the replay's own summary. A
  // replay that stops before the battle ends prints the summary alone, as the damaged prefixes
  // below show.
  ASSERT_EQ(lines.size(), 2u) << replay.out;
  EXPECT_EQ(Outcome(lines[0]), Outcome(SplitLines(recordedOut).at(0)));
  const nlohmann::json end = nlohmann::json::parse(lines[1]);
  EXPECT_GT(end["stateChecks"].get<int>(), 100) << "a hash every second of a battle of minutes";
  EXPECT_FALSE(std::filesystem::exists(scratch / "save")) << "a replay keeps its settings in memory";
}

// How a log is damaged, what the replay must say in its one line, and how it ends.
struct Damage {
  const char* name;
  std::function<std::string(const std::string& log)> damage;
  // 0 when the replay stops at damage further into the log, 1 when it runs but its state departs
  // from the recorded one, 2 when the log is refused before any frame.
  int exitCode;
  // Only a part of the message, searched for in stderr, so the frame number or path around it may
  // vary.
  const char* says;
  bool playsAPrefix;  // replays the frames before the damage, never a wrong result
};
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

// The log's lines, `change` applied to the first line starting with `kind`
// after `skip` of them, its check made anew: a log that is well formed but not
// what was played.
std::string Rewritten(const std::string& log, const std::string& kind, size_t skip,
                      const std::function<std::string(std::string)>& change) {
  std::string out;
  size_t seen = 0;
  for (const std::string& line : SplitLines(log)) {
    // The count goes up only on lines of the right kind, because && stops before seen++ on the
    // others. With skip 1 the first match sees 0 and passes through, the second sees 1 and is
    // changed, and later ones see 2 or more.
    if (line.starts_with(kind) && seen++ == skip) {
      // The last nine characters are the check and the space before it. Framed adds a new check
      // and the newline, so none is appended here as it is in the other branch.
      out += app::InputLogFormat::Framed(change(line.substr(0, line.size() - 9)));
    } else {
      out += line + "\n";
    }
  }
  return out;
}

class DamagedLogTest : public ReplayTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedLogTest, IsToldInOneLineAndNeverReplaysIntoAWrongState) {
  const std::string whole = ReadFile(recording / "battle.log");
  WriteFile(scratch / "damaged.log", GetParam().damage(whole));
  const ProcessResult replay = Replay(scratch / "damaged.log");
  EXPECT_EQ(replay.exitCode, GetParam().exitCode) << replay.err;
  // Counting newlines holds the game to exactly one line on stderr, so any extra warning fails the
  // test too.
  EXPECT_EQ(std::count(replay.err.begin(), replay.err.end(), '\n'), 1) << replay.err;
  EXPECT_NE(replay.err.find(GetParam().says), std::string::npos) << replay.err;
  const std::vector<std::string> lines = SplitLines(replay.out);
  if (!GetParam().playsAPrefix) {
    // A refused log must print nothing on stdout. A replay that went another way did run, so with
    // exit code 1 output is allowed.
    EXPECT_TRUE(lines.empty() || GetParam().exitCode == 1) << replay.out;
    return;
  }
  // The one line is the summary. A second would mean the battle reached its result, and the case
  // would no longer test a prefix.
  ASSERT_EQ(lines.size(), 1u) << "the battle did not end within the prefix: " << replay.out;
  const nlohmann::json end = nlohmann::json::parse(lines[0]);
  EXPECT_GT(end["replayedFrames"].get<int>(), 0);
  EXPECT_GT(end["stateChecks"].get<int>(), 0) << "the prefix was checked as it went";
}

// Both cuts depend on the log's length. For 9000 bytes the first keeps 4503, and the second keeps
// everything up to and including the first newline at or after byte 3000. The names become test
// names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedLogTest,
    ::testing::Values(
        Damage{"CutInTheMiddleOfALine", [](const std::string& log) { return log.substr(0, log.size() / 2 + 3); }, 0,
               "cut short after frame", true},
        Damage{"CutAtTheEndOfALine",
               [](const std::string& log) { return log.substr(0, log.find('\n', log.size() / 3) + 1); }, 0,
               "cut short after frame", true},
        Damage{"AByteFlippedInTheInput",
               [](const std::string& log) {
                 std::string damaged = log;
                 const size_t input = damaged.find("\ni ", damaged.size() / 3);
                 // The match starts at the newline, so +5 is the third character after "i ".
                 // Flipping one bit there leaves the line's old check in place, and the two no
                 // longer agree.
                 damaged[input + 5] ^= 0x10;
                 return damaged;
               },
               0, "is damaged", true},
        Damage{"AByteFlippedInTheHeader",
               [](const std::string& log) {
                 std::string damaged = log;
                 damaged[20] ^= 0x01;
                 return damaged;
               },
               2, "first line is cut or damaged", false},
        Damage{"OtherDataVersion",
               [](const std::string& log) {
                 return Rewritten(log, "outpost-input", 0, [](std::string header) {
                   // The 8 is the length of "data":" with its quotes, so the index lands on the
                   // value's first character.
                   const size_t data = header.find("\"data\":\"") + 8;
                   // Swapping to '1' only when it is '0' makes the value differ whatever it was.
                   // As the line is framed anew, its check holds and the data version alone is
                   // refused.
                   header[data] = header[data] == '0' ? '1' : '0';
                   return header;
                 });
               },
               2, "recorded with other data", false},
        Damage{"AMovedTouchWithAGoodCheck",
               [](const std::string& log) {
                 // The main menu's battle button, tapped in a corner instead.
                 return Rewritten(log, "i ", 1, [](const std::string& input) {
                   // The search starts after "i ", so the line keeps its first field and loses its
                   // events. Pointer 1 goes down and up at (10, 1900) in their place, and only the
                   // recorded state can show the difference.
                   return input.substr(0, input.find(' ', 2)) + " d1,10,1900 u1,10,1900";
                 });
               },
               1, "has gone another way", false},
        Damage{"NotALog", [](const std::string&) { return std::string("hello\n"); }, 2, "nothing replayed", false},
        Damage{"Empty", [](const std::string&) { return std::string(); }, 2, "it is empty", false}),
    [](const auto& damage) { return std::string(damage.param.name); });

// The save folder keeps the newest logs only, each a replay of its run.
// Every kind of input a frame can hold comes back from its words as it went in.
TEST(InputLogFormatTest, EveryKindOfEventComesBackAsItWent) {
  // The fractions used are exact in binary, so positions and scroll can be compared for equality
  // without a tolerance.
  std::vector<engine::InputEvent> events(5);
  events[0] = {engine::InputEventType::PointerDown, 2, {10.5f, 20}, engine::Key::None};
  events[1] = {engine::InputEventType::PointerMove, 2, {11, 21.25f}, engine::Key::None};
  events[2] = {engine::InputEventType::PointerUp, 2, {12, 22}, engine::Key::None};
  events[3] = {engine::InputEventType::KeyDown, 0, {0, 0}, engine::Key::Num3};
  events[4] = {engine::InputEventType::Scroll, 0, {300, 400.5f}, engine::Key::None};
  events[4].scroll = -2.5f;
  const std::string words = app::InputLogFormat::EncodeEvents(events);
  const auto decoded = app::InputLogFormat::DecodeEvents(words);
  ASSERT_TRUE(decoded) << words;
  ASSERT_EQ(decoded->size(), events.size()) << words;
  for (size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ((*decoded)[i].type, events[i].type);
    EXPECT_EQ((*decoded)[i].pointerId, events[i].pointerId);
    EXPECT_EQ((*decoded)[i].position, events[i].position);
    EXPECT_EQ((*decoded)[i].key, events[i].key);
    EXPECT_EQ((*decoded)[i].scroll, events[i].scroll);
  }
  // A scroll word needs a third number after its position, so one with two is refused as a whole.
  EXPECT_FALSE(app::InputLogFormat::DecodeEvents("s300,400")) << "a wheel without its notches";
}

TEST(RunLogTest, EveryRunLeavesALogInTheSaveFolderAndTheNewestFiveStay) {
  const std::filesystem::path scratch = MakeScratch();
  const std::string data = std::filesystem::path(__FILE__).parent_path() / "fixtures" / "minimal";
  // Seven runs share one save folder. Numbering goes on after old logs are deleted, so runs 1 and
  // 2 are gone and 3 to 7 remain.
  for (int run = 0; run < 7; ++run) {
    const ProcessResult ran = RunProcess(
        OUTPOST_EXECUTABLE, {"--headless", "--frames", "70", "--data", data, "--save", (scratch / "save").string()},
        scratch);
    ASSERT_EQ(ran.exitCode, 0) << ran.err;
  }
  std::vector<std::string> logs;
  for (const auto& entry : std::filesystem::directory_iterator(scratch / "save" / "replays")) {
    logs.push_back(entry.path().filename().string());
  }
  // Directory order is unspecified. The zero-padded numbers make name order the run order, which
  // also puts the newest log last for the replay below.
  std::sort(logs.begin(), logs.end());
  EXPECT_EQ(logs, (std::vector<std::string>{"run-000003.log", "run-000004.log", "run-000005.log", "run-000006.log",
                                            "run-000007.log"}));
  const ProcessResult replay = RunProcess(
      OUTPOST_EXECUTABLE, {"--headless", "--replay", (scratch / "save" / "replays" / logs.back()).string(), "--data", data},
      scratch);
  EXPECT_EQ(replay.exitCode, 0) << replay.err;
  // Parsing all of stdout as one JSON value also requires that the summary is the only thing
  // printed.
  EXPECT_EQ(nlohmann::json::parse(replay.out)["replayedFrames"], 70);
  std::filesystem::remove_all(scratch);
}

// Every kind of input the game takes survives the log word for word: the
// pause keys and a lost focus (which pauses a battle) as well as touches.
TEST(InputLogFormatTest, EveryKindOfEventReadsBackAsWritten) {
  using engine::InputEventType;
  const std::vector<engine::InputEvent> events = {{InputEventType::PointerDown, 1, {540, 880.25f}, engine::Key::None},
                                                  {InputEventType::PointerMove, 1, {541, 870}, engine::Key::None},
                                                  {InputEventType::PointerUp, 1, {541, 870}, engine::Key::None},
                                                  {InputEventType::KeyDown, 0, {}, engine::Key::P},
                                                  {InputEventType::KeyUp, 0, {}, engine::Key::M},
                                                  {InputEventType::FocusLost, 0, {}, engine::Key::None}};
  const std::string words = app::InputLogFormat::EncodeEvents(events);
  // A lost focus is the bare letter f, with a space dividing it from the word before.
  EXPECT_EQ(words.substr(words.size() - 2), " f");
  const auto decoded = app::InputLogFormat::DecodeEvents(words);
  ASSERT_TRUE(decoded) << words;
  ASSERT_EQ(decoded->size(), events.size());
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ((*decoded)[i].type, events[i].type) << i;
    EXPECT_EQ((*decoded)[i].key, events[i].key) << i;
    EXPECT_EQ((*decoded)[i].pointerId, events[i].pointerId) << i;
    EXPECT_EQ((*decoded)[i].position, events[i].position) << i;
  }
  // One above the highest key, so the decoder has to check the range and not just that a number
  // follows the plus sign.
  const std::string pastLastKey = "+" + std::to_string(static_cast<int32_t>(engine::kLastKey) + 1);
  // Nothing may follow the f of a lost focus, be it a digit or a letter.
  for (const std::string& bad : {std::string("f1"), pastLastKey, std::string("fx")}) {
    EXPECT_FALSE(app::InputLogFormat::DecodeEvents(bad)) << bad;
  }
}

}  // namespace
