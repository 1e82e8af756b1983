/*
 * Turns joystick input, nearby creatures and trigger contacts into the soldier's movement, aim,
 * shooting and grenade throws. On a running frame, Update first lets the current state decide
 * whether he aims, then moves him, because Run takes its speed and facing from the state
 * AimAndShoot has just set. Trigger contacts record the nest he stands at, and Stand charges the
 * throw from that. Stratagem deployment, boarding and throwing put him in states that keep him
 * from aiming, and those end through later calls. Start has to run before a deployment, since it
 * records the bar's resting scale.
 */
#include "game/player/Player.h"

#include <algorithm>
#include <span>
#include <string>

#include "engine/media/Animator.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/common/Timing.h"
#include "game/player/BattleLink.h"
#include "game/player/CollectablesCollider.h"
#include "game/player/Direction.h"
#include "game/player/Granade.h"
#include "game/player/Gun.h"
#include "game/player/KelvoProjectileScript.h"
#include "game/player/MapTriggers.h"
#include "game/player/StratagemDeploymentLink.h"
#include "game/progression/MetaUpgradeEffects.h"

namespace game {
namespace {

constexpr float kAimHeight = 0.15f;
constexpr float kGranadeFull = 100;
constexpr float kGranadeThrowDelay = 0.2f;
// Counted from the start of the throw. With a 0.2 s throw delay and a 1.5 s flight the grenade
// lands at 1.7 s, so the nest collapses 0.8 s after the blast.
constexpr float kCaveCollapseDelay = 2.5f;
constexpr float kBarPopScale = 0.4f;
constexpr float kBarPopSeconds = 0.18f;
constexpr glm::vec3 kGemPocket{0, 0.3f, 0};
constexpr float kGemArcHeight = 3;
constexpr float kGemArcSeconds = 0.55f;
constexpr int kGemArcResolution = 10;
constexpr float kBoardingSeconds = 0.3f;
// Shrinks him out of sight once he is aboard; his object stays active.
constexpr float kBoardedScale = 0.0001f;

// The event is looked up by type, so this empty type keeps it apart from other shared events that
// also carry a vec3.
struct JoystickMoveEvent : engine::Event<glm::vec3> {};

}  // namespace

engine::Event<glm::vec3>& Player::OnJoystickMove() { return engine::Shared<JoystickMoveEvent>(); }

void Player::Start() {
  CharacterBase::Start();
  ShowStratagemBar(false);
  _currShootingRange = _shootingRangeRunning;
  // Taken once, while the bar is at rest. The pop animation starts from and returns to this value,
  // so repeated deployments cannot shrink the bar step by step.
  if (engine::GameObject* bar = _barStratagem.Get()) _defaultStratagemBarScale = bar->GetTransform().LocalScale();
  UpdateHealthBar();
  ApplySavedMetaUpgrades();
}

void Player::ApplySavedMetaUpgrades() {
  const BattleLink* battle = BattleLink::Current();
  const MetaUpgradeListSO* catalogue = battle ? battle->MetaUpgradeCatalogue() : nullptr;
  // Without a catalogue no node is owned, and the factors are 1.
  ApplyMetaUpgrades(catalogue ? MetaUpgradeEffects::ForSavedProgress(*catalogue) : MetaUpgradeEffects({}, -1));
}

// The factors are set, not multiplied into the old ones, so applying the upgrades again does not
// compound them.
void Player::ApplyMetaUpgrades(const MetaUpgradeEffects& effects) {
  Gun* gun = _gun.Get();
  if (!gun) return;
  gun->SetDamageUpgradePercentage(effects.DamageMultiplier());
  gun->SetFireRateUpgradePercentage(effects.FireRateMultiplier());
}

void Player::Update() {
  // He acts on the frames the battle's time runs. A pause or the cards come
  // in the middle of a frame: that frame has run its time and is played in
  // full, and the frame they end on has not and is skipped, whichever side
  // of the pause menu his update falls on.
  if (const BattleLink* battle = BattleLink::Current(); battle && !battle->IsGameOn()) return;
  if (engine::Time::DeltaTime() == 0) return;
  // While ragdolling he neither aims nor moves, and no joystick event goes out.
  if (_currPlayerState == PlayerState::IsRagdolling) return;

  switch (_currPlayerState) {
    case PlayerState::IsDeployingStratagem:
      if (engine::Image* fill = _barSkillColorImage.Get()) {
        const StratagemDeploymentLink* deployment = StratagemDeploymentLink::Current();
        fill->SetFillAmount(deployment ? deployment->DeploymentFinishedRatio() : 0);
      }
      SetAnimBool(ANIM_SHOOT, false);
      SetAnimBool(ANIM_DEPLOY, true);
      StopGun();
      break;
    // AimAndShoot would replace this state with idle or shooting, so it is not called here. The
    // callback in ThrowGranade ends the state; until then he can still run or stand.
    case PlayerState::IsThrowingGrenade:
      SetAnimBool(ANIM_SHOOT, false);
      StopGun();
      break;
    default:
      AimAndShoot();
      break;
  }

  glm::vec3 dir(0);
  const engine::FloatingJoystick* joystick = floatingJoystick.Get();
  const glm::vec2 axes = joystick ? glm::vec2(joystick->Horizontal(), joystick->Vertical()) : glm::vec2(0);
  // The joystick applies its own dead zone: anything but exact zero runs.
  if (axes.x == 0 && axes.y == 0) {
    Stand();
  } else {
    dir = glm::vec3(axes.x, 0, axes.y);  // not normalised: half a stick is half speed
    Run(dir);
  }
  // Sent while standing too, with a zero vector, so listeners learn that he has stopped.
  OnJoystickMove().Invoke(dir);
}

void Player::AimAndShoot() {
  // This call also refreshes _nearestEnemyDistance, so it has to come before the range test.
  const CharacterBase* enemy = GetNearestEnemy();
  SetAnimBool(ANIM_DEPLOY, false);
  if (!enemy || _nearestEnemyDistance > _currShootingRange) {
    _currPlayerState = PlayerState::IsIdle;
    SetAnimBool(ANIM_SHOOT, false);
    StopGun();
    return;
  }
  _currPlayerState = PlayerState::IsShooting;
  SetAnimBool(ANIM_SHOOT, true);
  engine::Transform& self = GetTransform();
  const glm::vec3 position = self.Position();
  const glm::vec3 enemyPosition = enemy->GetTransform().Position();
  // The enemy's own height is ignored: the point lies slightly above the soldier's position,
  // wherever the enemy stands. For one 3 units ahead the offset is (0, 0.15, 3), which tilts the
  // aim up by about 0.05 once normalised.
  const glm::vec3 aimPoint(enemyPosition.x, position.y + kAimHeight, enemyPosition.z);
  _lookDirection = NormalizedOrZero(aimPoint - position);
  Face(_lookDirection);
  // Called on each frame with a target in range. The gun ignores it while already firing, so the
  // cadence is not restarted.
  if (Gun* gun = _gun.Get()) gun->StartShooting(0);
}

void Player::Stand() {
  SetAnimBool(ANIM_RUN, false);
  currentSpeed = 0;
  // Only the horizontal speed is cleared; the vertical part is kept so that standing still does
  // not cancel a fall.
  if (engine::Rigidbody* body = rb.Get()) body->SetVelocity(glm::vec3(0, body->Velocity().y, 0));
  if (_isInsideAreaGranade) {
    ShowGranadeBar(true);
    // The increment is charge per second, so the time to fill does not depend on the frame rate:
    // 50 a second would reach the full 100 after 2 seconds of standing.
    _granadeReady += _granadeIncrement * engine::Time::DeltaTime();
    SetGranadeSlider(_granadeReady);
    if (_granadeReady >= kGranadeFull) {
      ThrowGranade();
      // One entry gives one throw: charging starts again only when OnTriggerEnter sets the flag
      // anew.
      _isInsideAreaGranade = false;
    }
  }
  // Closes a share of the remaining gap each frame, so the range grows quickly at first and then
  // settles. A speed of 3 over a 0.02 s frame covers 6% of the gap. The clamp makes a long frame
  // land on the standing range instead of overshooting it.
  const float t = std::clamp(_shootingRangeAdjustmentSpeed * engine::Time::DeltaTime(), 0.0f, 1.0f);
  _currShootingRange += (_shootingRangeStanding - _currShootingRange) * t;
}

void Player::Run(const glm::vec3& dir) {
  SetAnimBool(ANIM_RUN, true);
  _hasMoved = true;
  const float speed = GetMovingSpeed();
  currentSpeed = speed;
  if (engine::Rigidbody* body = rb.Get()) {
    body->SetVelocity(glm::vec3(speed * dir.x, body->Velocity().y, speed * dir.z));
  }
  // While shooting he strafes, still facing his target.
  if (_currPlayerState != PlayerState::IsShooting) {
    Face(dir);
    _lookDirection = dir;
    if (_currPlayerState == PlayerState::IsDeployingStratagem) {
      // Moving breaks off a deployment. Run does not change the state itself, so the interruption
      // is reported again on further running frames for as long as the state stays the same.
      if (StratagemDeploymentLink* deployment = StratagemDeploymentLink::Current()) {
        deployment->DeploymentInterrupted();
      }
    }
  }
  if (_isInsideAreaGranade) {
    // The charge needs unbroken standing: at 90, a single running frame sends it back to 0.
    _granadeReady = 0;
    SetGranadeSlider(0);
    ShowGranadeBar(false);
  }
  // Running drops the range at once, while Stand wins it back gradually.
  _currShootingRange = _shootingRangeRunning;
}

// He stays upright: only the direction in plan turns him.
void Player::Face(const glm::vec3& direction) {
  const glm::vec3 flat(direction.x, 0, direction.z);
  // With hardly any horizontal part there is no heading to turn to, so he keeps the one he has.
  if (glm::length(flat) <= 1e-5f) return;
  const glm::quat rotation = engine::Transform::LookRotation(flat);
  // The body and the transform both get the rotation, so code that reads either one later in the
  // frame sees the same facing.
  if (engine::Rigidbody* body = rb.Get()) body->SetRotation(rotation);
  GetTransform().SetRotation(rotation);
}

// Compares distances in plan only, so height differences do not matter. The transforms and the
// creatures are read by the same index and must stay in the same order. With no creatures it
// returns null and leaves the stored distance infinite.
CharacterBase* Player::GetNearestEnemy() {
  const glm::vec3 position = GetTransform().Position();
  CharacterBase* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  const Roster<CharacterBase>& creatures = Creatures();
  const std::span<engine::Transform* const> places = creatures.Transforms();
  for (size_t i = 0; i < places.size(); ++i) {
    const float distance = SqrHorizontalDistance(places[i]->Position(), position);
    // Strictly smaller: among equal distances the first met wins.
    if (distance < best) {
      best = distance;
      nearest = creatures[i];
    }
  }
  _nearestEnemyDistance = best;
  return nearest;
}

float Player::GetMovingSpeed() const {
  return _currPlayerState == PlayerState::IsShooting ? _movingSpeedShooting : _movingSpeedMax;
}

void Player::StartDeployingStratagem() {
  if (_hasDied || _currPlayerState == PlayerState::IsRagdolling) return;
  _currPlayerState = PlayerState::IsDeployingStratagem;
  const StratagemDeploymentLink* deployment = StratagemDeploymentLink::Current();
  if (engine::Image* fill = _barSkillColorImage.Get()) {
    // Green is also the choice when there is no current deployment.
    fill->SetSprite(deployment && deployment->IsDeployingRedSkill() ? _barSpriteRed : _barSpriteGreen);
  }
  if (engine::Image* icon = _barSkillIconImage.Get(); icon && deployment) {
    icon->SetSprite(deployment->DeployingSkillIcon());
  }
  if (engine::GameObject* bar = _barStratagem.Get()) {
    engine::Transform& barTransform = bar->GetTransform();
    // Starts at 40% of the recorded scale, not of the current one, so a deployment begun during an
    // earlier pop still grows back to full size.
    barTransform.SetLocalScale(kBarPopScale * _defaultStratagemBarScale);
    engine::Tween::Scale(barTransform, _defaultStratagemBarScale, kBarPopSeconds).SetEase(engine::Ease::OutCirc);
  }
  ShowStratagemBar(true);
}

void Player::StopDeployingStratagem() {
  // Returning to idle while ragdolling would let Update aim and move him again.
  if (_hasDied || _currPlayerState == PlayerState::IsRagdolling) return;
  _currPlayerState = PlayerState::IsIdle;
  ShowStratagemBar(false);
}

void Player::OnStratagemDeployed() {
  ShowStratagemBar(false);
  _currPlayerState = PlayerState::IsIdle;
}

void Player::ThrowGranade() {
  ShowGranadeBar(false);
  _currPlayerState = PlayerState::IsThrowingGrenade;
  SetAnimBool(ANIM_GRENADE, true);
  // The callback needs its own reference: he may leave the area during the delay, and
  // OnTriggerExit then resets _currCave. Both references are checked again when the delay ends,
  // because either object may be gone by then.
  engine::Ref<GrenadeTarget> cave = _currCave;
  engine::Ref<Player> self(this);
  Timing::Instance().CallAction(kGranadeThrowDelay, [self, cave] {
    Player* player = self.Get();
    if (!player) return;
    // Done before the template is checked, so he leaves the throwing state even when there is no
    // grenade to spawn.
    player->_currPlayerState = PlayerState::IsIdle;
    player->SetAnimBool(ANIM_GRENADE, false);
    const Granade* prototype = player->_granadePrefab.Get();
    if (!prototype) return;
    auto& granade = engine::Instantiate(*prototype, player->GetTransform().Position(), glm::quat(1, 0, 0, 0));
    if (const GrenadeTarget* nest = cave.Get(); nest && nest->GranadeThrowTarget()) {
      granade.Setup(nest->GranadeThrowTarget()->Position());
    }
  });
  // The nest's collapse is timed from the throw, not from the landing.
  if (GrenadeTarget* nest = cave.Get()) nest->DestroyCave(kCaveCollapseDelay);
}

void Player::MovePlayerToTheSpaceship(engine::Transform& seat) {
  if (engine::Animator* anim = _characterAnim.Get()) anim->SetTrigger("Dive");
  // From here on Update leaves him alone, so the joystick cannot pull him off the seat while the
  // tween runs.
  _currPlayerState = PlayerState::IsRagdolling;
  engine::Transform& self = GetTransform();
  // Parenting comes first: the tween then runs in the seat's space, and its zero target stays on
  // the seat even if the seat moves.
  self.SetParent(&seat);
  if (engine::Rigidbody* body = rb.Get()) body->SetVelocity(glm::vec3(0));
  if (BattleLink* battle = BattleLink::Current()) battle->HideRangeCircle();
  engine::Tween::LocalMove(self, glm::vec3(0), kBoardingSeconds).OnComplete([&self] {
    self.SetLocalScale(glm::vec3(kBoardedScale));
  });
}

void Player::PickUpGem(engine::GameObject& gem) {
  // The local position is read after this, so the start and the pocket are both in the soldier's
  // space and the gem follows him as he runs.
  gem.GetTransform().SetParent(&GetTransform());
  MoveObjectInArc(gem.GetTransform().LocalPosition(), kGemPocket, kGemArcHeight, kGemArcSeconds, gem);
}

void Player::MoveObjectInArc(const glm::vec3& startPos, const glm::vec3& endPos, float height, float time,
                             engine::GameObject& object) {
  // The height is added to the midpoint of the two ends. From (2, 0, 0) to (0, 0.3, 0) with a
  // height of 3, the top is (1, 3.15, 0). The object is destroyed when it reaches the end.
  const glm::vec3 top = (startPos + endPos) * 0.5f + glm::vec3(0, height, 0);
  engine::Transform& target = object.GetTransform();
  target.SetLocalPosition(startPos);
  engine::Tween::LocalPath(target, {top, endPos}, time, kGemArcResolution)
      .SetEase(engine::Ease::Linear)
      .OnComplete([&object] { engine::Destroy(object); });
}

void Player::UpdateHealthBar() {
  if (engine::Text* text = _barHealthText.Get()) text->SetText(std::to_string(_currHealth));
  if (engine::Slider* slider = _barHealthSlider.Get()) {
    // Converting before the division keeps the fraction: 45 of 60 gives 0.75.
    slider->SetValue(static_cast<float>(_currHealth) / static_cast<float>(_defaultHealth));
  }
}

void Player::ShowStratagemBar(bool show) { SetShown(_barStratagem, show); }

bool Player::TakeDamage(int32_t amount, CharacterType from, std::optional<glm::vec3> direction, bool isFireDamage) {
  const bool taken = CharacterBase::TakeDamage(amount, from, direction, isFireDamage);
  // Has to follow the base call, which settles the new health; after a refused hit it merely
  // redraws the same value.
  UpdateHealthBar();
  return taken;
}

void Player::Die(int32_t, std::optional<glm::vec3>, bool) {
  if (_hasDied) return;
  // Set before the battle is told, so a further call to Die, even one made from within GameOver,
  // returns at once and the game ends once.
  _hasDied = true;
  if (BattleLink* battle = BattleLink::Current()) battle->GameOver();
  SetAnimBool(ANIM_SHOOT, false);
  SetAnimBool(ANIM_RUN, false);
  SetAnimBool("Dead", true);
  if (engine::Animator* anim = _characterAnim.Get()) anim->SetTrigger("Dive");
  if (CollectablesCollider* pickup = _collectablesCollider.Get()) pickup->GetGameObject().SetActive(false);
  // Update is what normally stops the gun, and it will not run again once this component is
  // disabled below, so the firing loop has to be ended here.
  if (Gun* gun = _gun.Get()) {
    gun->StopShooting();
    gun->SetEnabled(false);
  }
  SetEnabled(false);
  if (engine::Slider* health = _barHealthSlider.Get()) health->GetGameObject().SetActive(false);
}

void Player::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& volume = other.GetGameObject();
  if (volume.CompareTag("Enemy")) {
    if (auto* enemy = volume.GetComponentInParent<SoldierTouchTarget>()) enemy->OnPlayerTouched(true);
  } else if (volume.CompareTag("AreaMission")) {
    _isInsideAreaMission = true;
  } else if (volume.CompareTag("AreaGranade")) {
    _isInsideAreaGranade = true;
    ShowGranadeBar(true);
    engine::Transform* parent = volume.GetTransform().Parent();
    // Only the volume's direct parent is asked for the nest. If it has none the reference is left
    // empty, and a throw made here brings no nest down.
    _currCave.Reset(parent ? parent->GetGameObject().GetComponent<GrenadeTarget>() : nullptr);
  } else if (volume.CompareTag("CollectingMission")) {
    if (auto* site = volume.GetComponent<EnemySpawningSite>()) site->SpawnEnemies();
  } else if (volume.CompareTag("Gem")) {
    if (const auto* gems = volume.GetComponent<PickupList>()) {
      for (engine::GameObject* gem : gems->List()) PickUpGem(*gem);
    }
    // A gem volume fires once.
    other.SetEnabled(false);
  }
}

void Player::OnTriggerExit(engine::Collider& other) {
  engine::GameObject& volume = other.GetGameObject();
  if (volume.CompareTag("Enemy")) {
    if (auto* enemy = volume.GetComponentInParent<SoldierTouchTarget>()) enemy->OnPlayerTouched(false);
  } else if (volume.CompareTag("AreaMission")) {
    _isInsideAreaMission = false;
  } else if (volume.CompareTag("AreaGranade")) {
    // The charge is kept; only moving empties it.
    _isInsideAreaGranade = false;
    ShowGranadeBar(false);
    // A throw already under way holds its own reference to the nest and is not affected.
    _currCave.Reset();
  }
}

void Player::StopGun() {
  if (Gun* gun = _gun.Get()) gun->StopShooting();
}

void Player::SetAnimBool(const char* name, bool value) {
  if (engine::Animator* anim = _characterAnim.Get()) anim->SetBool(name, value);
}

void Player::ShowGranadeBar(bool show) { SetShown(_barGranade, show); }

void Player::SetGranadeSlider(float value) {
  if (engine::Slider* slider = _barGranadeSlider.Get()) slider->SetValue(value);
}

void Player::Reflect(engine::Reflector& r) {
  // The base class registers its fields first. Running state, such as the grenade charge and the
  // current shooting range, is left out of the list below.
  CharacterBase::Reflect(r);
  r.Field("_movingSpeedMax", _movingSpeedMax);
  r.Field("_movingSpeedShooting", _movingSpeedShooting);
  r.Field("_shootingRangeRunning", _shootingRangeRunning);
  r.Field("_shootingRangeStanding", _shootingRangeStanding);
  r.Field("_shootingRangeAdjustmentSpeed", _shootingRangeAdjustmentSpeed);
  r.Field("floatingJoystick", floatingJoystick);
  r.Field("rb", rb);
  r.Field("_barGranade", _barGranade);
  r.Field("_barGranadeSlider", _barGranadeSlider);
  r.Field("_granadePrefab", _granadePrefab);
  r.Field("_barHealthSlider", _barHealthSlider);
  r.Field("_barHealthText", _barHealthText);
  r.Field("_collectablesCollider", _collectablesCollider);
  r.Field("_barStratagem", _barStratagem);
  r.Field("_barSkillColorImage", _barSkillColorImage);
  r.Field("_barSkillIconImage", _barSkillIconImage);
  r.Field("_barSpriteGreen", _barSpriteGreen);
  r.Field("_barSpriteRed", _barSpriteRed);
  r.Field("_granadeIncrement", _granadeIncrement);
  r.Field("_parHit", _parHit);
}

}  // namespace game
