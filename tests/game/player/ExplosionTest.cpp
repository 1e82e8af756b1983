/*
 * The tests set off blasts beside creatures with bodies and check damage, push, timing and the
 * crater left behind. A blast hurts through its trigger volume for a short time only, hands its
 * crater over to the world and is gone about two seconds later, while the crater fades on its own
 * much longer clock. Cases that share a world therefore destroy their creature and wait for the
 * blast to go before the next one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ExplosionFixture.h"
#include "engine/media/Renderer.h"
#include "game/player/Granade.h"

namespace {

class ExplosionTest : public ExplosionFixture {
 protected:
  // Looks at root objects alone, so a crater counts only once it has left its blast.
  std::vector<engine::GameObject*> Craters() const {
    std::vector<engine::GameObject*> craters;
    for (engine::GameObject* root : world.RootObjects()) {
      if (root->GetComponent<game::Crater>()) craters.push_back(root);
    }
    return craters;
  }
};

// Bodies have a radius of 0.5. At 2.3 the near edge is at 1.8, inside the reach of 2, while at 3
// it is at 2.5 and needs the multiplier of 1.5, which gives a reach of 3. At 0.4 the reach is 0.8,
// just short of the edge at 0.9.
TEST_F(ExplosionTest, HurtsAndShovesEveryCreatureInReachOnce) {
  struct Case {
    glm::vec3 at;
    float radiusMultiplier;
    int32_t healthAfter;
  };
  // 37.9 deals 37; reach is REACH times the multiplier, measured to the body's edge.
  for (const Case& c : {Case{{1, 0, 0}, 1, 63}, Case{{0, 0, -2.3f}, 1, 63}, Case{{3, 0, 0}, 1, 100},
                        Case{{3, 0, 0}, 1.5f, 63}, Case{{0, 0, 1.4f}, 0.4f, 100}}) {
    game::Enemy& enemy = SpawnBody(c.at);
    Blast({0, 0.001f, 0}, c.radiusMultiplier, 37.9f);
    RunSeconds(0.1);
    EXPECT_EQ(enemy.CurrHealth(), c.healthAfter) << c.at.x << "," << c.at.z << " x" << c.radiusMultiplier;
    if (c.healthAfter < 100) {
      const glm::vec3 away = glm::normalize(c.at);
      // The blast is at the origin, so the direction away from it is the creature's own position,
      // normalised.
      EXPECT_GT(glm::dot(enemy.GetComponent<engine::Rigidbody>()->Velocity(), away), 1.0f) << "pushed away";
    }
    engine::Destroy(enemy.GetGameObject());
    // Outlasts the blast's two seconds, so that the next creature does not spawn into an old one.
    RunSeconds(2.1);
  }
}

TEST_F(ExplosionTest, ACreatureTouchingWithTwoCollidersIsHitOnce) {
  game::Enemy& enemy = SpawnBody({1, 0, 0});
  enemy.GetGameObject().AddComponent<engine::SphereCollider>().SetRadius(0.8f);
  Blast({0, 0.001f, 0}, 1, 20);
  RunSeconds(0.3);
  // Both colliders overlap the volume; counted per collider the damage would leave 60.
  EXPECT_EQ(enemy.CurrHealth(), 80);
}

TEST_F(ExplosionTest, TheSoldierInsideTheBlastIsUnhurt) {
  soldier->GetTransform().SetPosition({0.5f, 0, 0});
  // The soldier gets a collider within reach, so it is not for want of something to touch that he
  // stays unhurt.
  soldier->GetGameObject().AddComponent<engine::SphereCollider>().SetRadius(0.4f);
  world.Frame();
  const int32_t before = soldier->CurrHealth();
  Blast({0, 0.001f, 0}, 1, 50);
  RunSeconds(0.3);
  EXPECT_EQ(soldier->CurrHealth(), before);
}

TEST_F(ExplosionTest, OnlyTheFirstMomentsHurt) {
  struct Case {
    double walkInAfter;
    int32_t healthAfter;
  };
  // The creature waits out of reach at 10 and is then moved inside. At 0.1 s the volume still
  // hurts and takes 40; by 0.3 s it has stopped, though the blast itself is still there.
  for (const Case& c : {Case{0.1, 60}, Case{0.3, 100}}) {
    game::Enemy& enemy = SpawnBody({10, 0, 0});
    Blast({0, 0.001f, 0}, 1, 40);
    RunSeconds(c.walkInAfter);
    enemy.GetComponent<engine::Rigidbody>()->SetPosition({1, 0, 0});
    RunSeconds(0.2);
    EXPECT_EQ(enemy.CurrHealth(), c.healthAfter) << "walking in after " << c.walkInAfter << " s";
    engine::Destroy(enemy.GetGameObject());
    RunSeconds(2.1);
  }
}

TEST_F(ExplosionTest, TheCraterOutlivesTheBlastAndLaterCratersLieHigher) {
  engine::Ref<game::Explosion> first(Blast({4, 0.001f, 4}, 1.5f, 10));
  // The same place and size as the first, so the only difference between the craters is the lift,
  // which keeps overlapping ones from lying in the same plane.
  engine::Ref<game::Explosion> second(Blast({4, 0.001f, 4}, 1.5f, 10));
  world.Frame();
  const std::vector<engine::GameObject*> craters = Craters();
  ASSERT_EQ(craters.size(), 2u) << "craters leave their blasts";
  const glm::vec3 lower = craters[0]->GetTransform().Position();
  const glm::vec3 upper = craters[1]->GetTransform().Position();
  EXPECT_NEAR(upper.y - lower.y, game::Explosion::CRATER_LIFT, 1e-6f);
  EXPECT_FLOAT_EQ(lower.x, 4);
  EXPECT_EQ(craters[0]->GetTransform().LocalScale(), glm::vec3(1.5f));
  // The effect does not take the multiplier as it is: 1.5 scales the crater by 1.5 but the effect
  // by 1.9.
  EXPECT_EQ(first->GetTransform().Find("Effect")->LocalScale(), glm::vec3(1.9f));

  RunSeconds(2.05);
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  EXPECT_EQ(Craters().size(), 2u);
}

TEST_F(ExplosionTest, TheCraterHoldsThenFadesInQuarterStepsAndGoes) {
  Blast({0, 0.001f, 0}, 1, 0);
  world.Frame();
  ASSERT_EQ(Craters().size(), 1u);
  engine::Ref<engine::Renderer> crater(Craters()[0]->GetComponent<engine::Renderer>());
  RunSeconds(5.9);
  EXPECT_FLOAT_EQ(crater->DrawnColor().a, ExplosionTemplate::CRATER_COLOR.a) << "its own look until the fade";

  // This passes the 6 s mark, where the hold ends. Alpha jumps from the material's 0.5 to 1 before
  // it starts to fall.
  RunSeconds(0.2);  // the fade starts at full strength, whatever the material said
  EXPECT_FLOAT_EQ(crater->DrawnColor().a, 1);
  float last = 1;
  for (int quarter = 0; quarter < 35; ++quarter) {
    RunSeconds(0.25);
    const glm::vec4 color = crater->DrawnColor();
    EXPECT_LE(color.a, last);
    // The fade takes 9 s in steps of 0.25 s, so each takes off 1/36: about 0.972 after the first
    // and 0.028 after the 35th. The tolerance allows one whole step, as the samples do not fall on
    // the step boundaries.
    EXPECT_NEAR(color.a, 1 - static_cast<float>(quarter + 1) * 0.25f / 9, 0.25f / 9 + 0.01f) << "quarter " << quarter;
    EXPECT_FLOAT_EQ(color.r, ExplosionTemplate::CRATER_COLOR.r);
    last = color.a;
  }
  ASSERT_TRUE(crater) << "still there at 14.85 s";
  // 14.85 + 0.4 = 15.25 s is past the full 6 s of hold and 9 s of fade.
  RunSeconds(0.4);
  EXPECT_FALSE(crater) << "gone after the full fade";
}

TEST_F(ExplosionTest, ABlastWithoutABodyToHearItsVolumeIsABadFile) {
  engine::GameObject& root = world.CreatePrototype("Deaf");
  auto& explosion = root.AddComponent<game::Explosion>();
  engine::GameObject& volume = world.CreatePrototype("DamageVolume", &root.GetTransform());
  FieldSetter::Set(explosion, "_damageCollider", volume);
  // The root has a damage volume but no Rigidbody, and loading must reject that. The fixture's
  // template has a kinematic one and loads.
  EXPECT_THROW(explosion.OnLoaded(), std::invalid_argument);
  EXPECT_NO_THROW(blastPrototype->OnLoaded());
}

TEST_F(ExplosionTest, AGrenadeLandsInABlastThatOnlyShows) {
  // Stands right where the grenade comes down, so full health at the end is due to the template
  // having no damage volume.
  game::Enemy& enemy = SpawnBody({6, 0, 3});
  engine::GameObject& grenadeTemplate = world.CreatePrototype("Grenade");
  auto& grenadePrototype = grenadeTemplate.AddComponent<game::Granade>();
  FieldSetter::Set(grenadePrototype, "_explosionPrefab", shownBlastPrototype->GetGameObject());
  engine::Ref<game::Granade> grenade(engine::Instantiate(grenadePrototype, {0, 0, 0}, glm::quat(1, 0, 0, 0)));
  grenade->Setup({6, 0.5f, 3});
  RunSeconds(1.4);
  EXPECT_TRUE(Craters().empty()) << "still flying";
  // Brings the time to 1.6 s, so the landing has to fall between 1.4 and 1.6 s.
  RunSeconds(0.2);
  EXPECT_FALSE(grenade);
  const std::vector<engine::GameObject*> craters = Craters();
  ASSERT_EQ(craters.size(), 1u);
  const glm::vec3 at = craters[0]->GetTransform().Position();
  EXPECT_FLOAT_EQ(at.x, 6);
  EXPECT_FLOAT_EQ(at.z, 3);
  // The target was 0.5 up, yet the crater has to lie at ground height.
  EXPECT_LT(at.y, 0.01f) << "on the ground below the target";
  RunSeconds(0.3);
  EXPECT_EQ(enemy.CurrHealth(), 100);
}

}  // namespace
