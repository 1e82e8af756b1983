/*
 * The tests drop crystals around a pickup volume at the origin and follow them from pull to
 * collection. Entering the volume starts the pull, each frame brings the crystal nearer, and once
 * it is close enough its XP goes to the level manager. Leaving the volume ends the pull but keeps
 * the force gained so far.
 */
#include <gtest/gtest.h>

#include <memory>

#include "FieldSetter.h"
#include "engine/core/Engine.h"
#include "engine/physics/SphereCollider.h"
#include "game/player/CollectableCrystal.h"
#include "game/player/CollectablesCollider.h"
#include "game/progression/LevelUpManager.h"

using game::CollectableCrystal;

namespace {

class CrystalPickupTest : public ::testing::Test {
 protected:
  CrystalPickupTest() {
    auto table = std::make_shared<game::LevelXpTable>();
    table->SetAssetName("TestXp");
    // The first level takes 100 XP, so the progress ratio reads directly as hundredths of the XP
    // collected.
    table->SetLevelsXp({100});
    levels = &world.CreateObject("LevelUp").AddComponent<game::LevelUpManager>();
    FieldSetter::Set(*levels, "_levelsXp", table);
    pickup = &world.CreateObject("Pickup").AddComponent<game::CollectablesCollider>();
  }

  CollectableCrystal& Drop(const glm::vec3& at, int32_t xp) {
    engine::GameObject& object = world.CreateObject("Crystal");
    object.GetTransform().SetPosition(at);
    object.AddComponent<engine::SphereCollider>().SetIsTrigger(true);
    auto& crystal = object.AddComponent<CollectableCrystal>();
    crystal.Setup(xp);
    return crystal;
  }
  // Calls the trigger handler directly instead of waiting for physics to find the overlap, so the
  // pull starts at a known frame.
  void Enter(CollectableCrystal& crystal) { pickup->OnTriggerEnter(*crystal.GetComponent<engine::Collider>()); }
  // The pickup stands at the origin, so the length of the position is the distance to it.
  static float Distance(const CollectableCrystal& crystal) { return glm::length(crystal.GetTransform().Position()); }

  engine::World world;
  game::LevelUpManager* levels = nullptr;
  game::CollectablesCollider* pickup = nullptr;
};

TEST_F(CrystalPickupTest, ThePullGrowsAsTheCrystalComesCloser) {
  struct Case {
    float from, speed;  // metres away, and the pull there in m/s
  };
  // In both cases speed times distance is 21. At 60 frames a second the crystal at 1 m moves 21 /
  // 60 = 0.35 m in its first frame and ends at 0.65.
  for (const Case& c : {Case{3, 7}, Case{1, 21}}) {
    CollectableCrystal& crystal = Drop({c.from, 0, 0}, 10);
    Enter(crystal);
    world.Frame();
    EXPECT_NEAR(Distance(crystal), c.from - c.speed * engine::Time::kFrameSeconds, 1e-4f) << c.from;
    EXPECT_TRUE(crystal.IsBeingPulled());
    engine::Destroy(crystal.GetGameObject());
  }
}

// The limit itself is still outside: the first frame only pulls the crystal, and the second finds
// it nearer than 0.8 and collects it.
TEST_F(CrystalPickupTest, ACrystalAtExactlyTheCollectDistanceIsPulledFirst) {
  engine::Ref<CollectableCrystal> crystal(Drop({0.8f, 0, 0}, 10));
  Enter(*crystal);
  world.Frame();
  ASSERT_TRUE(crystal);
  EXPECT_LT(Distance(*crystal), 0.8f);
  world.Frame();
  EXPECT_FALSE(crystal);
}

TEST_F(CrystalPickupTest, EachCrystalFeedsItsXpOnce) {
  for (int32_t xp : {10, 15, 20}) Enter(Drop({0.5f, 0, 0.1f * static_cast<float>(xp)}, xp));
  world.RunFrames(30);
  EXPECT_EQ(pickup->CountInRange(), 0u);
  // 10 + 15 + 20 = 45 of 100. A crystal counted twice would push the ratio higher.
  EXPECT_FLOAT_EQ(levels->GetNextLevelXpRatio(), 0.45f);
}

TEST_F(CrystalPickupTest, ACrystalThatSlipsAwayRestsThereAndComesBackFaster) {
  CollectableCrystal& crystal = Drop({10, 0, 0}, 10);
  Enter(crystal);
  world.RunFrames(10);
  // Read before the exit, to show below that neither leaving nor the frame after it resets the
  // force.
  const float gained = crystal.ForceOverTime;
  EXPECT_GT(gained, 0);
  pickup->OnTriggerExit(*crystal.GetComponent<engine::Collider>());
  const glm::vec3 droppedAt = crystal.GetTransform().Position();
  world.Frame();
  EXPECT_FALSE(crystal.IsBeingPulled());
  EXPECT_NEAR(crystal.GetTransform().Position().x, droppedAt.x, 1e-5f) << "it bobs where it was dropped";
  EXPECT_EQ(crystal.ForceOverTime, gained);
}

}  // namespace
