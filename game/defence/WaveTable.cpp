/*
 * Checks a wave table once it is loaded and throws std::invalid_argument at the first broken rule,
 * with the path of the field in the message.
 */
#include "game/defence/WaveTable.h"

#include <stdexcept>
#include <string>

namespace game {

namespace {

[[noreturn]] void Reject(const std::string& field, const std::string& expected) {
  throw std::invalid_argument(field + ": expected " + expected);
}

std::string WaveField(size_t wave, const char* field) {
  return "_waves[" + std::to_string(wave) + "]." + field;
}

}  // namespace

void WaveTable::Reflect(engine::Reflector& r) { r.Field("_waves", _waves); }

void WaveTable::OnLoaded() {
  // The win check starts on moving into the last wave, which a single wave would never do.
  if (_waves.size() < 2) Reject("_waves", "at least two waves (the win is checked from the last one)");
  for (size_t w = 0; w < _waves.size(); ++w) {
    const WaveGroup& wave = _waves[w];
    if (wave.waveDuration <= 0) Reject(WaveField(w, "waveDuration"), "a length above 0 seconds");
    if (wave.spawnPoints.empty()) Reject(WaveField(w, "spawnPoints"), "at least one spawn point");
    // Starting from 0 also rejects a negative first delay.
    float previousDelay = 0;
    for (size_t s = 0; s < wave.spawnPoints.size(); ++s) {
      const WaveSpawnSettings& spawn = wave.spawnPoints[s].settings;
      const std::string field = WaveField(w, "spawnPoints[") + std::to_string(s) + "]._spawnDelay";
      // Equal delays pass: 0, 2, 2 is accepted, while 0, 3, 2 is rejected at its third point.
      if (spawn._spawnDelay < previousDelay) {
        Reject(field, "at least " + std::to_string(previousDelay) +
                          " (spawn points in order of delay, so the last one spawns last)");
      }
      // A delay equal to the length passes, so a wave of 30 seconds accepts 30 but not 31.
      if (spawn._spawnDelay > static_cast<float>(wave.waveDuration)) {
        Reject(field, "at most the wave's " + std::to_string(wave.waveDuration) + " seconds");
      }
      previousDelay = spawn._spawnDelay;
    }
  }
}

}  // namespace game
