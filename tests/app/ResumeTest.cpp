#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include <nlohmann/json.hpp>

#include "RunProcess.h"
#include "app/InputLogFormat.h"
#include "support/KillAtRename.h"
#include "support/TempFolder.h"

namespace {

using Json = nlohmann::json;

// Consent given, the guided battle done: the battle's end is the run's one save.
const Json kSave = {{"AnalyticsConsent", 1}, {"IsTutorial", 1}, {"CurrentMoney", 1000}};

std::vector<std::string> GameArguments(const std::filesystem::path& save, bool resume) {
  std::vector<std::string> arguments = {"--headless", "--autopilot", "--battles", "1",  "--seed", "7",
                                        "--data",     OUTPOST_DATA_DIR, "--save", save.string()};
  if (resume) arguments.push_back("--resume");
  return arguments;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// The battle's result line without what the wall clock measured.
Json Outcome(const std::string& out) {
  for (const std::string& line : Lines(out)) {
    Json json = Json::parse(line, nullptr, false);
    if (json.is_object() && json.contains("result")) {
      json.erase("wallSeconds");
      return json;
    }
  }
  return nullptr;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::filesystem::path FirstLog(const std::filesystem::path& save) { return save / "replays" / "run-000001.log"; }

// Whether the log already holds the state hash of `frame`.
bool LogHasReached(const std::filesystem::path& log, uint64_t frame) {
  return ReadFile(log).find("\ns " + std::to_string(frame) + " ") != std::string::npos;
}

// Where a battle is killed: after a frame of play, or at its end's save,
// just before that reaches the disk or just after.
enum class At { kFrame, kTheEndsSaveBeforeItLands, kTheEndsSaveAfterItLanded };

struct Kill {
  const char* name;
  At at;
  double fractionOfTheBattle = 0;  // of its frames, with At::kFrame
  // The resume itself killed at its first save, before it lands or after.
  std::optional<KillMoment> resumeKilledAtSave;
};

void PrintTo(const Kill& kill, std::ostream* out) { *out << kill.name; }

// One battle played through unkilled, for the whole suite.
class ResumeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    unkilled = new TempFolder;
    StartFrom(unkilled->Path());
    const ProcessResult run = RunProcess(OUTPOST_EXECUTABLE, GameArguments(unkilled->Path(), false), unkilled->Path());
    unkilledOutcome = Outcome(run.out);
    for (const std::string& line : Lines(ReadFile(FirstLog(unkilled->Path())))) {
      if (line.starts_with("x ")) battleFrames = std::stoull(line.substr(2));
    }
  }
  static void TearDownTestSuite() { delete unkilled; }

  void SetUp() override {
    ASSERT_TRUE(unkilledOutcome.is_object()) << "the unkilled battle gave no result line";
    ASSERT_GT(battleFrames, 600u);
  }

  static void StartFrom(const std::filesystem::path& save) {
    std::filesystem::create_directories(save);
    WriteFile(save / "settings.json", kSave.dump());
  }

  std::filesystem::path Save() const { return folder / "save"; }

  // The game in this process's child, its output thrown away (for RunKilledAtRename).
  std::function<void()> Game(bool resume) const {
    return [this, resume] {
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      std::vector<std::string> arguments = GameArguments(Save(), resume);
      std::vector<char*> argv{const_cast<char*>(OUTPOST_EXECUTABLE)};
      for (std::string& argument : arguments) argv.push_back(argument.data());
      argv.push_back(nullptr);
      ::execv(OUTPOST_EXECUTABLE, argv.data());
    };
  }

  // Plays the battle and kills it once its log holds the state of `frame`.
  void KillAfter(uint64_t frame) const {
    const StartedProcess game = StartProcess(OUTPOST_EXECUTABLE, GameArguments(Save(), false), folder.Path());
    ASSERT_GT(game.pid, 0);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!LogHasReached(FirstLog(Save()), frame) && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::kill(game.pid, SIGKILL);
    const ProcessResult killed = WaitForProcess(game);
    ASSERT_TRUE(Outcome(killed.out).is_null()) << "the battle ended before it was killed";
  }

  // The disk as a kill at the battle's end's save leaves it: the log up to
  // its word of that save, the only one, and the save either landed or not.
  void LeaveTheDiskAsAKillAtTheEndsSave(bool landed) const {
    std::vector<std::string> lines = Lines(ReadFile(FirstLog(unkilled->Path())));
    ASSERT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& line) { return line.starts_with("p "); }),
              1);
    while (!lines.back().starts_with("p ")) lines.pop_back();
    std::filesystem::create_directories(FirstLog(Save()).parent_path());
    WriteFile(FirstLog(Save()), Joined(lines));
    if (landed) std::filesystem::copy_file(unkilled->Path() / "settings.json", Save() / "settings.json",
                                           std::filesystem::copy_options::overwrite_existing);
  }

  ProcessResult Resumed() const { return RunProcess(OUTPOST_EXECUTABLE, GameArguments(Save(), true), folder.Path()); }

  static inline TempFolder* unkilled = nullptr;
  static inline Json unkilledOutcome;
  static inline uint64_t battleFrames = 0;
  TempFolder folder;
};

class ResumeAfterAKill : public ResumeTest, public ::testing::WithParamInterface<Kill> {};

// Killed anywhere in the battle, even between its end's save and the log's
// word of that end, and even again while resuming, the resumed battle ends
// as the unkilled one did: the same result line, the same hash, and the
// money saved once.
TEST_P(ResumeAfterAKill, TheResumedBattleEndsAsTheUnkilledOne) {
  const Kill& kill = GetParam();
  StartFrom(Save());
  if (kill.at == At::kFrame) {
    KillAfter(static_cast<uint64_t>(kill.fractionOfTheBattle * static_cast<double>(battleFrames)) / 60 * 60);
  } else {
    LeaveTheDiskAsAKillAtTheEndsSave(kill.at == At::kTheEndsSaveAfterItLanded);
  }
  if (kill.resumeKilledAtSave) {
    if (!TracingAllowed()) GTEST_SKIP() << "this machine does not let a test trace its child";
    ASSERT_TRUE(RunKilledAtRename(Game(true), 1, *kill.resumeKilledAtSave)) << "the resume saved nothing";
  }
  const ProcessResult resumed = Resumed();
  ASSERT_EQ(resumed.exitCode, 0) << resumed.err;
  EXPECT_NE(resumed.err.find("resumed the battle of run-000001.log"), std::string::npos) << resumed.err;
  EXPECT_EQ(Outcome(resumed.out), unkilledOutcome) << resumed.err;
  EXPECT_EQ(Json::parse(ReadFile(Save() / "settings.json")).value("CurrentMoney", 0),
            unkilledOutcome["savedMoney"].get<int>())
      << "the battle's money is saved once";

  const ProcessResult again = RunProcess(
      OUTPOST_EXECUTABLE, {"--headless", "--resume", "--frames", "1", "--data", OUTPOST_DATA_DIR, "--save", Save().string()},
      folder.Path());
  EXPECT_NE(again.err.find("no unfinished battle to resume"), std::string::npos)
      << "the resumed battle's log ends with it: " << again.err;
}

INSTANTIATE_TEST_SUITE_P(
    Moments, ResumeAfterAKill,
    ::testing::Values(Kill{"EarlyInTheBattle", At::kFrame, 0.1, std::nullopt},
                      Kill{"HalfWay", At::kFrame, 0.5, std::nullopt},
                      Kill{"NearTheEnd", At::kFrame, 0.9, std::nullopt},
                      Kill{"JustBeforeTheEndIsSaved", At::kTheEndsSaveBeforeItLands, 0, std::nullopt},
                      Kill{"JustAfterTheEndIsSaved", At::kTheEndsSaveAfterItLanded, 0, std::nullopt},
                      Kill{"BeforeTheEndIsSavedAndAgainWhileTheResumeSavesIt", At::kTheEndsSaveBeforeItLands, 0,
                           KillMoment::kBeforeRename},
                      Kill{"BeforeTheEndIsSavedAndAgainOnceTheResumeSavedIt", At::kTheEndsSaveBeforeItLands, 0,
                           KillMoment::kAfterRename}),
    [](const ::testing::TestParamInfo<Kill>& test) { return std::string(test.param.name); });

// How a log is spoilt.
struct Damage {
  const char* name;
  std::function<std::string(const std::vector<std::string>& lines)> spoil;  // the lines without their newlines
  const char* why;  // what the game says of it
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

// The line with its body changed by `change`, framed again so that only the meaning is wrong.
std::string Reframed(const std::string& line, const std::function<std::string(std::string)>& change) {
  const std::string framed = app::InputLogFormat::Framed(change(line.substr(0, line.rfind(' '))));
  return framed.substr(0, framed.size() - 1);
}

class ResumeFromADamagedLog : public ResumeTest, public ::testing::WithParamInterface<Damage> {};

// A log that cannot be trusted is kept aside as it is, the progress is left
// alone and the game starts afresh, with a new log, never a wrong battle.
// The log spoilt is the unkilled battle's up to its end: an unfinished one.
TEST_P(ResumeFromADamagedLog, IsKeptAsideAndTheGameStartsClean) {
  StartFrom(Save());
  std::vector<std::string> unfinished = Lines(ReadFile(FirstLog(unkilled->Path())));
  while (!unfinished.empty() && !unfinished.back().starts_with("e ")) unfinished.pop_back();
  ASSERT_GT(unfinished.size(), 100u);
  unfinished.pop_back();
  const std::string damaged = GetParam().spoil(unfinished);
  std::filesystem::create_directories(FirstLog(Save()).parent_path());
  WriteFile(FirstLog(Save()), damaged);
  const std::string saveBefore = ReadFile(Save() / "settings.json");

  const ProcessResult run = RunProcess(
      OUTPOST_EXECUTABLE, {"--headless", "--resume", "--frames", "60", "--data", OUTPOST_DATA_DIR, "--save", Save().string()},
      folder.Path());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find(FirstLog(Save()).string() + ": " + GetParam().why), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("the log is kept as run-000001.log.aside"), std::string::npos) << run.err;
  EXPECT_EQ(ReadFile(Save() / "replays" / "run-000001.log.aside"), damaged);
  EXPECT_FALSE(std::filesystem::exists(FirstLog(Save())));
  EXPECT_EQ(ReadFile(Save() / "settings.json"), saveBefore);
  const std::string fresh = ReadFile(Save() / "replays" / "run-000002.log");
  EXPECT_NE(fresh.find("\"settings\":{\"CurrentLevel\":1,\"CurrentMission\":0,\"CurrentMoney\":1000"),
            std::string::npos)
      << "the new run starts from the saved progress: " << fresh.substr(0, 200);
  EXPECT_EQ(Json::parse(Lines(run.out).back())["frames"], 60);
}

INSTANTIATE_TEST_SUITE_P(
    Logs, ResumeFromADamagedLog,
    ::testing::Values(
        Damage{"CutInItsFirstLine",
               [](const std::vector<std::string>& lines) { return lines[0].substr(0, 30); },
               "its first line is cut or damaged"},
        Damage{"AFlippedByte",
               [](std::vector<std::string> lines) {
                 lines[lines.size() / 2][2] ^= 0x10;
                 return Joined(lines);
               },
               "line "},
        Damage{"OtherData",
               [](std::vector<std::string> lines) {
                 lines[0] = Reframed(lines[0], [](std::string body) {
                   const size_t data = body.find("\"data\":\"") + 8;
                   body[data] = body[data] == '0' ? '1' : '0';
                   return body;
                 });
                 return Joined(lines);
               },
               "recorded with other data"},
        Damage{"AStateThatDiffers",
               [](std::vector<std::string> lines) {
                 for (std::string& line : lines) {
                   if (!line.starts_with("s ")) continue;
                   line = Reframed(line, [](std::string body) {
                     body.back() = body.back() == '0' ? '1' : '0';
                     return body;
                   });
                   break;
                 }
                 return Joined(lines);
               },
               "the state after frame 60 is "}),
    [](const ::testing::TestParamInfo<Damage>& test) { return std::string(test.param.name); });

}  // namespace
