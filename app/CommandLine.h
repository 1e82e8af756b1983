#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Input.h"

namespace app {

// The most extra creatures --stress puts in: five times the largest crowd
// the frame cost is measured with (2,000). Each is a body and a copy of its
// template; at 10,000 one battle already runs for minutes, so a larger
// figure measures nothing more and only fills the memory.
inline constexpr size_t kMaxStressEnemies = 10000;

// What the player or a tool asked for on the command line. Every flag is
// parsed by ParseCommandLine from one table, so a new flag is one entry there.
struct CommandLine {
  bool help = false;
  bool headless = false;
  std::optional<uint64_t> frames;  // how many frames to run; unset: the loop's own default
  std::optional<uint64_t> seed;    // unset: a fresh seed for each run
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> saveDir;
  std::vector<std::pair<std::string, int32_t>> prefs;  // settings written before the run, in order
  std::string webAddress;                              // where web requests may go; empty: nowhere
  bool autopilot = false;      // the sim player plays battles from the main menu
  uint64_t battles = 1;        // how many battles the autopilot plays in a row
  bool standStill = false;     // the autopilot never touches the joystick
  std::string focus;           // the autopilot's cards prefer this stratagem; empty: its own liking
  size_t stressEnemies = 0;  // extra creatures around the map at the first battle's start
  std::optional<uint64_t> stressFrames;  // headless autopilot: battle frames a stress run measures; unset: 1,800
  bool stats = false;          // print frame costs (per second in a window, at exit with the autopilot)
  bool debug = false;          // the battle shows its debug buttons and the frames a second
  std::optional<int32_t> fps;  // the window's frame cap; unset: 60
  std::optional<std::pair<int32_t, int32_t>> windowSize;  // width and height in points; unset: 540 x 960
  std::optional<std::filesystem::path> screenshot;  // draw one frame offscreen into this PNG
  std::string screenshotOn;  // with --autopilot: draw the frame of this screen or battle moment
  std::optional<std::filesystem::path> record;  // write the run's input log here, not in the save folder
  std::optional<std::filesystem::path> replay;  // play this input log back
  bool resume = false;  // go on with the unfinished battle of the save folder's last log
  double replaySpeed = 1;                       // in a window: game time per real time
  std::optional<uint64_t> screenshotAt;         // with --replay and --screenshot: draw this frame
  std::vector<std::pair<uint64_t, engine::Key>> presses;  // a key pressed in a frame (from 1), in a window
  std::optional<std::filesystem::path> report;  // play autopilot battles over all cores, write a report here
  uint64_t seeds = 12;                          // with --report: seeds per level and upgrade set
  std::pair<int32_t, int32_t> levels{1, 10};    // with --report: the levels, first and last
  bool allMissions = false;                     // with --report: every mission of a level, not only its first
};

// A command line that cannot be run; the message names the flag and what it expected.
class CommandLineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `arguments` without the program name. Takes "--flag value" and "--flag=value".
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// One line per flag, for --help.
std::string CommandLineUsage();

}  // namespace app
