#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "game/defence/WaveSpawnSettings.h"

namespace game {

// One spawn point of a wave table: where it stands, relative to its wave
// group, and what it makes.
struct WaveSpawnPoint {
  glm::vec3 position{0};
  WaveSpawnSettings settings;

  void Reflect(engine::Reflector& r) {
    r.Field("position", position);
    settings.Reflect(r);
  }
};

// One wave: its length and its spawn points, in order of delay.
struct WaveGroup {
  int32_t waveDuration = 0;  // seconds
  // The wave's spawn points stand around the soldier, not the base.
  bool positionWave = false;
  std::vector<WaveSpawnPoint> spawnPoints;

  void Reflect(engine::Reflector& r) {
    r.Field("waveDuration", waveDuration);
    r.Field("positionWave", positionWave);
    r.Field("spawnPoints", spawnPoints);
  }
};

// The waves of one level of the cycle. Checked on load: at least two waves
// (the win is checked from the last), each with a length and at least one
// spawn point, spawn points in order of delay and none after its wave ends.
class WaveTable final : public engine::DataAsset {
  ENGINE_ASSET(WaveTable)

 public:
  const std::vector<WaveGroup>& Waves() const { return _waves; }

  void Reflect(engine::Reflector& r) override;
  void OnLoaded() override;

 private:
  std::vector<WaveGroup> _waves;
};

}  // namespace game
