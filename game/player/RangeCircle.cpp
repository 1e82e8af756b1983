/*
 * Start reads the soldier's two range limits once, and Update turns his current range into the
 * ring's scale each frame; with no soldier found at the start, the ring stays as it was.
 */
#include "game/player/RangeCircle.h"

#include "game/player/BattleLink.h"
#include "game/player/Player.h"

namespace game {

void RangeCircle::Start() {
  _player.Reset(BattleLink::CurrentSoldier());
  if (!_player) return;
  _rangeMin = _player->ShootingRangeRunning();
  _rangeDiff = _player->ShootingRangeStanding() - _rangeMin;
  _scaleDiff = _range60 - _range35;
}

void RangeCircle::Update() {
  if (!_player) return;
  engine::Transform& ring = GetTransform();
  ring.Rotate({0, 0, _rotateSpeed * engine::Time::DeltaTime()});
  ring.SetPosition(_player->GetTransform().Position() + glm::vec3(0, HEIGHT_ABOVE_SOLDIER, 0));
  // A soldier whose range never changes keeps the running ring rather than
  // dividing by nothing.
  const float grown = _rangeDiff != 0 ? (_player->CurrShootingRange() - _rangeMin) / _rangeDiff : 0;
  // With the default scales, a range of 47.5 between 35 and 60 gives 0.78 + 0.5 × 0.23 = 0.895.
  ring.SetLocalScale(glm::vec3(_range35 + grown * _scaleDiff));
}

void RangeCircle::Reflect(engine::Reflector& r) {
  r.Field("_rotateSpeed", _rotateSpeed);
  r.Field("_range35", _range35);
  r.Field("_range60", _range60);
}

}  // namespace game
