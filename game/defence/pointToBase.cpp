/*
 * Looks up the soldier and the base once in Start, then stretches a line between them in Update
 * while they are far enough apart, scrolling its texture each frame.
 */
#include "game/defence/pointToBase.h"

#include "engine/media/LineRenderer.h"
#include "engine/media/Material.h"
#include "game/common/DefenceBattleLink.h"
#include "game/defence/Tower.h"
#include "game/defence/TowerDefenseManager.h"
#include "game/player/CharacterBase.h"

namespace game {

void pointToBase::Start() {
  const DefenceBattleLink* battle = DefenceBattleLink::Current();
  const CharacterBase* soldier = battle ? battle->Soldier() : nullptr;
  // Without a soldier the reference stays empty, and Update then leaves the line's ends alone.
  _player.Reset(soldier ? &soldier->GetTransform() : nullptr);
  const TowerDefenseManager* director = TowerDefenseManager::Instance();
  Tower* base = director ? director->Tower() : nullptr;
  _base.Reset(base ? &base->GetTransform() : nullptr);
}

void pointToBase::Update() {
  if (_base && _player && _lineRenderer &&
      glm::distance(_player->Position(), _base->Position()) >= SHOW_DISTANCE) {
    _lineRenderer->GetGameObject().SetActive(true);
    const glm::vec3 lift(0, LINE_HEIGHT, 0);
    // Both ends are raised by the same height, which keeps the line off the ground points it
    // joins.
    _lineRenderer->SetPositions({_player->Position() + lift, _base->Position() + lift});
  }
  // Unscaled time keeps the texture moving while game time is slowed or paused.
  _currentOffset.x += _scrollSpeed * engine::Time::UnscaledDeltaTime();
  if (_lineRenderer) _lineRenderer->GetMaterial().SetTextureOffset(_currentOffset);
}

void pointToBase::Reflect(engine::Reflector& r) {
  r.Field("_lineRenderer", _lineRenderer);
  r.Field("_scrollSpeed", _scrollSpeed);
}

}  // namespace game
