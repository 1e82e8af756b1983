/*
 * Turns input events and log lines into text and back. For writing, EncodeEvents makes one word
 * per event and Framed ends a record's body with its checksum and a newline. For reading, Unframed
 * checks and removes the checksum, and DecodeEvents takes the words apart again; a mismatch gives
 * nullopt rather than a partial result. The two directions share one grammar, so a change to a
 * letter or a field has to be made in both.
 */
#include "app/InputLogFormat.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "engine/core/FromChars.h"

namespace app {
namespace {

std::array<uint32_t, 256> CrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    // The reflected CRC-32 polynomial, low bit first. Entry 128 shifts down to 1 in seven steps,
    // and the eighth makes it 0xedb88320.
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}

char PointerLetter(engine::InputEventType type) {
  switch (type) {
    case engine::InputEventType::PointerDown: return 'd';
    case engine::InputEventType::PointerMove: return 'm';
    // EncodeEvents deals with keys, scrolls and lost focus before it calls this. A new event type
    // needs its own branch there, or it would be written as a lifted pointer.
    default: return 'u';
  }
}

template <class Number>
void Append(std::string& out, Number value) {
  char digits[32];
  // Without a precision, to_chars writes the shortest text that reads back as the same value, so
  // positions survive the log exactly. It also ignores the locale, which could otherwise put a
  // comma inside a number.
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, end);
}

// Takes a number off the front of `text` and leaves the rest: an integer read from "12,5" gives 12
// and leaves ",5". On failure `text` stays where it was.
template <class Number>
bool Parse(std::string_view& text, Number& value) {
  const auto [stop, error] = engine::FromChars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || stop == text.data()) return false;
  text.remove_prefix(static_cast<size_t>(stop - text.data()));
  return true;
}

bool Skip(std::string_view& text, char expected) {
  if (text.empty() || text.front() != expected) return false;
  text.remove_prefix(1);
  return true;
}

std::optional<engine::InputEvent> DecodeEvent(std::string_view word) {
  engine::InputEvent event;
  // Needs a word that is not empty; DecodeEvents sees to that.
  const char kind = word.front();
  word.remove_prefix(1);
  if (kind == '+' || kind == '-') {
    int32_t key = 0;
    // The range is checked before the cast, so no number outside the known keys becomes a Key.
    // Left-over characters, as in "+5x", refuse the word.
    if (!Parse(word, key) || !word.empty() || key < 0 || key > static_cast<int32_t>(engine::kLastKey)) return std::nullopt;
    event.type = kind == '+' ? engine::InputEventType::KeyDown : engine::InputEventType::KeyUp;
    event.key = static_cast<engine::Key>(key);
    return event;
  }
  // An "f" with anything after it matches no branch below either and is refused.
  if (kind == 'f' && word.empty()) {
    event.type = engine::InputEventType::FocusLost;
    return event;
  }
  if (kind == 's') {
    event.type = engine::InputEventType::Scroll;
    // "s10,20,-1" is a scroll of -1 at x 10, y 20.
    if (!Parse(word, event.position.x) || !Skip(word, ',') || !Parse(word, event.position.y) || !Skip(word, ',') ||
        !Parse(word, event.scroll) || !word.empty()) {
      return std::nullopt;
    }
    return event;
  }
  if (kind == 'd') event.type = engine::InputEventType::PointerDown;
  else if (kind == 'm') event.type = engine::InputEventType::PointerMove;
  else if (kind == 'u') event.type = engine::InputEventType::PointerUp;
  else return std::nullopt;
  if (!Parse(word, event.pointerId) || !Skip(word, ',') || !Parse(word, event.position.x) || !Skip(word, ',') ||
      !Parse(word, event.position.y) || !word.empty()) {
    return std::nullopt;
  }
  return event;
}

}  // namespace

// Starts from all ones and inverts at the end, as standard CRC-32 does; empty input gives 0.
uint32_t InputLogFormat::Crc32(std::string_view bytes) {
  static const std::array<uint32_t, 256> table = CrcTable();
  uint32_t crc = 0xffffffffu;
  for (const char byte : bytes) crc = table[(crc ^ static_cast<unsigned char>(byte)) & 0xff] ^ (crc >> 8);
  return crc ^ 0xffffffffu;
}

std::string InputLogFormat::Framed(std::string_view body) {
  // A space, eight digits and the terminating zero that snprintf adds.
  char check[10];
  std::snprintf(check, sizeof check, " %08x", Crc32(body));
  std::string line(body);
  line += check;
  line += '\n';
  return line;
}

// Expects the line without its newline. The result is a view into `line`, so it is valid only as
// long as that text is.
std::optional<std::string_view> InputLogFormat::Unframed(std::string_view line) {
  constexpr size_t kCheck = 9;  // a space and eight hex digits
  if (line.size() < kCheck || line[line.size() - kCheck] != ' ') return std::nullopt;
  const std::string_view body = line.substr(0, line.size() - kCheck);
  const std::string_view digits = line.substr(line.size() - kCheck + 1);
  uint32_t check = 0;
  const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), check, 16);
  // All eight digits must be read: from_chars stops quietly at the first character that is not
  // hex.
  if (error != std::errc() || stop != digits.data() + digits.size() || check != Crc32(body)) return std::nullopt;
  return body;
}

// A pointer 0 put down at 120.5, 300 and then key 5 pressed give "d0,120.5,300 +5". The order of
// the events is kept.
std::string InputLogFormat::EncodeEvents(const std::vector<engine::InputEvent>& events) {
  std::string words;
  for (const engine::InputEvent& event : events) {
    if (!words.empty()) words += ' ';
    if (event.type == engine::InputEventType::KeyDown || event.type == engine::InputEventType::KeyUp) {
      words += event.type == engine::InputEventType::KeyDown ? '+' : '-';
      Append(words, static_cast<int32_t>(event.key));
      continue;
    }
    if (event.type == engine::InputEventType::FocusLost) {
      words += 'f';
      continue;
    }
    if (event.type == engine::InputEventType::Scroll) {
      words += 's';
      Append(words, event.position.x);
      words += ',';
      Append(words, event.position.y);
      words += ',';
      Append(words, event.scroll);
      continue;
    }
    words += PointerLetter(event.type);
    Append(words, event.pointerId);
    words += ',';
    Append(words, event.position.x);
    words += ',';
    Append(words, event.position.y);
  }
  return words;
}

// Empty text gives an empty list, not nullopt. One bad word refuses the whole text.
std::optional<std::vector<engine::InputEvent>> InputLogFormat::DecodeEvents(std::string_view words) {
  std::vector<engine::InputEvent> events;
  while (!words.empty()) {
    const size_t space = words.find(' ');
    const std::string_view word = words.substr(0, space);
    if (word.empty()) return std::nullopt;
    const std::optional<engine::InputEvent> event = DecodeEvent(word);
    if (!event) return std::nullopt;
    events.push_back(*event);
    // The last word has no space after it, and npos + 1 wraps to 0: substr would return the same
    // text again and the loop would not end.
    words = space == std::string_view::npos ? std::string_view() : words.substr(space + 1);
  }
  return events;
}

}  // namespace app
