/*
 * Makes an arrow for each objective of the current mission at the start and for enemy groups on
 * request, then places them in LateUpdate. Place drops an arrow whose target is gone, hides one
 * whose objective is not active, and otherwise asks ArrowPosition for the spot and
 * CalculateArrowRotation for the turn. ArrowPosition also drives the fade: in when the line from
 * the screen's centre to the target crosses the panel's edge, out when it does not. Arrows leave
 * the shared list through OnArrowDestroyed.
 */
#include "game/ui/NavigationPanelController.h"

#include <algorithm>
#include <cmath>

#include "engine/media/Camera.h"
#include "engine/media/Screen.h"
#include "engine/media/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "game/missions/LevelController.h"
#include "game/missions/LevelManager.h"
#include "game/missions/MissionController.h"
#include "game/missions/ObjectiveController.h"
#include "game/ui/NavigationArrowController.h"

namespace game {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
// A point behind the camera goes this much past the camera plane, to just in front.
constexpr float kBehindCameraPush = 1.01f;

// The screen's centre, each half truncated to whole pixels.
glm::vec2 ScreenCentre() {
  return {static_cast<float>(engine::Screen::Width() / 2), static_cast<float>(engine::Screen::Height() / 2)};
}

}  // namespace

void NavigationPanelController::Start() {
  const LevelManager* levels = LevelManager::Instance();
  const LevelController* level = levels ? levels->CurrentLevel() : nullptr;
  const MissionController* mission = level ? level->CurrentMission() : nullptr;
  if (!mission) return;
  for (const engine::Ref<ObjectiveController>& secondary : mission->SecondaryObjectives()) {
    MakeObjectiveArrow(secondary.Get());
  }
  MakeObjectiveArrow(mission->MainObjective());
  MakeObjectiveArrow(mission->ExitObjective());
}

void NavigationPanelController::MakeObjectiveArrow(ObjectiveController* objective) {
  if (!objective) return;
  NavigationArrowController* arrow = MakeArrow(objective->GetTransform());
  if (!arrow) return;
  // The objective goes in before Setup, which reads its icon from there.
  arrow->Objective.Reset(objective);
  arrow->Setup();
}

// Gives null when no prefab is set, so callers check before they dress the arrow. The target is
// stored before the arrow joins the list, since Place destroys a listed arrow that has none.
NavigationArrowController* NavigationPanelController::MakeArrow(engine::Transform& target) {
  if (!_arrowPrefab) return nullptr;
  NavigationArrowController& arrow = engine::Instantiate(*_arrowPrefab, &GetTransform());
  arrow.ObjectiveTransform.Reset(&target);
  _arrowList.emplace_back(arrow);
  return &arrow;
}

void NavigationPanelController::CreateNewObjective(engine::Transform& objectiveTransform,
                                                   ArrowDangerScale arrowDangerScale) {
  // Objective stays empty on this arrow, so Place skips the activity check and the arrow lasts
  // until its target goes or it has faded out.
  NavigationArrowController* arrow = MakeArrow(objectiveTransform);
  if (!arrow) return;
  arrow->SetIcon(_spriteEnemyGroup);
  arrow->SetArrowColor(_enemyGroupArrowColor);
  arrow->DestroyWhenClose(true);
  arrow->SetDangerScale(arrowDangerScale);
}

void NavigationPanelController::OnArrowDestroyed(const NavigationArrowController& item) {
  // Empty refs are dropped along with the arrow itself, so the list also sheds arrows that are
  // already gone.
  std::erase_if(_arrowList, [&item](const engine::Ref<NavigationArrowController>& arrow) {
    return arrow.Get() == &item || !arrow;
  });
}

// After the camera has followed the soldier, so the arrows sit on this
// frame's view.
void NavigationPanelController::LateUpdate() {
  // ArrowPosition and CalculateArrowRotation use the main camera without checking it, so nothing
  // is placed while there is none.
  if (!engine::Camera::Main()) return;
  // The arrows move inside the panel, never the panel: its corners hold for all of them.
  const std::optional<Corners> panel = PanelCorners();
  // By index: an arrow that fades out for good leaves the list while it is walked.
  for (size_t i = 0; i < _arrowList.size(); ++i) {
    if (NavigationArrowController* arrow = _arrowList[i].Get()) Place(*arrow, panel);
  }
}

std::optional<NavigationPanelController::Corners> NavigationPanelController::PanelCorners() const {
  const engine::RectTransform* panel = GetComponent<engine::RectTransform>();
  if (!panel) return std::nullopt;
  return panel->WorldCorners();
}

void NavigationPanelController::Place(NavigationArrowController& arrow, const std::optional<Corners>& panel) {
  engine::Transform* target = arrow.ObjectiveTransform.Get();
  if (!target) {
    engine::Destroy(arrow.GetGameObject());
    return;
  }
  // An objective's arrow is switched off, not destroyed: it stays in the list and is looked at
  // again next frame, so it can come back when the objective becomes active.
  if (arrow.Objective) {
    const bool toDo = arrow.Objective->IsActive() && target->GetGameObject().ActiveInHierarchy();
    arrow.GetGameObject().SetActive(toDo);
    if (!toDo) return;
  }
  const glm::vec3 at = target->Position();
  arrow.GetTransform().SetPosition(ArrowPosition(at, arrow, panel));
  arrow.GetTransform().SetRotation(CalculateArrowRotation(at));
}

glm::vec2 NavigationPanelController::WorldToScreenPointProjected(const engine::Camera& camera, glm::vec3 worldPos) {
  const engine::Transform& eye = camera.GetTransform();
  const glm::vec3 forward = eye.Forward();
  const glm::vec3 offset = worldPos - eye.Position();
  const float depth = glm::dot(forward, offset);
  // Only the part along the view direction changes; the sideways offset stays. A point 10 units
  // behind has depth -10 and is moved 10.1 forward, which leaves it 0.1 in front. Projected from
  // behind, it would come out mirrored to the wrong side.
  if (depth <= 0) worldPos = eye.Position() + offset - forward * depth * kBehindCameraPush;
  return glm::vec2(camera.WorldToScreenPoint(worldPos));
}

glm::vec3 NavigationPanelController::CalculateArrowPosition(const glm::vec3& objectivePosition,
                                                            NavigationArrowController& arrow) const {
  return ArrowPosition(objectivePosition, arrow, PanelCorners());
}

glm::vec3 NavigationPanelController::ArrowPosition(const glm::vec3& objectivePosition, NavigationArrowController& arrow,
                                                   const std::optional<Corners>& panel) {
  const glm::vec2 p2 = WorldToScreenPointProjected(*engine::Camera::Main(), objectivePosition);
  const glm::vec2 p1 = ScreenCentre();
  // The corners are compared directly with screen points, so the panel's world coordinates have to
  // be screen pixels. Without a rectangle no edge is tested, and the arrow sits on the target's
  // screen point and fades out.
  if (panel) {
    const Corners& c = *panel;
    // Left, top, right, bottom: the first edge crossed wins.
    for (size_t edge = 0; edge < 4; ++edge) {
      const std::optional<glm::vec2> point =
          CalculateLineIntersection(p1, p2, glm::vec2(c[edge]), glm::vec2(c[(edge + 1) % 4]));
      if (!point) continue;
      arrow.IncreaseArrowVisibility();
      return {point->x, point->y, 0};
    }
  }
  arrow.DecreaseArrowVisibility();
  return {p2.x, p2.y, 0};
}

std::optional<glm::vec2> NavigationPanelController::CalculateLineIntersection(glm::vec2 p1, glm::vec2 p2, glm::vec2 p3,
                                                                              glm::vec2 p4) {
  // u is the place along p3-p4 and t the place along p1-p2, each from 0 to 1. For (0,0)-(10,0)
  // against (5,-5)-(5,5), den is 100 and u and t are both 0.5, which gives (5,0).
  const float den = (p1.x - p2.x) * (p3.y - p4.y) - (p1.y - p2.y) * (p3.x - p4.x);
  if (den == 0) return std::nullopt;  // parallel
  const float u = -((p1.x - p2.x) * (p1.y - p3.y) - (p1.y - p2.y) * (p1.x - p3.x)) / den;
  // The negated test also turns down NaN, which fails both comparisons.
  if (!(u >= 0 && u <= 1)) return std::nullopt;
  const float t = ((p1.x - p3.x) * (p3.y - p4.y) - (p1.y - p3.y) * (p3.x - p4.x)) / den;
  if (!(t >= 0 && t <= 1)) return std::nullopt;
  return p1 + t * (p2 - p1);
}

glm::quat NavigationPanelController::CalculateArrowRotation(const glm::vec3& objectivePosition) {
  const glm::vec2 v = WorldToScreenPointProjected(*engine::Camera::Main(), objectivePosition);
  const glm::vec2 centre = ScreenCentre();
  // The arrow points up when unturned, hence the 90 degrees taken off: a target straight above the
  // centre gives 90 - 90 = 0, one straight to the right 0 - 90 = -90, a quarter turn clockwise.
  const float angle = std::atan2(v.y - centre.y, v.x - centre.x) * kDegreesPerRadian - 90.0f;
  return glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1));
}

void NavigationPanelController::Reflect(engine::Reflector& r) {
  r.Field("_arrowPrefab", _arrowPrefab);
  r.Field("_spriteEnemyGroup", _spriteEnemyGroup);
  r.Field("_enemyGroupArrowColor", _enemyGroupArrowColor);
}

}  // namespace game
