/*
 * Checks where a called-in turret lands and what happens to the oldest sentry once the limit is
 * reached. Each test turns the soldier with a key press, clicks a stratagem and looks at the copy
 * while it is still landing. Standing sentries are then followed through the shared Turret entity
 * list, and removal through the teleport effect and weak references.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TurretFixture.h"

namespace {

using game::StratagemType;

class TurretLandingTest : public turrettest::TurretFixture {
 protected:
  // The soldier stands at `at`, having last pushed the joystick with `key`.
  void StandFacing(const glm::vec3& at, engine::Key key) {
    soldier->GetTransform().SetPosition(at);
    // The key only turns him: he has no body, so he stays at the position just set. After the
    // release, two more frames let him come to rest before a deployment starts.
    Hold(key);
    RunFrames(2);
    Release(key);
    RunFrames(2);
  }

  // The root objects that are copies of the teleport effect.
  std::vector<engine::GameObject*> LooseTeleports() const {
    std::vector<engine::GameObject*> found;
    for (engine::GameObject* object : world.RootObjects()) {
      // Copies are recognised by sharing the template's name, and only at the root, so an effect
      // parented to a sentry would not be counted.
      if (object->Name() == teleportFX.Name()) found.push_back(object);
    }
    return found;
  }
};

// The tower stands at the origin; a sentry keeps 4.2 m clear of it by landing
// behind the soldier, the flamethrower lands ahead of him wherever that is.
TEST_F(TurretLandingTest, ASentryLandsTwoMetresAheadUnlessThatIsWithinTheTowersClearance) {
  AddSentry("Sentry");
  AddFlamethrower();
  StartBattle();
  BuildTower({0, 0, 0});
  Take(StratagemType::Sentry);
  Take(StratagemType::SentryFlamethrower);

  struct Case {
    const char* what;
    StratagemType type;
    glm::vec3 soldierAt;
    engine::Key facing;
    glm::vec3 landing;
  };
  // The two close cases bracket the 4.2 m limit. From z = -6.1 the point ahead is -4.1, too near,
  // so the sentry lands behind at -8.1; from -6.3 it is -4.3, which is kept.
  const Case cases[] = {
      {"facing the tower 3 m from it", StratagemType::Sentry, {0, 0, -3}, engine::Key::Up, {0, 0.09f, -5}},
      {"facing away from it", StratagemType::Sentry, {0, 0, -3}, engine::Key::Down, {0, 0.09f, -5}},
      {"ahead point 4.1 m from it", StratagemType::Sentry, {0, 0, -6.1f}, engine::Key::Up, {0, 0.09f, -8.1f}},
      {"ahead point 4.3 m from it", StratagemType::Sentry, {0, 0, -6.3f}, engine::Key::Up, {0, 0.09f, -4.3f}},
      {"sideways, far from it", StratagemType::Sentry, {8, 0, 0}, engine::Key::Right, {10, 0.09f, 0}},
      {"a flamethrower facing the tower",
       StratagemType::SentryFlamethrower,
       {0, 0, -3},
       engine::Key::Up,
       {0, 0.09f, -1}},
  };
  for (const Case& c : cases) {
    StandFacing(c.soldierAt, c.facing);
    Click(c.type);
    // Read as the base Skill because the cases mix sentries with a flamethrower.
    const game::Skill* landing = manager->SkillTypeDeploying();
    ASSERT_NE(landing, nullptr) << c.what;
    const glm::vec3 at = landing->GetTransform().Position();
    EXPECT_NEAR(glm::distance(at, c.landing), 0, 1e-4f) << c.what << ": landed at " << at.x << ", " << at.z;
    const glm::vec3 forward = landing->GetTransform().Forward();
    const glm::vec3 facing = soldier->GetTransform().Forward();
    EXPECT_NEAR(glm::distance(forward, facing), 0, 1e-4f) << c.what << ": it faces as the soldier does";
    // Lets this deployment finish, so that the next case moves a free soldier and finds its own
    // copy deploying.
    RunSeconds(DEPLOYMENT_TIME + 0.05);
  }
}

TEST_F(TurretLandingTest, AtTheLimitTheOldestSentryOfEitherColourTeleportsAwayASecondAfterTheNextIsCalled) {
  // Each colour allows two, yet one of each already fills the limit, because the two colours are
  // counted together.
  AddSentry("Sentry", "[]", {{"baseInventoryCount", 2}});
  AddSentry("SentryViolet", "[]", {{"baseInventoryCount", 2}});
  StartBattle();
  Take(StratagemType::Sentry);
  Take(StratagemType::SentryViolet);
  StandFacing({-6, 0, 0}, engine::Key::Up);
  game::Turret& first = Deploy<game::Turret>(StratagemType::Sentry);
  StandFacing({6, 0, 0}, engine::Key::Up);
  game::Turret& second = Deploy<game::Turret>(StratagemType::SentryViolet);
  // The plain references dangle once a sentry is destroyed; these turn false instead, so the
  // checks after the removal go through them.
  const engine::Ref<game::Turret> firstRef(first), secondRef(second);
  ASSERT_EQ(game::Turret::Entities().Count(), 2u);
  EXPECT_TRUE(first.IsActive());
  EXPECT_TRUE(LooseTeleports().empty()) << "below the limit nothing is removed";

  StandFacing({0, 0, -6}, engine::Key::Up);
  Click(StratagemType::Sentry);
  const std::vector<engine::GameObject*> teleports = LooseTeleports();
  ASSERT_EQ(teleports.size(), 1u) << "the teleport effect comes as the third is called in";
  EXPECT_NEAR(glm::distance(teleports[0]->GetTransform().Position(), first.GetTransform().Position()), 0, 1e-4f);
  // 0.9 s and then 0.2 s bracket the one-second delay. The 1.1 s total also outlasts the third
  // sentry's own landing.
  RunSeconds(0.9);
  EXPECT_TRUE(firstRef) << "the first stays for the effect's second";
  RunSeconds(0.2);
  EXPECT_FALSE(firstRef);
  EXPECT_TRUE(LooseTeleports().empty());
  EXPECT_TRUE(secondRef);

  std::vector<game::Turret*> standing;
  game::Turret::Entities().ForEachLiving([&](game::Turret& sentry) { standing.push_back(&sentry); });
  ASSERT_EQ(standing.size(), 2u);
  // The list runs from oldest to newest. With the first gone, a red Sentry in second place can
  // only be the new one.
  EXPECT_EQ(standing[0], secondRef.Get());
  EXPECT_EQ(standing[1]->stratagemType, StratagemType::Sentry);
  EXPECT_NE(standing[1], secondRef.Get());
}

}  // namespace
