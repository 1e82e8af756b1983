/*
 * Measures level balance by running this program many times over as headless autopilot children
 * and adding up their results. A plan of battles is drawn up first; each is started with its own
 * folder, and when its process ends its output is read back into the same record. A finished first
 * mission can add further battles while the list is being played, so the report is made after the
 * loop has drained it. Records with a null result line count as failed and stay out of the
 * statistics.
 */
#include "app/BalanceReport.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace app {
namespace {

// One node of the upgrade track for each level before the one played: a won
// level pays for about one node (300 + 100 x its number).
constexpr int32_t kNodesPerLevel = 1;

// Goes from planned to running (pid set) to ended, when either line or error is filled in; a null
// line is what the report takes as failure.
struct Battle {
  int32_t level = 0;
  int32_t mission = 0;  // the index in its level, as the setting counts it
  bool upgrades = false;
  uint64_t seed = 0;
  int32_t nodes = 0;
  std::filesystem::path folder;  // its save folder and output
  pid_t pid = -1;
  nlohmann::json line;  // its result line; null when it could not be played
  std::string error;
};

std::filesystem::path BattleFolder(const std::filesystem::path& dir, const Battle& battle) {
  return dir / "battles" /
         ("level" + std::to_string(battle.level) + "-mission" + std::to_string(battle.mission) +
          (battle.upgrades ? "-upgrades" : "") + "-seed" + std::to_string(battle.seed));
}

// Seeds run from 1 and both sides get the same ones, so the two differ in upgrades alone. Levels 1
// to 10 with 12 seeds make 10 x 2 x 12 = 240 first missions.
std::vector<Battle> Plan(const CommandLine& options, const std::filesystem::path& dir) {
  std::vector<Battle> battles;
  for (int32_t level = options.levels.first; level <= options.levels.second; ++level) {
    for (const bool upgrades : {false, true}) {
      for (uint64_t seed = 1; seed <= options.seeds; ++seed) {
        Battle battle;
        battle.level = level;
        battle.upgrades = upgrades;
        battle.seed = seed;
        battle.nodes = upgrades ? (level - 1) * kNodesPerLevel : 0;
        battle.folder = BattleFolder(dir, battle);
        battles.push_back(battle);
      }
    }
  }
  return battles;
}

// With every mission asked for, a level's first mission tells how many it
// has: its other missions are played with the same seed and upgrades.
std::vector<Battle> LaterMissions(const CommandLine& options, const Battle& first, const std::filesystem::path& dir) {
  std::vector<Battle> later;
  // A later mission's result must not add missions again, and a failed first mission has no count
  // to go by.
  if (!options.allMissions || first.mission != 0 || first.line.is_null()) return later;
  // A count of 3 adds missions 1 and 2; a line without the count is taken as 1 and adds none.
  for (int32_t mission = 1; mission < first.line.value("missions", 1); ++mission) {
    Battle battle = first;
    battle.mission = mission;
    // The copy carries the first mission's result, which would pass for its own if this battle
    // then failed.
    battle.line = nullptr;
    battle.folder = BattleFolder(dir, battle);
    later.push_back(battle);
  }
  return later;
}

// The settings select the battle and its upgrades: the track index is one below the node count, so
// 0 nodes give -1 and level 3's 2 nodes give 1.
std::vector<std::string> ChildArguments(const CommandLine& options, const Battle& battle) {
  std::vector<std::string> arguments{"--headless", "--autopilot", "--seed", std::to_string(battle.seed), "--save",
                                     (battle.folder / "save").string(), "--pref", "IsTutorial=1", "--pref",
                                     "CurrentLevel=" + std::to_string(battle.level), "--pref",
                                     "CurrentMission=" + std::to_string(battle.mission), "--pref",
                                     "MetaUpgradeIndex=" + std::to_string(battle.nodes - 1)};
  if (options.dataDir) arguments.insert(arguments.end(), {"--data", options.dataDir->string()});
  return arguments;
}

// Returns without waiting for the child. On failure pid is -1, which tells PlayAll to count the
// battle as done instead of waiting for it.
void Start(const CommandLine& options, Battle& battle) {
  std::filesystem::create_directories(battle.folder);
  const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string out = (battle.folder / "out.jsonl").string();
  const std::string err = (battle.folder / "err.txt").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // These opens happen in the child, putting its stdout and stderr in files so that parallel
  // battles don't mix; truncating drops output left by an earlier report in the same directory.
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const std::vector<std::string> arguments = ChildArguments(options, battle);
  // argv only borrows the text of program and arguments, so both must stay alive and unchanged
  // until the spawn call returns.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  if (posix_spawn(&battle.pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
    battle.pid = -1;
    battle.error = "cannot start " + program;
  }
  posix_spawn_file_actions_destroy(&actions);
}

std::string FirstLine(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// A battle counts as played when the child exited with 0 and its first output line is an object
// with a result; otherwise the first line of stderr becomes the error and the folder is kept.
void Collect(Battle& battle, int status) {
  // The system may give a later child the same number, and PlayAll's search by pid must not then
  // find this ended battle.
  battle.pid = -1;
  const std::string line = FirstLine(battle.folder / "out.jsonl");
  // With exceptions off, empty or broken text yields a discarded value, which fails the
  // is_object() test below.
  nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && parsed.is_object() && parsed.contains("result")) {
    battle.line = std::move(parsed);
    std::filesystem::remove_all(battle.folder);
    return;
  }
  battle.error = FirstLine(battle.folder / "err.txt");
  if (battle.error.empty()) battle.error = "ended without a result line";
}

void DrawProgress(std::ostream& out, size_t done, size_t total) {
  constexpr size_t kWidth = 40;
  // 60 of 240 battles fill 60 * 40 / 240 = 10 cells. The total can grow during a run, so the bar
  // may also move back.
  const size_t filled = total ? done * kWidth / total : kWidth;
  out << "\r[" << std::string(filled, '#') << std::string(kWidth - filled, '.') << "] " << done << "/" << total
      << " battles" << std::flush;
}

// Plays every battle, at most one child per core at a time.
void PlayAll(const CommandLine& options, const std::filesystem::path& dir, std::vector<Battle>& battles,
             std::ostream& out) {
  // hardware_concurrency() may answer 0 when the count is unknown, which would start nothing and
  // leave the loop spinning.
  const size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const bool bar = isatty(STDOUT_FILENO);
  size_t next = 0, running = 0, done = 0;
  while (done < battles.size()) {
    while (running < cores && next < battles.size()) {
      Start(options, battles[next]);
      // A battle that could not start has no process to wait for, so it is done at once; otherwise
      // done would never reach the total.
      if (battles[next].pid > 0) ++running;
      else ++done;
      ++next;
    }
    int status = 0;
    const pid_t ended = running > 0 ? waitpid(-1, &status, 0) : -1;
    const auto child = std::find_if(battles.begin(), battles.end(), [&](const Battle& b) { return ended > 0 && b.pid == ended; });
    if (child != battles.end()) {
      Collect(*child, status);
      --running;
      ++done;
      // Worked out before the insert, which may reallocate the vector and leave child dangling.
      const std::vector<Battle> later = LaterMissions(options, *child, dir);
      battles.insert(battles.end(), later.begin(), later.end());
    }
    if (bar) DrawProgress(out, done, battles.size());
  }
  if (bar) out << '\n';
}

// Leaving by the spaceship wins the battle as surely as the last wave does.
bool Won(const nlohmann::json& line) { return line["result"] == "win" || line["result"] == "exit"; }

// Sums one side's played battles into counts and means. Callers pass battles of one level and one
// side, so the first one's node count holds for all.
nlohmann::ordered_json Side(const std::vector<const Battle*>& battles) {
  int64_t wins = 0;
  double seconds = 0, money = 0;
  std::map<std::string, int64_t> causes;
  // Integer keys keep wave 2 before wave 10; as text they would sort the other way round.
  std::map<int64_t, int64_t> lossWaves;
  for (const Battle* battle : battles) {
    const nlohmann::json& line = battle->line;
    wins += Won(line);
    seconds += line["gameSeconds"].get<double>();
    money += line["money"].get<double>();
    if (line["result"] == "loss") {
      ++causes[line.value("cause", "")];
      ++lossWaves[line["wavesReached"].get<int64_t>()];
    }
  }
  // An empty side divides by 1, so its rates and means come out as 0.
  const double count = static_cast<double>(std::max<size_t>(battles.size(), 1));
  nlohmann::ordered_json waves = nlohmann::ordered_json::object();
  for (const auto& [wave, losses] : lossWaves) waves[std::to_string(wave)] = losses;
  return {{"battles", battles.size()},
          {"nodes", battles.empty() ? 0 : battles.front()->nodes},
          {"wins", wins},
          {"winRate", static_cast<double>(wins) / count},
          {"meanGameSeconds", seconds / count},
          {"meanMoney", money / count},
          {"losses", causes},
          {"lossWaves", waves}};
}

// Counts a battle once for each stratagem its line names, so one battle can add to several
// entries. An entry is made when a stratagem is first seen, which keeps the divisor t.battles at 1
// or more.
nlohmann::ordered_json Stratagems(const std::vector<Battle>& battles) {
  struct Taken {
    int64_t battles = 0, wins = 0, levels = 0;
  };
  std::map<std::string, Taken> taken;
  for (const Battle& battle : battles) {
    if (battle.line.is_null()) continue;
    for (const auto& [name, level] : battle.line["stratagems"].items()) {
      Taken& t = taken[name];
      ++t.battles;
      t.wins += Won(battle.line);
      t.levels += level.get<int64_t>();
    }
  }
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& [name, t] : taken) {
    list.push_back({{"name", name},
                    {"battles", t.battles},
                    {"wins", t.wins},
                    {"winRate", static_cast<double>(t.wins) / static_cast<double>(t.battles)},
                    {"meanLevel", static_cast<double>(t.levels) / static_cast<double>(t.battles)}});
  }
  return list;
}

// Both sides of the battles played that `belongs` takes.
template <typename Belongs>
nlohmann::ordered_json Sides(const std::vector<Battle>& battles, Belongs belongs) {
  std::vector<const Battle*> without, with;
  for (const Battle& battle : battles) {
    if (belongs(battle) && !battle.line.is_null()) (battle.upgrades ? with : without).push_back(&battle);
  }
  return {{"without", Side(without)}, {"with", Side(with)}};
}

nlohmann::ordered_json Report(const CommandLine& options, const std::vector<Battle>& battles) {
  nlohmann::ordered_json levels = nlohmann::ordered_json::array();
  nlohmann::ordered_json missions = nlohmann::ordered_json::array();
  for (int32_t level = options.levels.first; level <= options.levels.second; ++level) {
    nlohmann::ordered_json entry{{"level", level}};
    entry.update(Sides(battles, [&](const Battle& b) { return b.level == level; }));
    levels.push_back(entry);
    // The highest mission planned for the level, whether or not it could be played; it stays 0
    // when only first missions were asked for.
    int32_t lastMission = 0;
    for (const Battle& battle : battles) {
      if (battle.level == level) lastMission = std::max(lastMission, battle.mission);
    }
    for (int32_t mission = 0; mission <= lastMission; ++mission) {
      nlohmann::ordered_json missionEntry{{"level", level}, {"mission", mission}};
      missionEntry.update(Sides(battles, [&](const Battle& b) { return b.level == level && b.mission == mission; }));
      missions.push_back(missionEntry);
    }
  }
  nlohmann::ordered_json played = nlohmann::ordered_json::array();
  nlohmann::ordered_json failed = nlohmann::ordered_json::array();
  for (const Battle& battle : battles) {
    nlohmann::ordered_json entry{{"level", battle.level},
                                 {"mission", battle.mission},
                                 {"upgrades", battle.upgrades},
                                 {"seed", battle.seed},
                                 {"nodes", battle.nodes}};
    if (battle.line.is_null()) {
      entry["error"] = battle.error;
      failed.push_back(entry);
    } else {
      entry["line"] = battle.line;
      played.push_back(entry);
    }
  }
  return {{"seeds", options.seeds},
          {"levelRange", {options.levels.first, options.levels.second}},
          {"nodesPerLevel", kNodesPerLevel},
          {"levels", levels},
          {"missions", missions},
          {"stratagems", Stratagems(battles)},
          {"battles", played},
          {"failed", failed}};
}

}  // namespace

int RunBalanceReport(const CommandLine& options, std::ostream& out) {
  const std::filesystem::path dir = *options.report;
  std::filesystem::create_directories(dir);
  std::vector<Battle> battles = Plan(options, dir);
  PlayAll(options, dir, battles, out);
  const nlohmann::ordered_json report = Report(options, battles);
  std::ofstream(dir / "report.json") << report.dump(1) << '\n';
  std::error_code kept;
  // remove() deletes only an empty directory; a folder kept for a failed battle makes it fail, and
  // the error code absorbs that without throwing.
  std::filesystem::remove(dir / "battles", kept);  // empty unless a battle failed
  out << "wrote " << (dir / "report.json").string() << ": " << report["battles"].size() << " battles";
  if (!report["failed"].empty()) out << ", " << report["failed"].size() << " could not be played (see \"failed\")";
  out << '\n';
  return report["failed"].empty() ? 0 : 1;
}

}  // namespace app
