#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/InputLog.h"
#include "engine/core/Input.h"

namespace app {

// A log that cannot be replayed at all: no file, or no whole first line.
class InputLogError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a log holds, up to its first line that is cut or fails its check.
struct InputLogContents {
  InputLogHeader header;
  std::map<uint64_t, std::vector<engine::InputEvent>> input;  // by frame
  std::map<uint64_t, std::pair<int32_t, int32_t>> screens;    // from that frame on
  std::map<uint64_t, uint64_t> stateHashes;                   // after that frame
  std::set<uint64_t> holds;                                   // paused for the player after that frame
  uint64_t lastFrame = 0;      // the last frame the log vouches for
  bool ended = false;          // the run's end mark was read
  // The level of the log's last battle when no end follows it, else 0. An
  // exit ends one battle as the next begins: its end comes first.
  int32_t battleUnderWay = 0;
  uint32_t battlesBegun = 0;
  uint64_t lastBattleBegan = 0;  // the frame after which the last battle began, or 0
  uint64_t lastBattleEnded = 0;  // and the frame after which the last end was seen, or 0
  // Empty for a whole log; else why the reading stopped, in a few words:
  // "cut short after frame 812", "line 40 is damaged".
  std::string damage;
  bool damagedBeforeItsEnd = false;  // a bad line with whole lines after it: not a kill's cut
  uint64_t wholeBytes = 0;  // the length of the lines read, from the start of the file
};

// Throws InputLogError.
InputLogContents ReadInputLog(const std::filesystem::path& file);

// The screen the log gives frame `frame`, in pixels.
std::pair<int32_t, int32_t> ScreenAt(const InputLogContents& log, uint64_t frame);

}  // namespace app
