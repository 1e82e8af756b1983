#include "sim/Autopilot.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <span>
#include <utility>

#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/services/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/defence/Tower.h"
#include "game/defence/TowerDefenseManager.h"
#include "game/enemies/Enemy.h"
#include "game/flow/GameManager.h"
#include "game/player/CollectableCrystal.h"
#include "game/player/Gun.h"
#include "game/player/KelvoProjectileScript.h"
#include "game/player/Player.h"
#include "game/ui/GameUI.h"
#include "game/ui/LoadSceneButton.h"
#include "game/ui/SummaryScreenController.h"
#include "sim/UpgradeShopping.h"

namespace sim {
namespace {

glm::vec2 Plan(const glm::vec3& position) { return {position.x, position.z}; }

glm::vec2 NormalizedOrZero(glm::vec2 v) {
  const float length = glm::length(v);
  return length > 1e-4f ? v / length : glm::vec2(0);
}

const engine::GameObject* ContinueButton() {
  const game::GameUI* hud = game::GameUI::Instance();
  const game::SummaryScreenController* summary = hud ? hud->SummaryScreenController() : nullptr;
  if (!summary || !summary->GetGameObject().ActiveInHierarchy() || !summary->ContinueButton()) return nullptr;
  return &summary->ContinueButton()->GetGameObject();
}

// The walks below read where each creature stands from the roster's compact
// list, and look at a creature itself only when its place makes it count.

// The living creature nearest to `at`, and how far it is.
std::pair<const game::Enemy*, float> NearestEnemy(glm::vec2 at) {
  const game::Enemy* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::infinity();
  const game::Roster<game::Enemy>& creatures = game::Enemy::Entities();
  const std::span<engine::Transform* const> places = creatures.Transforms();
  for (size_t i = 0; i < places.size(); ++i) {
    const float distance = glm::distance(at, Plan(places[i]->Position()));
    if (distance < nearestDistance && creatures[i]->IsAlive()) {
      nearestDistance = distance;
      nearest = creatures[i];
    }
  }
  return {nearest, nearestDistance};
}

// Half the band his bullets sweep, either side of his centre: the gun is
// held off to one side and a bullet hits with its whole sphere.
float ShotHalfWidth(const game::Player& soldier) {
  constexpr float kFallback = 0.5f;
  const game::Gun* gun = soldier.GetGameObject().GetComponentInChildren<game::Gun>();
  const game::KelvoProjectileScript* bullet = gun ? gun->KelvoProjectileScript() : nullptr;
  if (!bullet) return kFallback;
  return std::abs(gun->GetTransform().LocalPosition().x) + bullet->HitRadius();
}

const game::Tower* MainTower() {
  const game::TowerDefenseManager* director = game::TowerDefenseManager::Instance();
  return director ? director->Tower() : nullptr;
}

glm::vec2 TowerPosition() {
  const game::Tower* tower = MainTower();
  return tower ? Plan(tower->GetTransform().Position()) : glm::vec2(0);
}

// A creature biting the tower, or one bound for it within `threatDistance`.
bool TowerThreatened(float biteDistance, float threatDistance) {
  const game::Tower* mainTower = MainTower();
  const engine::Transform* towerTransform = mainTower ? &mainTower->GetTransform() : nullptr;
  const glm::vec2 tower = TowerPosition();
  const game::Roster<game::Enemy>& creatures = game::Enemy::Entities();
  const std::span<engine::Transform* const> places = creatures.Transforms();
  for (size_t i = 0; i < places.size(); ++i) {
    const float distance = glm::distance(tower, Plan(places[i]->Position()));
    const game::Enemy* enemy = creatures[i];
    if ((distance < biteDistance || (distance < threatDistance && enemy->TargetFollow() == towerTransform)) &&
        enemy->IsAlive()) {
      return true;
    }
  }
  return false;
}

}  // namespace

Autopilot::Autopilot(engine::World& world, Options options) : world_(world), options_(options), touch_(world), cards_(options.focus) {}

void Autopilot::BeforeFrame() {
  const std::string& scene = engine::SceneManager::ActiveSceneName();
  // The exit reloads the battle scene under the same name.
  const game::GameManager* battle = game::GameManager::Instance();
  if (scene != scene_ || battle != battle_) {
    scene_ = scene;
    battle_ = battle;
    sceneFrames_ = 0;
    shownFrames_ = 0;
    returningToPost_ = false;
    shotHalfWidth_ = 0;
    doneShopping_ = false;
    touch_.Reset();
  }
  ++sceneFrames_;
  if (battle) {
    PlayBattle(*battle);
    return;
  }
  PlayMainMenu();
}

void Autopilot::PlayMainMenu() {
  if (!doneShopping_) {
    if (const engine::GameObject* buy = UpgradeToBuy()) {
      TapWhenRead(buy);
      // A touch that changed nothing: leave the rest for the next visit.
      doneShopping_ = shownFrames_ > kShoppingPatienceFrames;
      return;
    }
  }
  // The consent notice's accept, the main menu's battle button.
  const game::LoadSceneButton* next = world_.FindObjectOfType<game::LoadSceneButton>();
  TapWhenRead(next ? &next->GetGameObject() : nullptr);
}

std::string_view Autopilot::AboutToTap() const {
  return shownFrames_ + 2 >= kReadFrames && shownFrames_ < kReadFrames ? reading_ : std::string_view();
}

void Autopilot::TapWhenRead(const engine::GameObject* target, std::string_view screen) {
  reading_ = screen;
  // Something new to read starts the reading again.
  if (target != readTarget_) shownFrames_ = 0;
  readTarget_ = target;
  if (!target) return;
  if (++shownFrames_ != kReadFrames) return;
  if (const engine::RectTransform* rect = target->GetComponent<engine::RectTransform>()) touch_.Tap(*rect);
}

void Autopilot::PlayBattle(const game::GameManager& battle) {
  if (const engine::GameObject* button = ContinueButton()) {
    touch_.Reset();
    TapWhenRead(button, "summary");
    return;
  }
  const game::Player* soldier = battle.Player();
  const engine::FloatingJoystick* joystick = soldier ? soldier->floatingJoystick.Get() : nullptr;
  if (const engine::GameObject* card = cards_.CardToPick()) {
    if (joystick) touch_.Steer(*joystick, glm::vec2(0));
    TapWhenRead(card, "cards");
    return;
  }
  if (const engine::GameObject* pointed = StratagemPlay::ButtonTheHandPointsAt()) {
    if (joystick) touch_.Steer(*joystick, glm::vec2(0));
    TapWhenRead(pointed);
    return;
  }
  TapWhenRead(nullptr);
  if (!joystick || options_.standStill) return;
  // He looks at the new battle before the first touch: a stick pressed while
  // the screen is still being laid out never reaches the joystick.
  if (!battle.IsGameOnAndNotPaused() || sceneFrames_ < kReadFrames) {
    touch_.Steer(*joystick, glm::vec2(0));
    return;
  }
  const auto [enemy, nearest] = NearestEnemy(Plan(soldier->GetTransform().Position()));
  // A deployment needs him to stand; only a bite about to land moves him.
  const bool holdForDeployment = StratagemPlay::IsDeploying() && nearest >= kDangerDistance;
  const glm::vec2 move = holdForDeployment ? glm::vec2(0) : ChooseMove(*soldier, enemy, nearest);
  touch_.Steer(*joystick, move);
  // No stratagem comes down inside a mission's area.
  if (move == glm::vec2(0) && nearest >= kDangerDistance && !holdingInThrowArea_) CallInStratagem(nearest);
}

void Autopilot::CallInStratagem(float nearestEnemy) {
  const engine::GameObject* button = stratagems_.ButtonToTouch(nearestEnemy);
  if (const engine::RectTransform* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr) {
    touch_.Tap(*rect);
  }
}

glm::vec2 Autopilot::ChooseMove(const game::Player& soldier, const game::Enemy* nearest, float nearestDistance) {
  const glm::vec2 at = Plan(soldier.GetTransform().Position());
  if (shotHalfWidth_ == 0) shotHalfWidth_ = ShotHalfWidth(soldier);
  const glm::vec2 tower = TowerPosition();
  // Hurt, he leaves the side nests and only opens the way out.
  const bool sideNests = soldier.CurrHealth() * kSideNestsShare > soldier.DefaultHealth();
  // The mission waits while the tower is under attack.
  const std::optional<MissionPlay::Goal> mission =
      TowerThreatened(kTowerBiteDistance, kTowerThreatDistance) ? std::nullopt : missions_.NextGoal(soldier, sideNests);
  holdingInThrowArea_ = mission && mission->stand;
  const float danger = holdingInThrowArea_ ? kHoldDangerDistance : kDangerDistance;

  if (nearest && nearestDistance < danger) {
    glm::vec2 away = NormalizedOrZero(at - Plan(nearest->GetTransform().Position()));
    // Backing off never leaves the tower behind: lean back toward it.
    if (glm::distance(at, tower) > kLeashDistance) away = NormalizedOrZero(away + NormalizedOrZero(tower - at));
    returningToPost_ = true;
    return Toward(at, at + away * 3.0f, tower);
  }
  if (mission) {
    returningToPost_ = true;  // and back to the tower afterwards
    return mission->stand ? glm::vec2(0) : Toward(at, mission->at, tower);
  }
  // His gun takes the creature nearest him: one in reach behind cover is
  // shot from where the line is clear, not at from here for ever.
  const float standingReach = std::sqrt(soldier.ShootingRangeStanding());
  if (nearest && nearestDistance < standingReach) {
    const glm::vec2 target = Plan(nearest->GetTransform().Position());
    if (!ClearLine(at, target)) return Toward(at, ClearShot(target, at, standingReach), tower);
  }
  if (nearestDistance > kCrystalReach) {
    if (const std::optional<glm::vec2> crystal = NearestCrystal(at)) return Toward(at, *crystal, tower);
  }
  const glm::vec2 post = post_ = Post(at, tower, standingReach);
  const float fromPost = glm::distance(at, post);
  if (fromPost > kLeavePost) returningToPost_ = true;
  if (fromPost < kReachedPost) returningToPost_ = false;
  return returningToPost_ ? Toward(at, post, tower) : glm::vec2(0);
}

// Between the tower and the creature nearest to reaching it, so that what
// goes for the tower runs into the soldier's range. What is already within
// reach is shot from where he stands: standing lets the range grow.
glm::vec2 Autopilot::Post(glm::vec2 at, glm::vec2 tower, float standingReach) {
  const game::Tower* mainTower = MainTower();
  const engine::Transform* towerTransform = mainTower ? &mainTower->GetTransform() : nullptr;
  const game::Enemy* raider = nullptr;   // the nearest bound for the tower
  const game::Enemy* closest = nullptr;  // the nearest of all
  float raiderDistance = std::numeric_limits<float>::infinity();
  float closestDistance = raiderDistance;
  const game::Roster<game::Enemy>& creatures = game::Enemy::Entities();
  const std::span<engine::Transform* const> places = creatures.Transforms();
  for (size_t i = 0; i < places.size(); ++i) {
    const float distance = glm::distance(tower, Plan(places[i]->Position()));
    const game::Enemy* enemy = creatures[i];
    // The nearest of all is never farther than the nearest raider.
    if (distance >= raiderDistance || !enemy->IsAlive()) continue;
    if (distance < closestDistance) {
      closestDistance = distance;
      closest = enemy;
    }
    const bool forTower = distance < kTowerBiteDistance || enemy->TargetFollow() == towerTransform;
    if (forTower && distance < raiderDistance) {
      raiderDistance = distance;
      raider = enemy;
    }
  }
  const glm::vec2 hold = returningToPost_ ? post_ : at;
  // Nothing about, or nothing going for the tower: stay, but not out on a limb.
  const glm::vec2 nearTower =
      glm::distance(at, tower) <= kLeashDistance ? hold : tower + NormalizedOrZero(at - tower) * kPostDistance;
  if (!closest) return nearTower;
  // One that has stopped coming, caught on a rock, is fetched.
  const double now = engine::Time::GameTime();
  if (std::abs(closestDistance - watchedDistance_) > 1) {
    watchedDistance_ = closestDistance;
    watchedSince_ = now;
  }
  if (now - watchedSince_ > kStalledSeconds) return ClearShot(Plan(closest->GetTransform().Position()), at, standingReach);
  if (!raider) return nearTower;
  const glm::vec2 raiderAt = Plan(raider->GetTransform().Position());
  if (glm::distance(at, raiderAt) < standingReach) return hold;
  return tower + NormalizedOrZero(raiderAt - tower) * kPostDistance;
}

// No rock on the band a bullet sweeps from his side to the target.
bool Autopilot::ClearLine(glm::vec2 from, glm::vec2 to) const {
  constexpr float kShotHeight = 0.5f;
  const uint32_t rocks = engine::Layers::GetMask({"Obstacle", "ObstacleForBullets"});
  const glm::vec2 along = to - from;
  const float length = glm::length(along);
  const glm::vec2 side = NormalizedOrZero(glm::vec2(-along.y, along.x)) * shotHalfWidth_;
  const engine::Physics& physics = world_.GetSubsystem<engine::Physics>();
  for (const float offset : {0.0f, 0.5f, -0.5f, 1.0f, -1.0f}) {
    const glm::vec2 start = from + side * offset;
    engine::RaycastHit hit;
    if (physics.Raycast({start.x, kShotHeight, start.y}, {along.x, 0, along.y}, length, hit, rocks)) return false;
  }
  return true;
}

// Here if the line is clear and `target` within reach, else the clear spot
// within reach nearest the soldier's side, going round the rock if need be.
glm::vec2 Autopilot::ClearShot(glm::vec2 target, glm::vec2 at, float standingReach) const {
  if (glm::distance(at, target) < standingReach * 0.9f && ClearLine(at, target)) return at;
  const glm::vec2 toSoldier = NormalizedOrZero(at - target);
  const float distance = standingReach * 0.6f;
  for (const float turn : {0.0f, 0.8f, -0.8f, 1.6f, -1.6f, 2.4f, -2.4f, std::numbers::pi_v<float>}) {
    const float c = std::cos(turn), s = std::sin(turn);
    const glm::vec2 spot = target + glm::vec2(toSoldier.x * c - toSoldier.y * s, toSoldier.x * s + toSoldier.y * c) * distance;
    if (ClearLine(spot, target)) return spot;
  }
  return target + toSoldier * distance;
}

std::optional<glm::vec2> Autopilot::NearestCrystal(glm::vec2 from) const {
  std::optional<glm::vec2> best;
  float bestDistance = kCrystalReach;
  world_.ForEachRootObject([&](const engine::GameObject& object) {
    if (!object.ActiveInHierarchy() || !object.GetComponent<game::CollectableCrystal>()) return;
    const glm::vec2 position = Plan(object.GetTransform().Position());
    const float distance = glm::distance(from, position);
    if (distance < bestDistance && glm::length(position - TowerPosition()) < kLeashDistance + 2) {
      bestDistance = distance;
      best = position;
    }
  });
  return best;
}

glm::vec2 Autopilot::Toward(glm::vec2 from, glm::vec2 target, glm::vec2 tower) {
  constexpr float kTowerClearance = 3.2f;
  const glm::vec2 heading = NormalizedOrZero(target - from);
  const glm::vec2 fromTower = from - tower;
  // Would the next stretch run into the tower? Then walk round it instead.
  const float along = -glm::dot(fromTower, heading);
  const float miss = glm::length(fromTower + heading * along);
  if (along > 0 && along < glm::distance(from, target) && miss < kTowerClearance) {
    glm::vec2 round(-fromTower.y, fromTower.x);
    if (glm::dot(round, target - from) < 0) round = -round;
    return AroundCover(from, NormalizedOrZero(NormalizedOrZero(round) + NormalizedOrZero(fromTower) * 0.3f));
  }
  return AroundCover(from, heading);
}

// A player walks round a crate or a barricade rather than into it: the
// first clear heading turning one way, that way kept until the way ahead is
// clear; pressed against it for a while, he tries the other way.
glm::vec2 Autopilot::AroundCover(glm::vec2 from, glm::vec2 heading) {
  constexpr float kLookAhead = 1.2f;
  constexpr float kBodyHalfWidth = 0.4f;
  constexpr double kPressedSeconds = 1.0;
  constexpr float kPressedDistance = 0.3f;
  if (heading == glm::vec2(0)) return heading;
  const uint32_t cover = engine::Layers::GetMask({"Obstacle", "Base"});
  const engine::Physics& physics = world_.GetSubsystem<engine::Physics>();
  const auto clear = [&](glm::vec2 way) {
    const glm::vec2 side = glm::vec2(-way.y, way.x) * kBodyHalfWidth;
    for (const float offset : {0.0f, 1.0f, -1.0f}) {
      const glm::vec2 start = from + side * offset;
      engine::RaycastHit hit;
      if (physics.Raycast({start.x, 0.5f, start.y}, {way.x, 0, way.y}, kLookAhead, hit, cover)) return false;
    }
    return true;
  };
  const double now = engine::Time::GameTime();
  if (glm::distance(from, pressedAt_) > kPressedDistance) {
    pressedAt_ = from;
    pressedSince_ = now;
  } else if (now - pressedSince_ > kPressedSeconds) {
    detourSide_ = -detourSide_;
    pressedSince_ = now;
  }
  if (clear(heading)) return heading;
  for (const float turn : {0.5f, 1.0f, 1.5f, 2.0f, 2.5f}) {
    const float angle = turn * detourSide_;
    const float c = std::cos(angle), s = std::sin(angle);
    const glm::vec2 way(heading.x * c - heading.y * s, heading.x * s + heading.y * c);
    if (clear(way)) return way;
  }
  return heading;
}

}  // namespace sim
