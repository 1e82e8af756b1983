/*
 * Reads a whole .wav file into memory and walks its chunks until the first data chunk, whose
 * samples it returns. The fmt chunk must come before it, as it proves the layout that the samples
 * are decoded by; chunks with other tags are skipped. The read helpers do not check bounds, so
 * ReadWav checks lengths before it calls them.
 */
#include "engine/audio/WavFile.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

uint32_t Read32(const std::vector<char>& bytes, size_t at) {
  uint32_t value = 0;
  // Lowest byte first: 44 AC 00 00 in hex gives 44100. Going through uint8_t keeps a byte of 0x80
  // or more from spreading its sign over the higher bits.
  for (size_t i = 0; i < 4; ++i) value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
  return value;
}

uint16_t Read16(const std::vector<char>& bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}

bool TagAt(const std::vector<char>& bytes, size_t at, const char* tag) {
  return at + 4 <= bytes.size() && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

}  // namespace

WavSound ReadWav(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const auto fail = [&](const std::string& expected) -> std::invalid_argument {
    return std::invalid_argument(file.string() + ": expected " + expected);
  };
  if (!in) throw fail("a readable .wav file");
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!TagAt(bytes, 0, "RIFF") || !TagAt(bytes, 8, "WAVE")) throw fail("a RIFF WAVE header");
  WavSound sound;
  bool format = false;
  // Chunks follow the header, each a tag, a length and its bytes (padded to even).
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const size_t length = Read32(bytes, at + 4);
    const size_t body = at + 8;
    // Checked before the body is touched; the reads below depend on it.
    if (body + length > bytes.size()) throw fail("chunks that fit in the file");
    if (TagAt(bytes, at, "fmt ")) {
      // The length is tested first because the fields read here reach up to byte 15 of the body.
      if (length < 16 || Read16(bytes, body) != 1) throw fail("PCM samples");
      if (Read16(bytes, body + 2) != 1) throw fail("one channel (mono)");
      if (Read16(bytes, body + 14) != 16) throw fail("16-bit samples");
      // A rate too large for int32_t turns negative here and fails the next check.
      sound.sampleRate = static_cast<int32_t>(Read32(bytes, body + 4));
      if (sound.sampleRate <= 0) throw fail("a sample rate above 0");
      format = true;
    } else if (TagAt(bytes, at, "data")) {
      if (!format) throw fail("the fmt chunk before the data");
      // An odd last byte is left out: a length of 5 gives 2 samples.
      sound.samples.resize(length / 2);
      for (size_t i = 0; i < sound.samples.size(); ++i) {
        sound.samples[i] = static_cast<int16_t>(Read16(bytes, body + 2 * i));
      }
      if (sound.samples.empty()) throw fail("at least one sample");
      return sound;
    }
    // A body of 5 bytes is followed by one byte of padding, so the next chunk starts 6 bytes on.
    at = body + length + (length & 1);
  }
  throw fail("a data chunk");
}

}  // namespace engine
