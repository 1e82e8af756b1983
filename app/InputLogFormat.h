#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Input.h"

namespace app {

// The input log is text, one record a line, each line checked on its own:
//
//   <body> <crc>\n
//
// where <crc> is the CRC-32 of <body> in eight lower-case hex digits. A run
// killed while writing leaves whole lines and at most one cut one; a flipped
// byte fails its line's check. The bodies:
//
//   outpost-input 1 {"seed":7,"data":"<16 hex>","screen":[1080,1920],"settings":{"IsTutorial":1}}
//                      the first line: the run's seed, the data version, the
//                      screen in pixels and the saved settings it began with
//   i F EVENT...       the input of frame F (from 1), as the game took it:
//                      d|m|u<finger>,<x>,<y> a pointer down, move or up;
//                      +<key> or -<key> a key down or up (Key's number);
//                      f the window lost the focus (the battle pauses)
//                      s<x>,<y>,<notches> the mouse wheel turned over x, y
//   i F+N EVENT...     the same input in each of the frames F to F+N
//   w F W H            the screen is W x H pixels from frame F on
//   s F HASH           the state after frame F (OutcomeHash, 16 hex digits)
//   p F                progress was saved during frame F (this line first,
//                      so the log holds every frame whose save reached the disk)
//   h F                the game was handed back paused after frame F (a
//                      resumed battle): the battle's pause panel opened
//   b F LEVEL          a battle of LEVEL was seen beginning after frame F
//   e F win|exit|loss|timeout   and its end, after frame F; an exit's end
//                      comes before the b of the battle its reload begins
//   x F                the run ended after frame F
//
// Frames with no input have no line. Frame numbers never go back.
class InputLogFormat {
 public:
  static constexpr std::string_view kMagic = "outpost-input";
  static constexpr int kVersion = 1;

  static uint32_t Crc32(std::string_view bytes);
  // The body with its check and the newline.
  static std::string Framed(std::string_view body);
  // The body of a whole line (without its newline), or nothing when its check fails.
  static std::optional<std::string_view> Unframed(std::string_view line);

  // "d0,540,880.25 u0,540,880.25": exact, floats in their shortest round-trip form.
  static std::string EncodeEvents(const std::vector<engine::InputEvent>& events);
  // Nothing when a word is not an event.
  static std::optional<std::vector<engine::InputEvent>> DecodeEvents(std::string_view words);
};

}  // namespace app
