/*
 * Rebuilds a recorded run from its log file as maps keyed by frame. ReadInputLog loads the file,
 * cuts it at newlines and has Unframed check each line; the first good body goes to ParseHeader,
 * the later ones to ReadRecord, which fills the shared InputLogContents. Reading stops at the
 * first bad line. A bad first line throws, since without a header no world can be started, while a
 * later one only sets the damage text and keeps what came before it. ScreenAt then looks up the
 * filled result.
 */
#include "app/InputLogReader.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/InputLogFormat.h"

namespace app {
namespace {

// All of the text must be the number: an empty word, a sign, a space, a trailing letter or a value
// past 64 bits gives nothing. So "12" is 12, but "12x" and "+3" are refused.
std::optional<uint64_t> Number(std::string_view text, int base = 10) {
  uint64_t value = 0;
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || error != std::errc() || stop != text.data() + text.size()) return std::nullopt;
  return value;
}

// The words of a body after its kind letter, split at spaces.
std::vector<std::string_view> Words(std::string_view body) {
  // The kind letter itself is word 0, so "s 60 HASH" gives three words. They are views into the
  // body's text and must not outlive it. Two spaces in a row leave an empty word between them.
  std::vector<std::string_view> words;
  while (!body.empty()) {
    const size_t space = body.find(' ');
    words.push_back(body.substr(0, space));
    if (space == std::string_view::npos) break;
    body.remove_prefix(space + 1);
  }
  return words;
}

InputLogHeader ParseHeader(std::string_view body) {
  const std::string prefix = std::string(InputLogFormat::kMagic) + " " + std::to_string(InputLogFormat::kVersion) + " ";
  if (!body.starts_with(prefix)) throw InputLogError("not an input log of format " + prefix);
  // With exceptions off, bad JSON comes back as a discarded value; the first at() on it throws
  // inside the try below, so it ends as an InputLogError just as a missing key does.
  const nlohmann::json json = nlohmann::json::parse(body.substr(prefix.size()), nullptr, false);
  InputLogHeader header;
  try {
    header.seed = json.at("seed").get<uint64_t>();
    const std::optional<uint64_t> data = Number(json.at("data").get<std::string>(), 16);
    if (!data) throw InputLogError("its data version is not 16 hex digits");
    header.dataVersion = *data;
    header.screenWidth = json.at("screen").at(0).get<int32_t>();
    header.screenHeight = json.at("screen").at(1).get<int32_t>();
    for (const auto& [key, value] : json.at("settings").items()) header.settings.emplace_back(key, value.get<int32_t>());
  } catch (const nlohmann::json::exception& e) {
    throw InputLogError(std::string("its first line is not a whole header: ") + e.what());
  }
  if (header.screenWidth <= 0 || header.screenHeight <= 0) throw InputLogError("its screen size is not positive");
  return header;
}

// A day of play: more in one line is a damaged count, not input.
constexpr uint64_t kMostFramesInARun = 60 * 60 * 24;

// Takes one record in; false when it is not one (a damaged line that passed its check).
bool ReadRecord(std::string_view body, uint64_t& lastFrame, InputLogContents& log) {
  const std::vector<std::string_view> words = Words(body);
  if (words.size() < 2 || words[0].size() != 1) return false;
  const char kind = words[0][0];
  // Only an i record may carry a range: "12+3" is frame 12 and 3 more, a plain "12" has 0 more. In
  // the other kinds the plus stays in the word and Number refuses it.
  const size_t plus = kind == 'i' ? words[1].find('+') : std::string_view::npos;
  const std::optional<uint64_t> frame = Number(words[1].substr(0, plus));
  const std::optional<uint64_t> more = plus == std::string_view::npos ? 0 : Number(words[1].substr(plus + 1));
  // Several records may share a frame, so an equal number passes and only a smaller one fails.
  // Nothing may follow the x record.
  if (!frame || !more || *frame < lastFrame || log.ended) return false;
  if (kind == 'i') {
    if (words.size() < 3 || *frame == 0 || *more > kMostFramesInARun || log.input.contains(*frame)) return false;
    // The events start after the first two words and their two spaces: for "i 12+3 d0,5,6" at 1 +
    // 4 + 2 = 7. The three words asked for above keep that offset inside the body, so substr
    // cannot throw.
    const std::optional<std::vector<engine::InputEvent>> events =
        InputLogFormat::DecodeEvents(body.substr(words[0].size() + words[1].size() + 2));
    if (!events) return false;
    // The range is spread out, so a replay can look up each frame on its own: "12+3" fills 12, 13,
    // 14 and 15, and the next record must then be at frame 15 or later.
    for (uint64_t f = *frame; f <= *frame + *more; ++f) log.input[f] = *events;
    lastFrame = *frame + *more;
    return true;
  }
  if (kind == 'w') {
    const std::optional<uint64_t> width = words.size() == 4 ? Number(words[2]) : std::nullopt;
    const std::optional<uint64_t> height = words.size() == 4 ? Number(words[3]) : std::nullopt;
    // At most 32768 each way, so both values fit the casts to int32_t.
    if (!width || !height || *width == 0 || *height == 0 || *width > 1u << 15 || *height > 1u << 15) return false;
    log.screens[*frame] = {static_cast<int32_t>(*width), static_cast<int32_t>(*height)};
  } else if (kind == 's') {
    // Number alone would also take fewer digits, so the length is checked first.
    const std::optional<uint64_t> hash = words.size() == 3 && words[2].size() == 16 ? Number(words[2], 16) : std::nullopt;
    if (!hash) return false;
    log.stateHashes[*frame] = *hash;
  } else if (kind == 'p' || kind == 'h') {
    // A p record leaves nothing but its frame number, which moves lastFrame on below, so the
    // replay reaches the frame of that save.
    if (words.size() != 2) return false;
    if (kind == 'h') log.holds.insert(*frame);
  } else if (kind == 'b') {
    const std::optional<uint64_t> level = words.size() == 3 ? Number(words[2]) : std::nullopt;
    if (!level) return false;
    log.battleUnderWay = static_cast<int32_t>(*level);
    ++log.battlesBegun;
    log.lastBattleBegan = *frame;
  } else if (kind == 'e') {
    // Which end it was is neither checked nor kept; any e record closes the battle.
    if (words.size() != 3) return false;
    log.battleUnderWay = 0;
    log.lastBattleEnded = *frame;
  } else if (kind == 'x') {
    if (words.size() != 2) return false;
    log.ended = true;
  } else {
    return false;
  }
  lastFrame = *frame;
  return true;
}

}  // namespace

InputLogContents ReadInputLog(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw InputLogError("cannot read it");
  std::stringstream contents;
  contents << in.rdbuf();
  // The lines below are views into this string, so it must stay unchanged while the loop runs.
  const std::string text = contents.str();

  InputLogContents log;
  size_t at = 0;
  uint64_t lineNumber = 0;
  uint64_t lastFrame = 0;
  while (at < text.size()) {
    ++lineNumber;
    const size_t newline = text.find('\n', at);
    const bool whole = newline != std::string::npos;
    const std::string_view line = std::string_view(text).substr(at, whole ? newline - at : std::string::npos);
    // A bad last line is what a cut write leaves; a bad line with more text after it is damage of
    // another kind, and Resume::Find tells the two apart.
    const bool last = !whole || newline + 1 == text.size();
    at = whole ? newline + 1 : text.size();
    // A line without its newline counts as cut and is not even checked.
    const std::optional<std::string_view> body = whole ? InputLogFormat::Unframed(line) : std::nullopt;
    if (lineNumber == 1) {
      if (!body) throw InputLogError("its first line is cut or damaged");
      log.header = ParseHeader(*body);
      log.wholeBytes = at;
      continue;
    }
    if (body && ReadRecord(*body, lastFrame, log)) {
      // The position is already past the newline here, so wholeBytes takes in the whole line.
      log.wholeBytes = at;
      continue;
    }
    log.damage = last ? "cut short after frame " + std::to_string(lastFrame)
                      : "line " + std::to_string(lineNumber) + " is damaged";
    log.damagedBeforeItsEnd = !last;
    break;
  }
  if (lineNumber == 0) throw InputLogError("it is empty");
  // Every line was good but no x record came: the run stopped between two lines, which is a cut as
  // well, though not damage before the end.
  if (log.damage.empty() && !log.ended) log.damage = "cut short after frame " + std::to_string(lastFrame);
  log.lastFrame = lastFrame;
  return log;
}

// The last change at or before the frame holds. With changes at frames 10 and 50, frame 9 gets the
// header's size, frames 10 to 49 the first change and frame 50 the second.
std::pair<int32_t, int32_t> ScreenAt(const InputLogContents& log, uint64_t frame) {
  const auto screen = log.screens.upper_bound(frame);
  return screen == log.screens.begin() ? std::pair(log.header.screenWidth, log.header.screenHeight)
                                       : std::prev(screen)->second;
}

}  // namespace app
