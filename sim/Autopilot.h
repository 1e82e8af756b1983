#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "sim/CardChoice.h"
#include "sim/MissionPlay.h"
#include "sim/StratagemPlay.h"
#include "sim/TouchDriver.h"

namespace game {
class Enemy;
class GameManager;
class Player;
}  // namespace game

namespace sim {

// Plays as a careful new player would, only through touches: it taps its
// way through the consent notice and the main menu, then keeps the soldier
// near the tower, stands between the tower and what goes for it, backs away
// from creatures that come too close, stands still to shoot (so the range
// grows), walks over nearby crystals, fetches a creature stuck on a rock,
// picks a level-up card, calls in stratagems and stands while they deploy,
// and at the end taps the summary's button. While the tower is not under
// attack it plays the mission (see MissionPlay); on the main menu it buys the next
// upgrade node whenever the money covers it.
class Autopilot {
 public:
  struct Options {
    // Never touch the joystick or the stratagem bar: the soldier only turns
    // and shoots (the cards are still picked, or the battle would wait).
    bool standStill = false;
    // A stratagem's template name: the cards prefer it and its raises.
    std::string focus;
  };

  // How long a player looks at a screen before tapping, in frames.
  static constexpr uint64_t kReadFrames = 45;
  // Closer than this a creature is about to bite: step back.
  static constexpr float kDangerDistance = 3.6f;
  // How far from the tower's centre the soldier guards: near enough that,
  // standing, his range covers a creature biting the far side of the tower.
  static constexpr float kPostDistance = 4.5f;
  static constexpr float kLeashDistance = 8.0f;
  // Moves off the post only this far from it, and stops again this close.
  static constexpr float kLeavePost = 2.5f;
  static constexpr float kReachedPost = 0.8f;
  static constexpr float kCrystalReach = 7.0f;
  // Charging a grenade in a nest's throw area, only a creature this close
  // moves him.
  static constexpr float kHoldDangerDistance = 1.5f;
  // Touching the same thing on the main menu this long without effect ends
  // the shopping for this visit.
  static constexpr uint64_t kShoppingPatienceFrames = 4 * kReadFrames;
  // A creature this near the tower's centre is biting it.
  static constexpr float kTowerBiteDistance = 4.0f;
  // One bound for the tower this near calls the soldier back from the mission.
  static constexpr float kTowerThreatDistance = 14.0f;
  // Down to a half of his full health, he goes to no side nest.
  static constexpr int32_t kSideNestsShare = 2;
  // The creature nearest the tower that comes no nearer for this long is stuck.
  static constexpr double kStalledSeconds = 5.0;

  Autopilot(engine::World& world, Options options);

  // Looks at the scene and touches the screen for the coming frame.
  void BeforeFrame();
  // The screen it has read and taps within the next frames ("cards" or
  // "summary"), else empty: the moment to capture that screen whole.
  std::string_view AboutToTap() const;

 private:
  void TapWhenRead(const engine::GameObject* target, std::string_view screen = {});
  // The main menu: the next upgrade node while the money covers it, then the battle.
  void PlayMainMenu();
  void PlayBattle(const game::GameManager& battle);
  // Where the soldier should go, on the ground plane (x, z); zero to stand.
  // `nearest` is the living creature nearest to him, `nearestDistance` away.
  glm::vec2 ChooseMove(const game::Player& soldier, const game::Enemy* nearest, float nearestDistance);
  // Touches a ready stratagem button when the soldier stands with work near.
  void CallInStratagem(float nearestEnemy);
  // Where to hold: between the tower and the creature nearest to reaching it.
  glm::vec2 Post(glm::vec2 at, glm::vec2 tower, float standingReach);
  // Whether a bullet from `from` would reach `to` past the rocks.
  bool ClearLine(glm::vec2 from, glm::vec2 to) const;
  // Where to stand to shoot `target` past the rocks.
  glm::vec2 ClearShot(glm::vec2 target, glm::vec2 at, float standingReach) const;
  std::optional<glm::vec2> NearestCrystal(glm::vec2 from) const;
  // Heads for `target`, going round the tower and the cover rather than into it.
  glm::vec2 Toward(glm::vec2 from, glm::vec2 target, glm::vec2 tower);
  glm::vec2 AroundCover(glm::vec2 from, glm::vec2 heading);

  engine::World& world_;
  Options options_;
  TouchDriver touch_;
  CardChoice cards_;
  StratagemPlay stratagems_;
  MissionPlay missions_;
  bool holdingInThrowArea_ = false;
  float shotHalfWidth_ = 0;  // this battle's soldier's, found at his first move
  bool doneShopping_ = false;
  std::string scene_;
  // Refs, not pointers: a new battle or card may take a freed one's address.
  engine::Ref<const game::GameManager> battle_;
  uint64_t sceneFrames_ = 0;   // frames since this scene was built
  uint64_t shownFrames_ = 0;   // frames the current tap target has been on screen
  std::string_view reading_;   // the screen of the current tap target
  engine::Ref<const engine::GameObject> readTarget_;
  bool returningToPost_ = false;
  glm::vec2 post_{0};
  // How far from the tower the nearest creature stood, and since when that
  // has not changed by a metre.
  float watchedDistance_ = 0;
  double watchedSince_ = 0;
  // Which way he turns round cover (1 left, -1 right), and where and since
  // when he has not got on by a stride.
  float detourSide_ = 1;
  glm::vec2 pressedAt_{0};
  double pressedSince_ = 0;
};

}  // namespace sim
