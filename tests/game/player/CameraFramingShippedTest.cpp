#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/media/Camera.h"
#include "engine/media/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/defence/Tower.h"
#include "game/enemies/Enemy.h"
#include "game/defence/TowerDefenseManager.h"
#include "game/ShippedBattleFixture.h"

namespace {

// The shipped camera and HUD: wherever the soldier guards the base, a
// creature biting the base on any side is in front of the camera and not
// behind the stratagem bar.
class CameraFramingShippedTest : public ShippedBattleFixture {
 protected:
  ~CameraFramingShippedTest() override { engine::Screen::ResetToDefault(); }

  float BarTop() const {
    const engine::GameObject* bar = world.Find("HUD/StratagemBar");
    EXPECT_NE(bar, nullptr);
    return bar ? bar->GetComponent<engine::RectTransform>()->WorldCorners()[1].y : 0;
  }
};

constexpr float kPost = 4.5f;  // how far from the base's centre the soldier stands guard
constexpr float kBite = 3.5f;  // how far from it a creature biting the base stands
constexpr float kBodyHeight = 0.6f;

// A point on the ground around the base, `eighths` of a turn from east.
glm::vec3 Around(float eighths) {
  const float angle = eighths * 3.14159265f / 4;
  return {std::cos(angle), 0, std::sin(angle)};
}

glm::vec3 Base() { return game::TowerDefenseManager::Instance()->Tower()->GetTransform().Position(); }

// Wherever the soldier guards the base, the creatures at it, on its far side
// too, are all on screen, clear of the stratagem bar and the top band: on a
// phone and in the middle of a landscape window.
TEST_F(CameraFramingShippedTest, EveryCreatureNearTheBaseIsOnScreen) {
  constexpr float kRings[] = {kBite, 6.5f};  // biting the base, and on their way in
  struct Case {
    int width, height;
  };
  for (const Case screen : {Case{540, 960}, Case{304, 540}}) {
    engine::Screen::SetSize(screen.width, screen.height);
    world.RunFrames(1);
    const float barTop = BarTop() / static_cast<float>(screen.height);
    for (int post = 0; post < 8; ++post) {
      soldier->GetTransform().SetPosition(Base() + Around(static_cast<float>(post)) * kPost);
      // Half-way between posts, so that none stands close enough to bite him.
      std::vector<engine::Ref<game::Enemy>> creatures;
      for (float ring : kRings) {
        for (int side = 0; side < 8; ++side) {
          creatures.emplace_back(&Scorpion(Base() + Around(static_cast<float>(side) + 0.5f) * ring));
        }
      }
      RunSeconds(2);  // the camera catches up; he shoots the nearest few
      const engine::Camera& camera = *engine::Camera::Main();
      int seen = 0;
      for (const engine::Ref<game::Enemy>& creature : creatures) {
        if (!creature || creature->HasDied()) continue;
        const glm::vec3 at = creature->GetTransform().Position();
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) + ", soldier at " +
                     std::to_string(post * 45) + " deg, creature at (" + std::to_string(at.x) + ", " +
                     std::to_string(at.z) + ")");
        const glm::vec3 shown = camera.WorldToScreenPoint(at + glm::vec3(0, kBodyHeight, 0));
        EXPECT_GT(shown.z, 0) << "in front of the camera";
        EXPECT_GE(shown.x / static_cast<float>(screen.width), 0.02f) << "off the left edge";
        EXPECT_LE(shown.x / static_cast<float>(screen.width), 0.98f) << "off the right edge";
        EXPECT_GT(shown.y / static_cast<float>(screen.height), barTop) << "behind the stratagem bar";
        EXPECT_LT(shown.y / static_cast<float>(screen.height), 0.9f) << "under the top band";
        ++seen;
      }
      EXPECT_GE(seen, 12) << "the soldier shot only the nearest few";
      for (const engine::Ref<game::Enemy>& creature : creatures) {
        if (creature) engine::Destroy(creature->GetGameObject());
      }
      world.RunFrames(1);
    }
  }
}

// He stays readable while he guards: the bounded pull back keeps him at
// least three quarters of his size alone (about 60 pixels tall at 540 x 960).
TEST_F(CameraFramingShippedTest, TheSoldierStaysReadableWhileTheCameraFramesTheBase) {
  engine::Screen::SetSize(540, 960);
  soldier->GetTransform().SetPosition(Base() + Around(0) * kPost);
  RunSeconds(2);
  const auto SoldierHeight = [this] {
    const engine::Camera& camera = *engine::Camera::Main();
    const glm::vec3 feet = soldier->GetTransform().Position();
    return camera.WorldToScreenPoint(feet + glm::vec3(0, 1.8f, 0)).y - camera.WorldToScreenPoint(feet).y;
  };
  const float alone = SoldierHeight();
  for (int side = 0; side < 8; ++side) Scorpion(Base() + Around(static_cast<float>(side) + 0.5f) * 6.5f);
  RunSeconds(2);
  EXPECT_GE(SoldierHeight(), 0.75f * alone) << "pixels, with creatures all round the base; " << alone << " alone";
  EXPECT_LE(SoldierHeight(), alone + 0.5f) << "the camera never comes closer than its own place";
}

TEST_F(CameraFramingShippedTest, ACreatureAtTheBaseIsNeverUnderTheStratagemBar) {
  const glm::vec3 base = Base();
  const float barTop = BarTop();
  for (int post = 0; post < 8; ++post) {
    soldier->GetTransform().SetPosition(base + Around(static_cast<float>(post)) * kPost);
    RunSeconds(3);  // the camera catches up
    const engine::Camera& camera = *engine::Camera::Main();
    for (int bite = 0; bite < 8; ++bite) {
      SCOPED_TRACE("soldier at " + std::to_string(post * 45) + " deg, creature at " + std::to_string(bite * 45));
      const glm::vec3 seen = camera.WorldToScreenPoint(base + Around(static_cast<float>(bite)) * kBite + glm::vec3(0, kBodyHeight, 0));
      EXPECT_GT(seen.z, 0) << "in front of the camera";
      EXPECT_GT(seen.y, barTop) << "behind the stratagem bar";
      EXPECT_LE(seen.y, static_cast<float>(engine::Screen::Height()));
    }
  }
}

}  // namespace
