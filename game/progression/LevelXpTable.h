#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"

namespace game {

// The battle's XP table: entry i is the XP that takes the soldier from
// battle level index i to i + 1, counted from the start of level i.
class LevelXpTable final : public engine::DataAsset {
  ENGINE_ASSET(LevelXpTable)
 public:
  const std::vector<int32_t>& LevelsXp() const { return _levelsXp; }
  void SetLevelsXp(std::vector<int32_t> levelsXp) { _levelsXp = std::move(levelsXp); }

  void Reflect(engine::Reflector& r) override { r.Field("_levelsXp", _levelsXp); }
  // A level that costs nothing would be skipped in the same pickup as the
  // one before it, and a negative cost would run the accumulation backwards.
  void OnLoaded() override;

 private:
  std::vector<int32_t> _levelsXp;
};

}  // namespace game
