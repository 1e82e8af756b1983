#include <gtest/gtest.h>

#include <vector>

#include "WeaponFixture.h"

namespace {

class GunTest : public ::testing::Test, protected WeaponFixture {
 protected:
  // Bullets made while `frames` frames run, asking the gun to fire before each.
  size_t BulletsOver(int frames, bool keepAsking) {
    const size_t before = world.ObjectCount();
    for (int i = 0; i < frames; ++i) {
      if (keepAsking || i == 0) gun->StartShooting(0);
      world.Frame();
    }
    return world.ObjectCount() - before;
  }
};

// 66 frames are 1.1 s: bullets leave at once and then every interval.
TEST_F(GunTest, CadenceIsTheIntervalOverTheFireRateFactor) {
  struct Case {
    float fireRate;
    size_t bullets;  // in 1.1 s
  };
  for (const Case& c : {Case{1.0f, 4}, Case{1.25f, 5}}) {
    gun->SetFireRateUpgradePercentage(c.fireRate);
    for (bool keepAsking : {false, true}) {
      gun->StopShooting();
      EXPECT_EQ(BulletsOver(66, keepAsking), c.bullets) << "fire rate " << c.fireRate << ", asking every frame "
                                                        << keepAsking;
    }
  }
}

// Every fire-rate step counts, at 60 fps and at 30 (a time scale of 2 gives
// each frame 1/30 s of game time): the mean interval between bullets is the
// gun's 0.3 s over the factor, within 1 %.
TEST_F(GunTest, MeanIntervalFollowsEveryFireRateStepAtAnyFrameRate) {
  for (float timeScale : {1.0f, 2.0f}) {
    for (float fireRate : {1.0f, 1.05f, 1.10f, 1.25f}) {
      gun->StopShooting();
      gun->SetFireRateUpgradePercentage(fireRate);
      engine::Time::SetTimeScale(timeScale);
      std::vector<double> shots;
      size_t objects = world.ObjectCount();
      gun->StartShooting(0);
      for (int frame = 0; frame < static_cast<int>(20 * 60 / timeScale); ++frame) {
        if (world.ObjectCount() > objects) shots.push_back(engine::Time::GameTime());
        objects = world.ObjectCount();
        world.Frame();
      }
      const double mean = (shots.back() - shots.front()) / static_cast<double>(shots.size() - 1);
      const double expected = 0.3 / fireRate;
      EXPECT_NEAR(mean, expected, expected * 0.01) << "fire rate " << fireRate << " at " << 60 / timeScale << " fps";
    }
  }
  engine::Time::SetTimeScale(1);
}

TEST_F(GunTest, ARestartFiresAtOnce) {
  EXPECT_EQ(BulletsOver(5, true), 1u);
  gun->StopShooting();
  EXPECT_EQ(BulletsOver(1, true), 1u);
}

TEST_F(GunTest, ADelayedStartSurvivesAStop) {
  gun->StartShooting(0.5f);
  gun->StopShooting();
  const size_t before = world.ObjectCount();
  world.RunFrames(25);
  EXPECT_FALSE(gun->IsShooting());
  world.RunFrames(10);
  EXPECT_TRUE(gun->IsShooting());
  EXPECT_EQ(world.ObjectCount() - before, 1u);
}

TEST_F(GunTest, BulletsCarryTheGunsSide) {
  gun->SetGunFrom(game::CharacterType::Enemy);
  const size_t before = world.ObjectCount();
  gun->StartShooting(0);
  ASSERT_EQ(world.ObjectCount() - before, 1u);
  const auto* bullet = world.RootObjects().back()->GetComponent<game::KelvoProjectileScript>();
  ASSERT_NE(bullet, nullptr);
  EXPECT_EQ(bullet->GunFrom(), game::CharacterType::Enemy);
}

}  // namespace
