#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <thread>

#include <nlohmann/json.hpp>

#include "RunProcess.h"
#include "app/InputLogFormat.h"
#include "support/KillAtRename.h"
#include "support/TempFolder.h"

namespace {

using Json = nlohmann::json;

// Battles the autopilot plays in one run from the main menu, where it first
// buys upgrade nodes (each a save), and how the last ends.
struct Battle {
  const char* name;
  Json save;  // the progress it starts from: consent given, the guided battle done
  const char* seed;
  const char* end;  // the last battle's result
  const char* battles = "1";
};

// Left by the spaceship: the exit saves and reloads the battle scene, so the
// next battle begins in the same run.
const Battle kLeftByTheExit{
    "LeftByTheExit", {{"AnalyticsConsent", 1}, {"IsTutorial", 1}, {"CurrentMoney", 1000}}, "8", "exit"};
// Lost to the waves after an exit: the summary shows.
const Battle kLostToTheWaves{
    "LostToTheWaves", {{"AnalyticsConsent", 1}, {"IsTutorial", 1}, {"CurrentMoney", 1000}}, "14", "loss", "2"};
// The exit's reload begins the next battle, which ends by the exit too: the
// log holds a battle ended and one under way.
const Battle kTwoOverTheExit{
    "TwoOverTheExit", {{"AnalyticsConsent", 1}, {"IsTutorial", 1}, {"CurrentMoney", 1000}}, "13", "exit", "2"};

std::vector<std::string> GameArguments(const Battle& battle, const std::filesystem::path& save, bool resume) {
  std::vector<std::string> arguments = {"--headless", "--autopilot", "--battles", battle.battles, "--seed", battle.seed,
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

// The battles' result lines without what the wall clock measured.
Json Outcomes(const std::string& out) {
  Json outcomes = Json::array();
  for (const std::string& line : Lines(out)) {
    Json json = Json::parse(line, nullptr, false);
    if (json.is_object() && json.contains("result")) {
      json.erase("wallSeconds");
      outcomes.push_back(json);
    }
  }
  return outcomes;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The progress a settings file holds, a key left out meaning its first value.
Json Progress(const std::filesystem::path& settings) {
  Json progress = {{"CurrentLevel", 1}, {"CurrentMission", 0}, {"MetaUpgradeIndex", -1}};
  progress.update(Json::parse(ReadFile(settings)));
  return progress;
}

std::filesystem::path FirstLog(const std::filesystem::path& save) { return save / "replays" / "run-000001.log"; }

// Whether the log already holds the state hash of `frame`.
bool LogHasReached(const std::filesystem::path& log, uint64_t frame) {
  return ReadFile(log).find("\ns " + std::to_string(frame) + " ") != std::string::npos;
}

bool Kind(const std::string& line, char kind) { return line.size() > 1 && line[0] == kind && line[1] == ' '; }

// Where a log says its battles began and ended, and its run ended.
std::vector<std::string> BattleLines(const std::filesystem::path& log) {
  std::vector<std::string> lines = Lines(ReadFile(log));
  std::erase_if(lines, [](const std::string& line) { return !Kind(line, 'b') && !Kind(line, 'e') && !Kind(line, 'x'); });
  return lines;
}

// Where a battle is killed: after a frame of play, or at its end's save,
// just before that reaches the disk or just after.
enum class At { kFrame, kTheEndsSaveBeforeItLands, kTheEndsSaveAfterItLanded };

struct Kill {
  const char* name;
  const Battle* battle;
  At at;
  double fractionOfTheBattle = 0;  // of its frames, with At::kFrame
  // The resume itself killed at its first save, before it lands or after.
  std::optional<KillMoment> resumeKilledAtSave;
};

void PrintTo(const Kill& kill, std::ostream* out) { *out << kill.name << " " << kill.battle->name; }

// A battle played through unkilled, once for the whole suite.
struct Unkilled {
  TempFolder folder;
  Json outcomes;
  uint64_t frames = 0;  // the run's last
};

class ResumeTest : public ::testing::Test {
 protected:
  static void TearDownTestSuite() { unkilled.clear(); }

  // Played on first asking.
  static const Unkilled& UnkilledRun(const Battle& battle) {
    std::unique_ptr<Unkilled>& run = unkilled[battle.name];
    if (run) return *run;
    run = std::make_unique<Unkilled>();
    StartFrom(battle, run->folder.Path());
    const ProcessResult played =
        RunProcess(OUTPOST_EXECUTABLE, GameArguments(battle, run->folder.Path(), false), run->folder.Path());
    run->outcomes = Outcomes(played.out);
    for (const std::string& line : Lines(ReadFile(FirstLog(run->folder.Path())))) {
      if (Kind(line, 'x')) run->frames = std::stoull(line.substr(2));
    }
    return *run;
  }

  // The unkilled run of `battle`, checked to be the one the table means.
  static const Unkilled& Played(const Battle& battle) {
    const Unkilled& run = UnkilledRun(battle);
    EXPECT_EQ(run.outcomes.size(), std::stoull(battle.battles)) << "the unkilled run's result lines";
    EXPECT_EQ(run.outcomes.empty() ? "" : run.outcomes.back().value("result", ""), battle.end) << run.outcomes.dump();
    EXPECT_GT(run.frames, 600u);
    return run;
  }

  static void StartFrom(const Battle& battle, const std::filesystem::path& save) {
    std::filesystem::create_directories(save);
    WriteFile(save / "settings.json", battle.save.dump());
  }

  std::filesystem::path Save() const { return folder / "save"; }

  // The game in this process's child, its output thrown away (for RunKilledAtRename).
  std::function<void()> Game(const Battle& battle, bool resume) const {
    return [this, &battle, resume] {
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      std::vector<std::string> arguments = GameArguments(battle, Save(), resume);
      std::vector<char*> argv{const_cast<char*>(OUTPOST_EXECUTABLE)};
      for (std::string& argument : arguments) argv.push_back(argument.data());
      argv.push_back(nullptr);
      ::execv(OUTPOST_EXECUTABLE, argv.data());
    };
  }

  // Plays the battle and kills it once its log holds the state of `frame`.
  void KillAfter(const Battle& battle, uint64_t frame) const {
    const StartedProcess game = StartProcess(OUTPOST_EXECUTABLE, GameArguments(battle, Save(), false), folder.Path());
    ASSERT_GT(game.pid, 0);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!LogHasReached(FirstLog(Save()), frame) && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::kill(game.pid, SIGKILL);
    const ProcessResult killed = WaitForProcess(game);
    ASSERT_LT(Outcomes(killed.out).size(), std::stoull(battle.battles)) << "the last battle ended before it was killed";
  }

  // The disk as a kill at the last battle's end's save leaves it: the log up
  // to its word of that save, the battle's only one (the menu's came before
  // it), and the save either landed or not.
  void LeaveTheDiskAsAKillAtTheEndsSave(const Unkilled& run, bool landed) const {
    std::vector<std::string> lines = Lines(ReadFile(FirstLog(run.folder.Path())));
    const auto isEnd = [](const std::string& line) { return Kind(line, 'e'); };
    const auto ended = std::find_if(lines.rbegin(), lines.rend(), isEnd).base() - 1;
    ASSERT_FALSE(std::none_of(lines.begin(), lines.end(), isEnd)) << "the unkilled battle's log holds no end";
    const auto began =
        std::find_if(std::make_reverse_iterator(ended), lines.rend(), [](const std::string& line) { return Kind(line, 'b'); })
            .base();
    ASSERT_EQ(std::count_if(began, ended, [](const std::string& line) { return Kind(line, 'p'); }), 1);
    lines.erase(ended, lines.end());
    while (!Kind(lines.back(), 'p')) lines.pop_back();
    std::filesystem::create_directories(FirstLog(Save()).parent_path());
    WriteFile(FirstLog(Save()), Joined(lines));
    if (landed) std::filesystem::copy_file(run.folder.Path() / "settings.json", Save() / "settings.json",
                                           std::filesystem::copy_options::overwrite_existing);
  }

  ProcessResult Resumed(const Battle& battle) const {
    return RunProcess(OUTPOST_EXECUTABLE, GameArguments(battle, Save(), true), folder.Path());
  }

  static inline std::map<std::string, std::unique_ptr<Unkilled>> unkilled;
  TempFolder folder;
};

class ResumeAfterAKill : public ResumeTest, public ::testing::WithParamInterface<Kill> {};

// Killed anywhere in the battle, even between its end's save and the log's
// word of that end, and even again while resuming, the resumed battle ends
// as the unkilled one did: the same result line, the same hash, and the
// money saved once.
TEST_P(ResumeAfterAKill, TheResumedBattleEndsAsTheUnkilledOne) {
  const Kill& kill = GetParam();
  const Battle& battle = *kill.battle;
  const Unkilled& unkilledRun = Played(battle);
  ASSERT_FALSE(HasFailure());
  StartFrom(battle, Save());
  if (kill.at == At::kFrame) {
    KillAfter(battle, static_cast<uint64_t>(kill.fractionOfTheBattle * static_cast<double>(unkilledRun.frames)) / 60 * 60);
  } else {
    LeaveTheDiskAsAKillAtTheEndsSave(unkilledRun, kill.at == At::kTheEndsSaveAfterItLanded);
  }
  if (kill.resumeKilledAtSave) {
    if (!TracingAllowed()) GTEST_SKIP() << "this machine does not let a test trace its child";
    ASSERT_TRUE(RunKilledAtRename(Game(battle, true), 1, *kill.resumeKilledAtSave)) << "the resume saved nothing";
  }
  const ProcessResult resumed = Resumed(battle);
  ASSERT_EQ(resumed.exitCode, 0) << resumed.err;
  EXPECT_NE(resumed.err.find("resumed the battle of run-000001.log"), std::string::npos) << resumed.err;
  EXPECT_EQ(Outcomes(resumed.out), unkilledRun.outcomes) << resumed.err;
  // The end's save carries the money and where the player goes next.
  const Json saved = Progress(Save() / "settings.json");
  EXPECT_EQ(saved, Progress(unkilledRun.folder.Path() / "settings.json"))
      << "the battle's end is saved once, as the unkilled run saved it";
  EXPECT_EQ(saved.value("CurrentMoney", 0), unkilledRun.outcomes.back()["savedMoney"].get<int>());
  EXPECT_EQ(BattleLines(FirstLog(Save())), BattleLines(FirstLog(unkilledRun.folder.Path())))
      << "the resumed log tells the battles as the unkilled one";

  const ProcessResult again = RunProcess(
      OUTPOST_EXECUTABLE, {"--headless", "--resume", "--frames", "1", "--data", OUTPOST_DATA_DIR, "--save", Save().string()},
      folder.Path());
  EXPECT_NE(again.err.find("no unfinished battle to resume"), std::string::npos)
      << "the resumed battle's log ends with it: " << again.err;
}

INSTANTIATE_TEST_SUITE_P(
    Moments, ResumeAfterAKill,
    ::testing::Values(
        Kill{"EarlyInTheBattle", &kLeftByTheExit, At::kFrame, 0.1, std::nullopt},
        Kill{"HalfWay", &kLeftByTheExit, At::kFrame, 0.5, std::nullopt},
        Kill{"NearTheEnd", &kLeftByTheExit, At::kFrame, 0.9, std::nullopt},
        Kill{"JustBeforeTheEndIsSaved", &kLeftByTheExit, At::kTheEndsSaveBeforeItLands, 0, std::nullopt},
        Kill{"JustAfterTheEndIsSaved", &kLeftByTheExit, At::kTheEndsSaveAfterItLanded, 0, std::nullopt},
        Kill{"BeforeTheEndIsSavedAndAgainWhileTheResumeSavesIt", &kLeftByTheExit, At::kTheEndsSaveBeforeItLands, 0,
             KillMoment::kBeforeRename},
        Kill{"BeforeTheEndIsSavedAndAgainOnceTheResumeSavedIt", &kLeftByTheExit, At::kTheEndsSaveBeforeItLands, 0,
             KillMoment::kAfterRename},
        Kill{"HalfWay", &kLostToTheWaves, At::kFrame, 0.5, std::nullopt},
        Kill{"JustBeforeTheEndIsSaved", &kLostToTheWaves, At::kTheEndsSaveBeforeItLands, 0, std::nullopt},
        Kill{"JustAfterTheEndIsSaved", &kLostToTheWaves, At::kTheEndsSaveAfterItLanded, 0, std::nullopt},
        Kill{"InTheSecondBattle", &kTwoOverTheExit, At::kFrame, 0.75, std::nullopt},
        Kill{"JustBeforeTheSecondEndIsSaved", &kTwoOverTheExit, At::kTheEndsSaveBeforeItLands, 0, std::nullopt}),
    [](const ::testing::TestParamInfo<Kill>& test) { return std::string(test.param.battle->name) + test.param.name; });

// A battle left from the pause panel for the main menu has ended: its log
// says so, and a later start offers nothing to resume.
TEST_F(ResumeTest, ABattleLeftFromThePausePanelIsNotOfferedAgain) {
  TempFolder run;
  StartFrom(kLeftByTheExit, run.Path());
  // P pauses, M asks for the main menu, Return says yes; the run stops on the menu.
  const ProcessResult left = RunProcess(
      OUTPOST_EXECUTABLE,
      {"--autopilot", "--seed", "3", "--data", OUTPOST_DATA_DIR, "--save", run.Path().string(), "--frames", "2470",
       "--press", "P@2400", "--press", "M@2420", "--press", "Return@2440", "--screenshot",
       (run.Path() / "menu.png").string()},
      run.Path());
  ASSERT_EQ(left.exitCode, 0) << left.err;
  const std::vector<std::string> lines = Lines(ReadFile(FirstLog(run.Path())));
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& line) { return Kind(line, 'e') && line.find(" left ") != std::string::npos; }))
      << "the log ends the battle as left";
  const ProcessResult again = RunProcess(
      OUTPOST_EXECUTABLE,
      {"--headless", "--resume", "--frames", "1", "--data", OUTPOST_DATA_DIR, "--save", run.Path().string()},
      run.Path());
  EXPECT_NE(again.err.find("no unfinished battle to resume"), std::string::npos) << again.err;
}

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
  const Unkilled& unkilledRun = Played(kLeftByTheExit);
  ASSERT_FALSE(HasFailure());
  StartFrom(kLeftByTheExit, Save());
  std::vector<std::string> unfinished = Lines(ReadFile(FirstLog(unkilledRun.folder.Path())));
  while (!unfinished.empty() && !Kind(unfinished.back(), 'e')) unfinished.pop_back();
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
