#pragma once

#include <array>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "game/defence/ArrowDangerScale.h"

namespace engine {
class Camera;
class Sprite;
}  // namespace engine

namespace game {

class NavigationArrowController;
class ObjectiveController;

// Owns the arrows toward objectives and incoming groups and places them
// every frame: on the panel's edge, where the line from the screen's centre
// to the target leaves it, turned toward the target; on the target itself,
// fading, while the target is inside the panel. An objective's arrow shows
// only while the objective is to be done: the exit's once it opens, a
// nest's until it falls.
class NavigationPanelController final : public engine::Component {
  ENGINE_COMPONENT(NavigationPanelController)

 public:
  // An arrow for an incoming enemy group, following its first creature.
  void CreateNewObjective(engine::Transform& objectiveTransform, ArrowDangerScale arrowDangerScale);
  void OnArrowDestroyed(const NavigationArrowController& item);
  const std::vector<engine::Ref<NavigationArrowController>>& Arrows() const { return _arrowList; }

  // The screen point of `worldPos`; a point behind the camera is first
  // brought just in front of it, so it still lands on its own side.
  static glm::vec2 WorldToScreenPointProjected(const engine::Camera& camera, glm::vec3 worldPos);
  // Where `arrow` goes for a target at `objectivePosition`; fades it in or out.
  glm::vec3 CalculateArrowPosition(const glm::vec3& objectivePosition, NavigationArrowController& arrow) const;
  // Where segment p1-p2 crosses segment p3-p4, ends included.
  static std::optional<glm::vec2> CalculateLineIntersection(glm::vec2 p1, glm::vec2 p2, glm::vec2 p3, glm::vec2 p4);
  // The turn about the screen's z axis that points the arrow's up at the target.
  static glm::quat CalculateArrowRotation(const glm::vec3& objectivePosition);

  void Start() override;
  void LateUpdate() override;
  void Reflect(engine::Reflector& r) override;

 private:
  NavigationArrowController* MakeArrow(engine::Transform& target);
  void MakeObjectiveArrow(ObjectiveController* objective);
  using Corners = std::array<glm::vec3, 4>;
  // The panel's corners in the world, when it has a rectangle.
  std::optional<Corners> PanelCorners() const;
  // Places one arrow; false when it has gone, with its target.
  void Place(NavigationArrowController& arrow, const std::optional<Corners>& panel);
  static glm::vec3 ArrowPosition(const glm::vec3& objectivePosition, NavigationArrowController& arrow,
                                 const std::optional<Corners>& panel);

  engine::Template<NavigationArrowController> _arrowPrefab;
  engine::Asset<engine::Sprite> _spriteEnemyGroup;
  glm::vec4 _enemyGroupArrowColor{1, 0.3f, 0.25f, 1};
  std::vector<engine::Ref<NavigationArrowController>> _arrowList;
};

}  // namespace game
