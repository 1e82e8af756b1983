#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "sim/TouchDriver.h"

namespace game {
class GameManager;
class Player;
}  // namespace game

namespace sim {

// Plays as a careful new player would, only through touches: it taps its
// way through the consent notice and the main menu, then keeps the soldier
// near the tower, backs away from creatures that come too close, stands
// still to shoot (so the range grows), walks over nearby crystals, and at
// the end taps the summary's button.
class Autopilot {
 public:
  struct Options {
    bool standStill = false;  // never touch the joystick: the soldier only turns and shoots
  };

  // How long a player looks at a screen before tapping, in frames.
  static constexpr uint64_t kReadFrames = 45;
  // Closer than this a creature bites: step back.
  static constexpr float kDangerDistance = 3.2f;
  // How far from the tower's centre the soldier holds.
  static constexpr float kPostDistance = 5.0f;
  static constexpr float kLeashDistance = 8.0f;
  // Moves off the post only this far from it, and stops again this close.
  static constexpr float kLeavePost = 2.5f;
  static constexpr float kReachedPost = 0.8f;
  static constexpr float kCrystalReach = 7.0f;
  // A creature this near the tower's centre is biting it.
  static constexpr float kTowerBiteDistance = 4.0f;

  Autopilot(engine::World& world, Options options);

  // Looks at the scene and touches the screen for the coming frame.
  void BeforeFrame();

 private:
  void TapWhenRead(const engine::GameObject* target);
  void PlayBattle(const game::GameManager& battle);
  // Where the soldier should go, on the ground plane (x, z); zero to stand.
  glm::vec2 ChooseMove(const game::Player& soldier);
  // Where to hold: south of the tower, or beside a creature biting it out of reach.
  glm::vec2 Post(glm::vec2 at, glm::vec2 tower, float standingReach) const;
  std::optional<glm::vec2> NearestCrystal(glm::vec2 from) const;
  // Heads for `target`, going round the tower rather than into it.
  glm::vec2 Toward(glm::vec2 from, glm::vec2 target, glm::vec2 tower) const;

  engine::World& world_;
  Options options_;
  TouchDriver touch_;
  std::string scene_;
  uint64_t sceneFrames_ = 0;   // frames since this scene was built
  uint64_t shownFrames_ = 0;   // frames the current tap target has been on screen
  bool returningToPost_ = false;
  glm::vec2 post_{0};
};

}  // namespace sim
