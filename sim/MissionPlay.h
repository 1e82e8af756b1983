#pragma once

#include <optional>

#include <glm/glm.hpp>

namespace game {
class MissionController;
class Player;
}  // namespace game

namespace sim {

// How the autopilot plays the battle's mission: the nests first (the side
// ones, unless he is too hurt to go out of his way, then a main one),
// standing in each throw area until the grenade goes; a satellite's side
// terminals and then its main terminal; a gem site's gems; and, once the
// exit opens, the landing pad and the spaceship.
class MissionPlay {
 public:
  struct Goal {
    glm::vec2 at{0};     // where to go, on the ground plane (x, z)
    bool stand = false;  // there already: stand still (a grenade charging)
  };

  // The next thing the mission asks of the soldier, or nothing; without
  // `sideNests` only what opens the exit, and the exit.
  std::optional<Goal> NextGoal(const game::Player& soldier, bool sideNests = true) const;

 private:
  static std::optional<Goal> NestGoal(const game::MissionController& mission, glm::vec2 at, bool sideNests);
  // The nearest side nest still standing, or nothing.
  static std::optional<Goal> SideNestGoal(const game::MissionController& mission, glm::vec2 at);
  static std::optional<Goal> MainGoal(const game::MissionController& mission, glm::vec2 at);
  static std::optional<Goal> ExitGoal(const game::MissionController& mission);
};

}  // namespace sim
