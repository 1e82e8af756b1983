#include "sim/Autopilot.h"

#include <cmath>
#include <limits>

#include "engine/services/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/defence/Tower.h"
#include "game/defence/TowerDefenseManager.h"
#include "game/enemies/Enemy.h"
#include "game/flow/GameManager.h"
#include "game/player/CollectableCrystal.h"
#include "game/player/Player.h"
#include "game/ui/GameUI.h"
#include "game/ui/LoadSceneButton.h"
#include "game/ui/SummaryScreenController.h"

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

glm::vec2 TowerPosition() {
  const game::TowerDefenseManager* director = game::TowerDefenseManager::Instance();
  const game::Tower* tower = director ? director->Tower() : nullptr;
  return tower ? Plan(tower->GetTransform().Position()) : glm::vec2(0);
}

}  // namespace

Autopilot::Autopilot(engine::World& world, Options options) : world_(world), options_(options), touch_(world) {}

void Autopilot::BeforeFrame() {
  const std::string& scene = engine::SceneManager::ActiveSceneName();
  if (scene != scene_) {
    scene_ = scene;
    sceneFrames_ = 0;
    shownFrames_ = 0;
    returningToPost_ = false;
    touch_.Reset();
  }
  ++sceneFrames_;
  if (const game::GameManager* battle = game::GameManager::Instance()) {
    PlayBattle(*battle);
    return;
  }
  // The consent notice's accept, the main menu's battle button.
  const game::LoadSceneButton* next = world_.FindObjectOfType<game::LoadSceneButton>();
  TapWhenRead(next ? &next->GetGameObject() : nullptr);
}

void Autopilot::TapWhenRead(const engine::GameObject* target) {
  if (!target) {
    shownFrames_ = 0;
    return;
  }
  if (++shownFrames_ != kReadFrames) return;
  if (const engine::RectTransform* rect = target->GetComponent<engine::RectTransform>()) touch_.Tap(*rect);
}

void Autopilot::PlayBattle(const game::GameManager& battle) {
  if (const engine::GameObject* button = ContinueButton()) {
    touch_.Reset();
    TapWhenRead(button);
    return;
  }
  shownFrames_ = 0;
  const game::Player* soldier = battle.Player();
  const engine::FloatingJoystick* joystick = soldier ? soldier->floatingJoystick.Get() : nullptr;
  if (!joystick || options_.standStill) return;
  const glm::vec2 move = battle.IsGameOnAndNotPaused() ? ChooseMove(*soldier) : glm::vec2(0);
  touch_.Steer(*joystick, move);
}

glm::vec2 Autopilot::ChooseMove(const game::Player& soldier) {
  const glm::vec2 at = Plan(soldier.GetTransform().Position());
  const glm::vec2 tower = TowerPosition();

  const game::Enemy* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::infinity();
  for (const game::Enemy* enemy : game::Enemy::Entities()) {
    if (!enemy->IsAlive()) continue;
    const float distance = glm::distance(at, Plan(enemy->GetTransform().Position()));
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = enemy;
    }
  }
  if (nearest && nearestDistance < kDangerDistance) {
    glm::vec2 away = NormalizedOrZero(at - Plan(nearest->GetTransform().Position()));
    // Backing off never leaves the tower behind: lean back toward it.
    if (glm::distance(at, tower) > kLeashDistance) away = NormalizedOrZero(away + NormalizedOrZero(tower - at));
    returningToPost_ = true;
    return Toward(at, at + away * 3.0f, tower);
  }
  if (nearestDistance > kCrystalReach) {
    if (const std::optional<glm::vec2> crystal = NearestCrystal(at)) return Toward(at, *crystal, tower);
  }
  const glm::vec2 post = post_ = Post(at, tower, std::sqrt(soldier.ShootingRangeStanding()));
  const float fromPost = glm::distance(at, post);
  if (fromPost > kLeavePost) returningToPost_ = true;
  if (fromPost < kReachedPost) returningToPost_ = false;
  return returningToPost_ ? Toward(at, post, tower) : glm::vec2(0);
}

// South of the tower; round to the other side only for a creature biting
// the tower out of the soldier's reach, so he mostly stands and shoots.
glm::vec2 Autopilot::Post(glm::vec2 at, glm::vec2 tower, float standingReach) const {
  const game::Enemy* biter = nullptr;
  for (const game::Enemy* enemy : game::Enemy::Entities()) {
    if (!enemy->IsAlive()) continue;
    const glm::vec2 position = Plan(enemy->GetTransform().Position());
    if (glm::distance(at, position) < standingReach) return returningToPost_ ? post_ : at;
    if (glm::distance(tower, position) < kTowerBiteDistance) biter = enemy;
  }
  const glm::vec2 side = biter ? NormalizedOrZero(Plan(biter->GetTransform().Position()) - tower) : glm::vec2(0, -1);
  return tower + side * kPostDistance;
}

std::optional<glm::vec2> Autopilot::NearestCrystal(glm::vec2 from) const {
  std::optional<glm::vec2> best;
  float bestDistance = kCrystalReach;
  for (const engine::GameObject* object : world_.RootObjects()) {
    if (!object->ActiveInHierarchy() || !object->GetComponent<game::CollectableCrystal>()) continue;
    const glm::vec2 position = Plan(object->GetTransform().Position());
    const float distance = glm::distance(from, position);
    if (distance < bestDistance && glm::length(position - TowerPosition()) < kLeashDistance + 2) {
      bestDistance = distance;
      best = position;
    }
  }
  return best;
}

glm::vec2 Autopilot::Toward(glm::vec2 from, glm::vec2 target, glm::vec2 tower) const {
  constexpr float kTowerClearance = 3.2f;
  const glm::vec2 heading = NormalizedOrZero(target - from);
  const glm::vec2 fromTower = from - tower;
  // Would the next stretch run into the tower? Then walk round it instead.
  const float along = -glm::dot(fromTower, heading);
  const float miss = glm::length(fromTower + heading * along);
  if (along > 0 && along < glm::distance(from, target) && miss < kTowerClearance) {
    glm::vec2 round(-fromTower.y, fromTower.x);
    if (glm::dot(round, target - from) < 0) round = -round;
    return NormalizedOrZero(NormalizedOrZero(round) + NormalizedOrZero(fromTower) * 0.3f);
  }
  return heading;
}

}  // namespace sim
