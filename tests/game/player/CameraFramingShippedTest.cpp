#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "engine/media/Camera.h"
#include "engine/media/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/defence/Tower.h"
#include "game/defence/TowerDefenseManager.h"
#include "game/ShippedBattleFixture.h"

namespace {

// The shipped camera and HUD: wherever the soldier guards the base, a
// creature biting the base on any side is in front of the camera and not
// behind the stratagem bar.
class CameraFramingShippedTest : public ShippedBattleFixture {
 protected:
  float BarTop() const {
    const engine::GameObject* bar = world.Find("HUD/StratagemBar");
    EXPECT_NE(bar, nullptr);
    return bar ? bar->GetComponent<engine::RectTransform>()->WorldCorners()[1].y : 0;
  }
};

TEST_F(CameraFramingShippedTest, ACreatureAtTheBaseIsNeverUnderTheStratagemBar) {
  constexpr float kPost = 4.5f;  // how far from the base's centre the soldier stands guard
  constexpr float kBite = 3.5f;  // how far from it a creature biting the base stands
  constexpr float kBodyHeight = 0.6f;
  const glm::vec3 base = game::TowerDefenseManager::Instance()->Tower()->GetTransform().Position();
  const float barTop = BarTop();
  const auto Around = [](int step) {
    const float angle = static_cast<float>(step) * 3.14159265f / 4;
    return glm::vec3(std::cos(angle), 0, std::sin(angle));
  };
  for (int post = 0; post < 8; ++post) {
    soldier->GetTransform().SetPosition(base + Around(post) * kPost);
    RunSeconds(3);  // the camera catches up
    const engine::Camera& camera = *engine::Camera::Main();
    for (int bite = 0; bite < 8; ++bite) {
      SCOPED_TRACE("soldier at " + std::to_string(post * 45) + " deg, creature at " + std::to_string(bite * 45));
      const glm::vec3 seen = camera.WorldToScreenPoint(base + Around(bite) * kBite + glm::vec3(0, kBodyHeight, 0));
      EXPECT_GT(seen.z, 0) << "in front of the camera";
      EXPECT_GT(seen.y, barTop) << "behind the stratagem bar";
      EXPECT_LE(seen.y, static_cast<float>(engine::Screen::Height()));
    }
  }
}

}  // namespace
