#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "game/defence/WaveSpawnSettings.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// The next wave at a glance, beside the countdown: a mark and a count for
// each kind of creature it brings, in the order they come. Shown while the
// countdown to a next wave runs.
class WavePreview final : public engine::Component {
  ENGINE_COMPONENT(WavePreview)

 public:
  // One kind's mark (its colour is the creature's) and its count.
  struct KindEntry {
    EnemyType enemyType = EnemyType::Enemy_01_Scorpion;
    engine::Ref<engine::RectTransform> entry;
    engine::Ref<engine::Text> count;

    void Reflect(engine::Reflector& r) {
      r.Field("enemyType", enemyType);
      r.Field("entry", entry);
      r.Field("count", count);
    }
  };

  // The wave shown, or -1 while none is.
  int32_t ShownWave() const { return _shownWave; }

  void Start() override;
  void Update() override;
  void Reflect(engine::Reflector& r) override;

 private:
  void Show(int32_t waveIndex);
  const KindEntry* EntryOf(EnemyType type) const;

  engine::Ref<engine::GameObject> _content;
  std::vector<KindEntry> _kinds;
  std::vector<EnemySpawnGroup> _creatures;  // the shown wave's, kept between waves
  float _entryWidth = 110;  // entries stand right to left from the content's right edge
  int32_t _shownWave = -1;
};

}  // namespace game
