/*
 * Follows the stratagem manager through a battle: taking and upgrading, what it offers next, and
 * the timed deployment that a button click starts. A click makes a copy of the skill's template,
 * the deployment ratio rises with scaled time, and on completion the copy is placed and the
 * button's cooldown begins; moving or another button ends it early. The tests watch this through
 * Deploying(), the bar, the soldier's state and cooldownsStarted, which records each cooldown with
 * its type and length. The last tests cover the single instance and the clearing of placed
 * stratagems at the battle's end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StratagemFixture.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/player/StratagemDeploymentLink.h"
#include "game/stratagems/EntityQueue.h"
#include "game/ui/GameUI.h"
#include "game/ui/MessageController.h"

namespace {

using game::StratagemManager;
using game::StratagemType;
using stratagemtest::TestSkill;

// Three level steps: offered at levels 1, 2 and 3, not at 4.
constexpr const char* THREE_STEPS = R"([{"UpgradeList": []}, {"UpgradeList": []}, {"UpgradeList": []}])";
// Offered at level 1 and no longer at level 2, since the top level is the number of steps plus
// one.
constexpr const char* ONE_STEP = R"([{"UpgradeList": []}])";

// Every test starts with Sentry and Barricade taken at level 1 and the other three untaken. The
// tests rely on the test skills' 2 s deployment and 20 s cooldown.
class ManagerTest : public stratagemtest::StratagemFixture {
 protected:
  ManagerTest() {
    // The order of these calls is the list order that the offers are compared with. Red is what
    // IsDeployingRedSkill looks for later.
    AddTestSkill("Sentry", THREE_STEPS, {{"_skillColor", "Red"}});
    AddTestSkill("Barricade", ONE_STEP);
    AddTestSkill("Mine", ONE_STEP);
    // Has no steps, so its level 1 is already its top.
    AddTestSkill("AcidPool");
    AddTestSkill("OrbitalStrike", ONE_STEP);
    StartBattle();
    Take(StratagemType::Sentry);
    Take(StratagemType::Barricade);
  }

  // Turns the manager's offers into plain types, keeping their order, so a test can compare whole
  // lists. The default of 4 is the number of different stratagems that may be taken.
  std::vector<StratagemType> Offered(int32_t maxSkillCount = 4) const {
    std::vector<StratagemType> offered;
    std::vector<const game::Skill*> viable;
    manager->GetViableSkillsForUpgrade(maxSkillCount, viable);
    for (const game::Skill* skill : viable) offered.push_back(skill->stratagemType);
    return offered;
  }
};

TEST_F(ManagerTest, TakingAddsAtLevelOneAndTakingAgainRaisesItOnceWithOneEvent) {
  std::vector<StratagemType> upgraded;
  // The event is static, so the listener is registered with the battle as its owner. It gathers
  // types in a list, which would also show an event raised twice.
  StratagemManager::OnSkillUpgraded().AddListener(*battle, [&](StratagemType type) { upgraded.push_back(type); });

  Take(StratagemType::Mine);
  EXPECT_EQ(manager->GetSkillLevel(StratagemType::Mine), 1);
  EXPECT_TRUE(upgraded.empty()) << "a new stratagem is not an upgrade";

  Take(StratagemType::Sentry);
  EXPECT_EQ(manager->GetSkillLevel(StratagemType::Sentry), 2);
  EXPECT_EQ(upgraded, std::vector<StratagemType>{StratagemType::Sentry});
  // An untaken stratagem reads as level 0, not as an error.
  EXPECT_EQ(manager->GetSkillLevel(StratagemType::AcidPool), 0);

  using Entry = std::pair<StratagemType, int32_t>;
  EXPECT_EQ(manager->SkillsLevel(), (std::vector<Entry>{{StratagemType::Sentry, 2},
                                                        {StratagemType::Barricade, 1},
                                                        {StratagemType::Mine, 1}}))
      << "the order first taken, which is the order of the buttons";
}

TEST_F(ManagerTest, PickingACardResumesThePausedBattleAndShowsTheBar) {
  engine::GameObject& hud = world.CreateObject("HUD");
  world.CreateObject("Bar", &hud.GetTransform()).AddComponent<engine::RectTransform>();
  Read(hud.AddComponent<game::GameUI>(), R"({"_buttonsStratagemContainer": "HUD/Bar"})");
  // This frame lets the UI component start and hide its bar; without it the check below would see
  // the bar as it was created.
  RunFrames(1);
  ASSERT_FALSE(world.Find("HUD/Bar")->ActiveSelf()) << "the bar starts hidden";

  // The pause stands for the card choice, during which the battle is held. Take alone has to undo
  // it, as nothing here calls PauseGame(false).
  battle->PauseGame(true);
  Take(StratagemType::Mine);
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  EXPECT_EQ(battle->CurrGameMode(), game::GameMode::gameIsOn);
  EXPECT_TRUE(world.Find("HUD/Bar")->ActiveSelf());
}

TEST_F(ManagerTest, OffersFollowTheTakenCountAndTheLevelCap) {
  using Types = std::vector<StratagemType>;
  // Third one taken, one below the limit of 4, so untaken ones are still on offer.
  Take(StratagemType::Mine);
  EXPECT_EQ(Offered(), (Types{StratagemType::Sentry, StratagemType::Barricade, StratagemType::Mine,
                              StratagemType::AcidPool, StratagemType::OrbitalStrike}))
      << "with 3 taken every untaken one and every taken one below its cap, in list order";

  Take(StratagemType::AcidPool);
  EXPECT_EQ(Offered(), (Types{StratagemType::Sentry, StratagemType::Barricade, StratagemType::Mine}))
      << "with 4 taken a fifth is never offered, and a table without steps starts at its cap";
  // Sentry, Barricade, Mine and the untaken OrbitalStrike make four; AcidPool stays out because it
  // is at its cap.
  EXPECT_EQ(Offered(5).size(), 4u) << "a larger bar leaves room for the fifth";

  // Two more levels bring Sentry from 1 to 3, and one brings Barricade from 1 to its cap of 2.
  Take(StratagemType::Sentry, 2);
  Take(StratagemType::Barricade);
  EXPECT_EQ(manager->GetSkillLevel(StratagemType::Sentry), 3);
  EXPECT_EQ(Offered(), (Types{StratagemType::Sentry, StratagemType::Mine}))
      << "level 3 of a three-step table may rise once more";
  Take(StratagemType::Sentry);
  Take(StratagemType::Mine);
  EXPECT_TRUE(Offered().empty()) << "every stratagem at its top level: nothing is left to offer";
}

TEST_F(ManagerTest, DeploymentFillsOnScaledTimeAndEndsOnTheFirstFrameAtItsTime) {
  Click(StratagemType::Sentry);
  TestSkill* copy = Deploying();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, skillsList->GetSkill(StratagemType::Sentry)) << "a fresh copy, never the template";
  EXPECT_EQ(copy->deploymentsStarted, 1);
  EXPECT_TRUE(soldier->IsDeployingStratagem());
  EXPECT_TRUE(BarShown());
  EXPECT_TRUE(manager->IsDeployingRedSkill());

  // One of the 2 s has passed, hence a ratio of 0.5.
  RunSeconds(1);
  EXPECT_NEAR(manager->DeploymentFinishedRatio(), 0.5f, 1e-4f);

  // A frame lasts 1/60 s, so the second half takes 60 frames: 59 leave it unfinished and the next
  // one ends it.
  RunFrames(59);
  EXPECT_TRUE(cooldownsStarted.empty()) << "one frame short of 2 s";
  RunFrames(1);
  ASSERT_EQ(cooldownsStarted.size(), 1u);
  EXPECT_EQ(cooldownsStarted[0], std::make_pair(StratagemType::Sentry, 20.0f));
  EXPECT_EQ(copy->deployments, 1);
  EXPECT_EQ(manager->SkillTypeDeploying(), nullptr);
  EXPECT_FALSE(BarShown());
  EXPECT_TRUE(soldier->IsIdle());

  // Running on shows that the finish happens once and is not repeated on later frames.
  RunSeconds(1);
  EXPECT_EQ(cooldownsStarted.size(), 1u);
  EXPECT_EQ(copy->deployments, 1);
  EXPECT_EQ(copy->GetGameObject().GetComponent<TestSkill>(), copy) << "the placed copy stays in the world";
}

TEST_F(ManagerTest, AStratagemWithoutDeploymentTimeStartsItsOwnButtonsCooldownAtOnce) {
  // Has to be changed on the template before the click, because the click deploys a copy of it.
  FindTemplate("SkillBarricade")->GetComponent<TestSkill>()->baseDeploymentTime = 0;
  Click(StratagemType::Barricade);
  using Started = std::vector<std::pair<StratagemType, float>>;
  // No frame has run since the click, so the cooldown must have started inside the click itself.
  EXPECT_EQ(cooldownsStarted, (Started{{StratagemType::Barricade, 20.0f}}));
  EXPECT_EQ(manager->SkillTypeDeploying(), nullptr);
  RunSeconds(1);
  EXPECT_EQ(cooldownsStarted.size(), 1u);
}

TEST_F(ManagerTest, MovingCallsOffTheDeploymentAndLeavesTheButtonReady) {
  Click(StratagemType::Sentry);
  // The Ref turns false once its object is destroyed, where a plain pointer would be left
  // dangling.
  const engine::Ref<TestSkill> copy(Deploying());
  RunSeconds(1);
  Hold(engine::Key::Right);
  // One frame with the key down is enough to call it off; the frame after the release lets the
  // soldier's state and the bar settle.
  RunFrames(1);
  Release(engine::Key::Right);
  RunFrames(1);

  EXPECT_FALSE(copy) << "the half-deployed copy is destroyed";
  EXPECT_EQ(manager->SkillTypeDeploying(), nullptr);
  EXPECT_FALSE(BarShown());
  EXPECT_FALSE(soldier->IsDeployingStratagem());
  // A timer that had survived the move would have run past its 2 s by now.
  RunSeconds(2);
  EXPECT_TRUE(cooldownsStarted.empty()) << "no cooldown for a deployment that never finished";

  Click(StratagemType::Sentry);
  EXPECT_NE(Deploying(), nullptr) << "the stratagem may be deployed again at once";
}

TEST_F(ManagerTest, AnotherButtonReplacesTheDeploymentAndStartsFromZero) {
  Click(StratagemType::Barricade);
  const engine::Ref<TestSkill> barricade(Deploying());
  RunSeconds(1.5);
  Click(StratagemType::Sentry);
  RunFrames(1);

  EXPECT_FALSE(barricade) << "the half-deployed barricade is gone";
  ASSERT_NE(Deploying(), nullptr);
  EXPECT_EQ(Deploying()->stratagemType, StratagemType::Sentry);
  EXPECT_TRUE(soldier->IsDeployingStratagem());
  // One frame of 2 s is a ratio of about 0.008; progress carried over from the barricade would
  // show as 0.75 or more.
  EXPECT_LT(manager->DeploymentFinishedRatio(), 0.05f);

  // With the frame above this makes about 1.92 s, just short of the end; the next 0.2 s carry it
  // past 2 s.
  RunSeconds(1.9);
  EXPECT_TRUE(cooldownsStarted.empty()) << "the sentry needs its own full 2 s";
  RunSeconds(0.2);
  using Started = std::vector<std::pair<StratagemType, float>>;
  EXPECT_EQ(cooldownsStarted, (Started{{StratagemType::Sentry, 20.0f}})) << "the barricade's button gets nothing";
}

TEST_F(ManagerTest, TheSameButtonTwiceKeepsTheFirstProgress) {
  Click(StratagemType::Sentry);
  const TestSkill* first = Deploying();
  RunSeconds(1);
  Click(StratagemType::Sentry);
  // The same address means that no second copy was made.
  EXPECT_EQ(Deploying(), first);
  EXPECT_NEAR(manager->DeploymentFinishedRatio(), 0.5f, 1e-4f);
  RunSeconds(1);
  EXPECT_EQ(cooldownsStarted.size(), 1u) << "done 2 s after the first touch";
}

TEST_F(ManagerTest, APausedBattleHoldsTheDeployment) {
  Click(StratagemType::Sentry);
  RunSeconds(1);
  battle->PauseGame(true);
  // Five seconds would be more than enough to finish if the deployment ran on unscaled time.
  RunSeconds(5);
  EXPECT_NEAR(manager->DeploymentFinishedRatio(), 0.5f, 1e-4f);
  EXPECT_TRUE(cooldownsStarted.empty());

  battle->PauseGame(false);
  RunSeconds(1);
  EXPECT_EQ(cooldownsStarted.size(), 1u);
}

TEST_F(ManagerTest, NoDeploymentInsideAMissionArea) {
  engine::GameObject& hud = world.CreateObject("Messages");
  engine::Text& text = world.CreateObject("Text", &hud.GetTransform()).AddComponent<engine::Text>();
  game::MessageController& messages = hud.AddComponent<game::MessageController>();
  Read(messages, R"({"_messageTextObject": "Messages/Text"})");
  engine::GameObject& area = world.CreateObject("Area");
  area.SetTag("AreaMission");
  // Called directly, so the soldier counts as inside the area without any physics overlap having
  // to occur.
  soldier->OnTriggerEnter(area.AddComponent<engine::SphereCollider>());

  Click(StratagemType::Sentry);
  EXPECT_EQ(text.GetText(), "CANNOT USE INSIDE THE TOWER AREA");
  EXPECT_EQ(manager->SkillTypeDeploying(), nullptr);
  EXPECT_FALSE(soldier->IsDeployingStratagem());
  // Longer than the 2 s deployment, so one started unnoticed would have left a cooldown behind.
  RunSeconds(3);
  EXPECT_TRUE(cooldownsStarted.empty());
}

TEST_F(ManagerTest, TheFirstManagerWinsAndIsTheSoldiersDeploymentLink) {
  engine::GameObject& duplicate = world.CreateObject("Duplicate");
  duplicate.AddComponent<StratagemManager>();
  const engine::Ref<engine::GameObject> duplicateRef(duplicate);
  // The later manager's object is gone only after a frame has run, so the checks wait for it.
  RunFrames(1);
  EXPECT_FALSE(duplicateRef) << "a later manager destroys its own object";
  EXPECT_EQ(StratagemManager::Instance(), manager);
  EXPECT_EQ(game::StratagemDeploymentLink::Current(), manager);
  EXPECT_EQ(manager->MineDamage(), MINE_DAMAGE);
}

TEST_F(ManagerTest, TheBattlesEndForgetsEveryPlacedStratagem) {
  // Two kinds of placed object, as the world's registry holds them.
  auto& sentries = engine::Collection<game::EntityQueue<TestSkill>>();
  auto& pools = engine::Collection<game::EntityQueue<game::Skill>>();
  Click(StratagemType::Sentry);
  // The copy still being deployed serves as the entry in both queues, twice in the second. The
  // queues differ by element type, so emptying one does not empty the other.
  sentries.Enqueue(*Deploying());
  pools.Enqueue(*Deploying());
  pools.Enqueue(*Deploying());
  battle->LevelCompleted(0);
  EXPECT_TRUE(sentries.Empty());
  EXPECT_TRUE(pools.Empty());
}

}  // namespace
