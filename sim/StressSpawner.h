#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

namespace engine {
class World;
}

namespace sim {

// Puts `count` extra creatures of every kind in the enemy list around the
// battle map, 10 to 30 m from the tower, for measuring a crowded frame. They
// come in the first battle, a few each frame from its start, so that no
// single frame pays for the whole crowd. The crowd would bring the soldier
// down in a few seconds and the measurement with him: from the battle's
// start the soldier and the base are back at full health before each frame,
// so the crowd keeps pressing for as long as the run measures it.
class StressSpawner {
 public:
  static constexpr size_t kPerFrame = 25;

  StressSpawner(engine::World& world, size_t count, uint64_t seed);
  ~StressSpawner();
  StressSpawner(const StressSpawner&) = delete;
  StressSpawner& operator=(const StressSpawner&) = delete;

  // Before each frame while the first battle runs: the next few creatures,
  // and the soldier and the base held up. Throws std::runtime_error when the
  // data has no enemy list.
  void BeforeFrame();
  size_t Spawned() const { return spawned_; }

 private:
  void SpawnNext();

  engine::World& world_;
  size_t count_;
  size_t spawned_ = 0;
  // Apart from the game's own random numbers, so a stress run plays the same battle.
  std::mt19937_64 random_;
  uint64_t sceneListener_ = 0;
  bool battleSceneBuilt_ = false;
  bool battleStarted_ = false;
  bool battleLeft_ = false;
};

}  // namespace sim
