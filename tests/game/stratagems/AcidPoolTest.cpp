/*
 * Plays the acid pool stratagem in a small test battle, from the click on its button to the pool's
 * removal. StartWithPool builds the skill template and the upgrade table, starts the battle and
 * takes the stratagem, so it must run before a test pours anything. Pour returns the copy while it
 * is still deploying, and PourAndStand also lets the deployment finish. The tests then place
 * creatures around the pool, run frames or seconds, and read the slow effect, health, scale and
 * looks. Time moves only through those runs, so a change to a volume needs some frames before it
 * shows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DamageAreaFixture.h"
#include "engine/media/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/stratagems/AcidPool.h"
#include "game/stratagems/DamageArea.h"

namespace {

using areatest::ExpectNear;
using areatest::SPECIAL;
using areatest::Steps;
using game::AcidPool;
using game::StratagemType;

constexpr float DEPLOY_SECONDS = 1;
// Must equal the _roundDuration that StartWithPool gives the template's damage area.
constexpr float TEMPLATE_ROUND = 1;
// Must equal the _maxSpeed that the fixture's SpawnCreature gives a creature, since the slowed
// speeds are worked out from it.
constexpr float CREATURE_SPEED = 4;

// A pool of radius 2 and 7.9 acid damage, one at a time, poured in 1 s: a
// body of radius 1 that the radius scales, with a green and a red look.
class AcidPoolTest : public areatest::DamageAreaFixture {
 protected:
  void StartWithPool(const std::string& steps) {
    AcidPool& pool = AddSkill<AcidPool>("AcidPool", steps,
                                        {{"baseDeploymentTime", DEPLOY_SECONDS}, {"baseCooldownTime", 15},
                                         {"baseInventoryCount", 1}, {"baseDamage", 7.9}, {"baseRadius", 2}});
    engine::GameObject& root = pool.GetGameObject();
    Read(root.AddComponent<engine::Rigidbody>(), R"({"isKinematic": true, "useGravity": false})");
    FieldSetter::Set(pool, "_anim", root.AddComponent<engine::Animator>());
    engine::GameObject& container = Part(root, "Container");
    container.SetActive(false);  // its volume first meets the world where the pool stands
    Read(container.AddComponent<engine::SphereCollider>(), R"({"isTrigger": true, "radius": 1})");
    Read(container.AddComponent<game::DamageArea>(), R"({"_roundDuration": 1})");
    FieldSetter::Set(pool, "_container", container);
    // Both fields get the same object: the container that is shown and scaled also carries the
    // trigger sphere and the damage area, so the look, the reach and the damage change together.
    FieldSetter::Set(pool, "_damageArea", container);
    FieldSetter::Set(pool, "_greenPool", Part(container, "Green"));
    FieldSetter::Set(pool, "_redPool", Part(container, "Red"));
    FieldSetter::Set(pool, "_acidPoolSpawnEffectPrefab", world.CreatePrototype("Pouring"));
    // The template's parts and fields are complete before the battle starts, because what Pour
    // returns later is a copy made from it.
    StartBattle();
    Take(StratagemType::AcidPool);
  }

  AcidPool& Pour() { return StartDeploying<AcidPool>(StratagemType::AcidPool); }
  AcidPool& PourAndStand() { return Deploy<AcidPool>(StratagemType::AcidPool); }

  static engine::GameObject& Container(const AcidPool& pool) {
    return pool.GetTransform().Find("Container")->GetGameObject();
  }
  static game::DamageArea& Acid(const AcidPool& pool) { return *Container(pool).GetComponent<game::DamageArea>(); }
  // The template named "Pouring" does not count here: once a pool and its effect are gone, the
  // result is null although the template remains.
  engine::GameObject* Pouring() const { return world.Find("Pouring"); }
  // A point `along` metres ahead of the pool's centre, sideways.
  static glm::vec3 Beside(const AcidPool& pool, float along) {
    // The factor (1, 0, 1) drops the pool's 0.1 m of height so that creatures stand on the ground:
    // for a pool at (0, 0.1, 1.6), 5 m along gives (5, 0, 1.6).
    return pool.GetTransform().Position() * glm::vec3(1, 0, 1) + glm::vec3(along, 0, 0);
  }
};

TEST_F(AcidPoolTest, PouredInFrontOfTheSoldierItStaysHiddenUntilTheDeploymentEnds) {
  StartWithPool("[]");
  soldier->GetTransform().SetPosition({3, 0, -2});
  AcidPool& pool = Pour();

  ExpectNear(pool.GetTransform().Position(), {3, 0.1f, -0.4f});  // 1.6 m along his look, 0.1 m up
  EXPECT_FALSE(Container(pool).ActiveSelf());
  ASSERT_NE(Pouring(), nullptr);
  ExpectNear(Pouring()->GetTransform().Position(), {3, 0, -0.4f});
  EXPECT_EQ(Pouring()->GetTransform().Parent(), nullptr);
  // A pool joins the entities when its deployment ends, so one that is still pouring is not
  // counted.
  EXPECT_TRUE(AcidPool::Entities().Empty());

  RunSeconds(DEPLOY_SECONDS + 0.05);
  EXPECT_TRUE(Container(pool).ActiveSelf());
  // The sphere has radius 1, so a scale of 2 gives the reach of 2 m asked for by baseRadius.
  EXPECT_EQ(Container(pool).GetTransform().LocalScale(), glm::vec3(2));
  ASSERT_NE(Pouring(), nullptr) << "the pouring effect is hidden, not removed, while the pool stands";
  EXPECT_FALSE(Pouring()->ActiveSelf());
  EXPECT_EQ(AcidPool::Entities().Count(), 1u);
}

TEST_F(AcidPoolTest, EveryoneStandingInItIsSlowedUntilTheyLeave) {
  StartWithPool("[]");
  GiveSoldierABody();
  game::Enemy& resting = SpawnCreature({1, 0, 1.6f});  // long at rest when the pool comes
  AcidPool& pool = PourAndStand();  // 1.6 m north of him, 2 m across: he stands at its edge
  game::Enemy& coming = SpawnCreature(Beside(pool, 5));
  ASSERT_FALSE(coming.EffectSlow());
  // Spawned 5 m out and then moved in, this creature covers entering a standing pool, while the
  // resting one covers a pool that appears around it.
  Place(coming, Beside(pool, -1));

  EXPECT_FLOAT_EQ(AcidPool::AcidSlowEffectMultiplier(), 0.66f);
  EXPECT_TRUE(soldier->EffectSlow());
  for (const game::Enemy* creature : {&resting, &coming}) {
    EXPECT_TRUE(creature->EffectSlow());
    // The multiplier applies to the top speed: 4 * 0.66 = 2.64.
    EXPECT_FLOAT_EQ(creature->MaxSpeedCurrent(), CREATURE_SPEED * 0.66f);
  }

  Place(coming, Beside(pool, 5));
  EXPECT_FALSE(coming.EffectSlow());
  EXPECT_FLOAT_EQ(coming.MaxSpeedCurrent(), CREATURE_SPEED);
  EXPECT_TRUE(resting.EffectSlow());
}

TEST_F(AcidPoolTest, EachRoundEatsTheTruncatedDamageFromEveryCreatureInside) {
  StartWithPool("[]");
  AcidPool& pool = PourAndStand();
  game::Enemy& near = SpawnCreature(Beside(pool, 1));
  game::Enemy& far = SpawnCreature(Beside(pool, -1.5f));
  game::Enemy& outside = SpawnCreature(Beside(pool, 4));

  // One round ends within this second. The creatures at 1 m and 1.5 m are inside the radius of 2,
  // the one at 4 m is well outside.
  RunSeconds(TEMPLATE_ROUND);
  EXPECT_EQ(near.CurrHealth(), STURDY - 7) << "7.9 acid damage bites for 7";
  EXPECT_EQ(far.CurrHealth(), STURDY - 7);
  EXPECT_EQ(outside.CurrHealth(), STURDY);
}

TEST_F(AcidPoolTest, SpecialStepsSlowHarderTurnItRedAndAtTheThirdBiteTwiceAsOften) {
  StartWithPool(Steps({SPECIAL, SPECIAL, SPECIAL, SPECIAL}));
  AcidPool& pool = PourAndStand();

  struct Step {
    int32_t special;
    float slow;
    bool red;
    float round;
  };
  // The first row is the pool before any upgrade, and the last repeats the third special's values:
  // a fourth one changes nothing further.
  const Step steps[] = {{0, 0.66f, false, TEMPLATE_ROUND},
                        {1, 0.3f, false, TEMPLATE_ROUND},
                        {2, 0.2f, true, TEMPLATE_ROUND},
                        {3, 0.2f, true, 0.5f},
                        {4, 0.2f, true, 0.5f}};
  for (const Step& step : steps) {
    if (step.special > 0) Take(StratagemType::AcidPool);  // the standing pool follows
    SCOPED_TRACE("special " + std::to_string(step.special));
    EXPECT_EQ(pool.CurrSpecial, step.special);
    EXPECT_FLOAT_EQ(AcidPool::AcidSlowEffectMultiplier(), step.slow);
    EXPECT_EQ(Shows(pool, "Container/Green"), !step.red);
    EXPECT_EQ(Shows(pool, "Container/Red"), step.red);
    EXPECT_FLOAT_EQ(Acid(pool).RoundDuration(), step.round);
  }

  game::Enemy& creature = SpawnCreature(Beside(pool, 1));
  RunSeconds(TEMPLATE_ROUND);  // the wait begun at the template's rhythm ends first
  // Read after the old wait has run out, so bites taken during the changeover don't enter the sum.
  // From here rounds last 0.5 s, and two of them take 14.
  const int32_t health = creature.CurrHealth();
  RunSeconds(1);
  EXPECT_EQ(creature.CurrHealth(), health - 2 * 7) << "two rounds a second";
}

TEST_F(AcidPoolTest, AnUpgradeGrowsAStandingPoolReachingCreaturesFurtherOutAndHardensItsAcid) {
  // Both modules sit in one string and so form a single upgrade step: one Take raises the radius
  // to 2 * 1.5 = 3 and the damage to 10.9.
  StartWithPool(Steps({R"({"_type": "ModifiesAreaOfEffect", "_integralAdditionType": "Multiply", "_upgradeVale": 1.5},
                          {"_type": "ModifyDamage", "_integralAdditionType": "Add", "_upgradeVale": 3})"}));
  AcidPool& pool = PourAndStand();
  // With its own radius of 0.5 the creature's near side is 2.3 m from the centre, beyond the old
  // reach of 2 and within the new 3.
  game::Enemy& creature = SpawnCreature(Beside(pool, 2.8f));
  ASSERT_FALSE(creature.EffectSlow()) << "outside a pool of radius 2";

  Take(StratagemType::AcidPool);
  // The grown sphere finds the creature in a physics step, so the slow effect can't be checked
  // straight after the upgrade.
  RunFrames(STEP_FRAMES);
  EXPECT_EQ(Container(pool).GetTransform().LocalScale(), glm::vec3(3));
  EXPECT_EQ(Acid(pool).DamagePerRound(), 10) << "7.9 + 3, truncated";
  EXPECT_TRUE(creature.EffectSlow()) << "inside the grown pool of radius 3";
}

TEST_F(AcidPoolTest, AtTheLimitTheOldestPoolGoesAtOnceAndLetsGoOfThoseItSlowed) {
  StartWithPool("[]");
  AcidPool& first = PourAndStand();
  game::Enemy& creature = SpawnCreature(Beside(first, 1));
  ASSERT_TRUE(creature.EffectSlow());
  // The handle can still be asked once the pool is gone, whereas the plain reference must not be
  // used after the next pouring starts.
  const engine::Ref<AcidPool> oldest(first);

  Pour();
  RunFrames(1);
  EXPECT_FALSE(oldest) << "removed as the second one starts pouring";
  EXPECT_FALSE(creature.EffectSlow()) << "the removed pool no longer holds the creature";
  EXPECT_EQ(RootsNamed("Pouring"), 1u) << "the removed pool's hidden pouring effect went with it";

  RunSeconds(DEPLOY_SECONDS + 0.05);
  EXPECT_EQ(AcidPool::Entities().Count(), 1u);
  EXPECT_TRUE(creature.EffectSlow()) << "the new pool in the same place slows it again, at rest as it is";
}

TEST_F(AcidPoolTest, AnInterruptedPouringTakesThePoolAndItsEffectAway) {
  StartWithPool("[]");
  const engine::Ref<AcidPool> pool(Pour());
  // A movement key pressed while the pool is still pouring breaks the deployment off.
  Hold(engine::Key::Right);
  RunFrames(2);
  Release(engine::Key::Right);
  EXPECT_FALSE(pool);
  EXPECT_EQ(Pouring(), nullptr);
  // Waits out the full deployment time to show that the broken-off pool doesn't turn up late.
  RunSeconds(DEPLOY_SECONDS);
  EXPECT_TRUE(AcidPool::Entities().Empty());
}

}  // namespace
