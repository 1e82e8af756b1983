/*
 * Shows which creatures the next wave brings while the countdown runs. Update() polls the
 * TowerDefenseManager but rebuilds the row only when the wave number differs from _shownWave,
 * where -1 stands for nothing shown.
 */
#include "game/ui/WavePreview.h"

#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/defence/LevelWaveController.h"
#include "game/defence/TowerDefenseManager.h"

namespace game {

// Update() would not hide the content at first: _shownWave starts at -1, which equals the value
// for no countdown, so it returns early.
void WavePreview::Start() { SetShown(_content, false); }

void WavePreview::Update() {
  const TowerDefenseManager* director = TowerDefenseManager::Instance();
  // During the countdown after wave index 2 this gives 3; with no manager or no countdown it gives
  // -1.
  const int32_t next = director && director->IsCountingToNextWave() ? director->CurrWaveIndex() + 1 : -1;
  if (next == _shownWave) return;
  _shownWave = next;
  SetShown(_content, next >= 0);
  if (next >= 0) Show(next);
}

const WavePreview::KindEntry* WavePreview::EntryOf(EnemyType type) const {
  for (const KindEntry& kind : _kinds) {
    if (kind.enemyType == type) return &kind;
  }
  return nullptr;
}

void WavePreview::Show(int32_t waveIndex) {
  _creatures.reserve(_kinds.size());  // a kind each at most
  for (const KindEntry& kind : _kinds) {
    // The last wave may have had kinds that this one lacks, so all marks go off before the needed
    // ones come on.
    if (engine::RectTransform* entry = kind.entry.Get()) entry->GetGameObject().SetActive(false);
  }
  // The manager is not checked again, because Update() calls this only with an index it has just
  // got from that manager.
  const LevelWaveController* table = TowerDefenseManager::Instance()->CurrentWaveController();
  if (!table) return;
  // The kind that comes first stands leftmost, so the row reads in order.
  table->WaveCreatures(waveIndex, _creatures);
  float right = 0;
  // Filling runs from the last kind at x = 0 towards the left. With the default width of 110,
  // kinds A, B, C stand at -220, -110 and 0.
  for (auto kind = _creatures.rbegin(); kind != _creatures.rend(); ++kind) {
    const KindEntry* shown = EntryOf(kind->enemyType);
    engine::RectTransform* entry = shown ? shown->entry.Get() : nullptr;
    // Skipping before the width is subtracted means a kind without a mark leaves no gap.
    if (!entry) continue;
    entry->GetGameObject().SetActive(true);
    entry->SetAnchoredPosition({right, entry->AnchoredPosition().y});
    right -= _entryWidth;
    if (engine::Text* count = shown->count.Get()) count->SetText(std::to_string(kind->numberOfEnemies));
  }
}

void WavePreview::Reflect(engine::Reflector& r) {
  r.Field("_content", _content);
  r.Field("_kinds", _kinds);
  r.Field("_entryWidth", _entryWidth);
}

}  // namespace game
