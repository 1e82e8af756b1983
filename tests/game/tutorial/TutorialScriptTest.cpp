#include "game/tutorial/TutorialFixture.h"

#include "game/defence/LevelWaveController.h"
#include "game/defence/Wave.h"
#include "game/stratagems/StratagemManager.h"

namespace {

using game::TutorialContainerManager;

class TutorialScriptTest : public TutorialFixture {
 protected:
  bool WaveShown(const char* name) const { return world.Find(std::string("WaveDirector/Tutorial/") + name)->ActiveSelf(); }
};

TEST_F(TutorialScriptTest, TheScriptRunsItsStepsInOrder) {
  TutorialContainerManager* tutorial = Tutorial();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_NEAR(Soldier().GetTransform().Position().z, -24, 0.01) << "he starts in the tutorial block";

  // 1: the joystick hint, dimmed around, and the step reported.
  EXPECT_TRUE(Canvas().IsSwerveTutorialShown());
  EXPECT_TRUE(world.Find("HUD/Tutorial/Fade")->ActiveSelf());
  EXPECT_EQ(EventCount("tutorial_step_started"), 1);
  EXPECT_EQ(tutorial->WaveCount(), 0);

  // 2: he runs; the hint goes and the first wave comes.
  Run({1, 0}, 0.3);
  EXPECT_FALSE(Canvas().IsSwerveTutorialShown());
  EXPECT_FALSE(world.Find("HUD/Tutorial/Fade")->ActiveSelf());
  EXPECT_EQ(EventCount("tutorial_step_completed"), 1);
  EXPECT_EQ(tutorial->WaveCount(), 1);
  EXPECT_TRUE(WaveShown("Wave1"));
  EXPECT_FALSE(WaveShown("Wave2"));
  EXPECT_EQ(Message(), "Defeat all enemies");
  WaitForTheWave();
  EXPECT_FALSE(game::Enemy::Entities().empty());

  // 3: the wave's crystals give the first card; wiping it out releases
  // nothing, the script is not armed yet.
  KillEveryCreature();
  EXPECT_FALSE(tutorial->IsArmed());
  EXPECT_EQ(tutorial->WaveCount(), 1);
  ASSERT_TRUE(OverlayShown());
  EXPECT_TRUE(Paused());
  EXPECT_TRUE(Canvas().IsHandCardShown());
  EXPECT_EQ(Message(), "SELECT A STRATAGEM");
  for (int card = 0; card < 4; ++card) {
    EXPECT_EQ(Card(card).GetComponent<engine::Button>()->IsInteractable(), card == 1) << "card " << card;
  }
  Tap(Card(0).GetGameObject());
  EXPECT_TRUE(OverlayShown()) << "only the second card can be taken";

  // 4: the second card; the bar comes with the hand over it and the battle waits.
  Tap(Card(1).GetGameObject());
  EXPECT_FALSE(OverlayShown());
  EXPECT_FALSE(Canvas().IsHandCardShown());
  EXPECT_EQ(game::StratagemManager::Instance()->GetSkillLevel(game::StratagemType::Sentry), 1);
  EXPECT_TRUE(Canvas().IsHandShown());
  EXPECT_TRUE(world.Find("HUD/Tutorial/FadeBottomBar")->ActiveSelf());
  EXPECT_TRUE(Paused());
  EXPECT_EQ(Message(), "DEPLOY A STRATAGEM");
  RunSeconds(5);
  EXPECT_TRUE(Canvas().IsHandShown()) << "the hand waits for his touch";

  // 5: the touch resumes the battle, releases the second wave and starts
  // the sentry's deployment; the first button waits until the hand returns.
  ASSERT_TRUE(SlotTouchable(0));
  Tap(Slot(0).GetGameObject());
  EXPECT_FALSE(Canvas().IsHandShown());
  EXPECT_FALSE(Paused());
  EXPECT_EQ(tutorial->WaveCount(), 2);
  EXPECT_TRUE(WaveShown("Wave2"));
  EXPECT_FALSE(SlotTouchable(0));
  EXPECT_NE(game::StratagemManager::Instance()->SkillTypeDeploying(), nullptr);
  RunSeconds(0.2);
  EXPECT_TRUE(tutorial->IsArmed());
  EXPECT_EQ(Message(), "PROTECT the BASE!");

  // 6 passes by: he stands, the sentry lands, the hand does not come back.
  RunSeconds(3);
  EXPECT_TRUE(tutorial->TurretSkillDeployed);
  EXPECT_FALSE(Canvas().IsHandShown());
  EXPECT_TRUE(tutorial->ShouldAdvanceTutorialOnClick);

  // 7: the second wave wiped out brings the third.
  WipeOutTheWaveFarOff();
  EXPECT_EQ(tutorial->WaveCount(), 3);
  EXPECT_TRUE(WaveShown("Wave3"));
  RunSeconds(0.2);
  EXPECT_TRUE(tutorial->IsArmed());

  // 8: the third wiped out hides the guide line and brings the fourth; two
  // seconds on the hand comes, holding the battle only if he can answer it.
  WipeOutTheWaveFarOff();
  EXPECT_EQ(tutorial->WaveCount(), 4);
  EXPECT_TRUE(WaveShown("Wave4"));
  EXPECT_FALSE(world.Find("WaveDirector/Tutorial/GuideLine")->ActiveSelf());
  RunSeconds(2);
  ASSERT_TRUE(Canvas().IsHandShown());
  EXPECT_EQ(Paused(), SlotTouchable(0)) << "the hand holds the battle only while he can answer it";
  if (Paused()) Tap(Slot(0).GetGameObject());

  // 9: the last wave wiped out: the tutorial is saved as done, its hand
  // taken down, and a second later it gives way to the normal waves.
  WipeOutTheWaveFarOff();
  EXPECT_EQ(game::PlayerPrefsManager::IsTutorial(), 1);
  EXPECT_FALSE(Canvas().IsHandShown());
  EXPECT_FALSE(Paused());
  EXPECT_NE(Tutorial(), nullptr);
  RunSeconds(1.1);
  EXPECT_EQ(Tutorial(), nullptr);
  EXPECT_EQ(world.Find("WaveDirector/Tutorial"), nullptr);
  const game::LevelWaveController* waves = game::TowerDefenseManager::Instance()->CurrentWaveController();
  ASSERT_NE(waves, nullptr);
  EXPECT_TRUE(waves->GetGameObject().ActiveSelf());
  RunSeconds(1);
  ASSERT_FALSE(game::Enemy::Entities().empty());
  for (const game::Enemy* enemy : game::Enemy::Entities()) {
    EXPECT_GT(enemy->GetTransform().Position().z, 15) << "the level's first wave comes from the north";
  }
}

TEST_F(TutorialScriptTest, ASoldierWhoNeverMovesKeepsTheHintAndNoWaveComes) {
  RunSeconds(60);
  EXPECT_TRUE(Canvas().IsSwerveTutorialShown());
  EXPECT_EQ(Tutorial()->WaveCount(), 0);
  EXPECT_TRUE(game::Enemy::Entities().empty());
  EXPECT_FALSE(game::TowerDefenseManager::Instance()->CurrentWaveController()->GetGameObject().ActiveSelf());
}

// Until a sentry stands the hand comes back 1.5 s after every resume; from
// its first return the first button can be touched again, and a touch only
// resumes the battle.
TEST_F(TutorialScriptTest, UntilASentryStandsTheHandComesBackAfterEveryResume) {
  TouchTheFirstStratagem();
  TutorialContainerManager& tutorial = *Tutorial();
  Run({-1, 0}, 0.2);  // moving calls the deployment off
  EXPECT_EQ(game::StratagemManager::Instance()->SkillTypeDeploying(), nullptr);
  RunSeconds(1.5);
  ASSERT_TRUE(Canvas().IsHandShown());
  EXPECT_TRUE(Paused());
  EXPECT_FALSE(tutorial.ShouldAdvanceTutorialOnClick);
  EXPECT_TRUE(SlotTouchable(0));

  Tap(Slot(0).GetGameObject());
  EXPECT_FALSE(Paused());
  EXPECT_EQ(tutorial.WaveCount(), 2) << "a touch after the hand's return releases nothing";
  Run({-1, 0}, 0.2);
  RunSeconds(1.5);
  EXPECT_TRUE(Canvas().IsHandShown()) << "1.5 s after the resume, again";

  Tap(Slot(0).GetGameObject());
  RunSeconds(3);  // he stands: the sentry lands
  EXPECT_TRUE(tutorial.TurretSkillDeployed);
  RunSeconds(3);
  EXPECT_FALSE(Canvas().IsHandShown());
  EXPECT_FALSE(Canvas().IsHoldingBattle());
}

// A card taken later puts the sentry on its button again, and the hand with
// it; the touch releases a wave while touches still advance the script, and
// releases past the designer's four waves make nothing but are counted.
TEST_F(TutorialScriptTest, ALaterCardBringsTheHandAndMayReleaseAWave) {
  TouchTheFirstStratagem();
  TutorialContainerManager& tutorial = *Tutorial();
  struct Pick {
    bool advanceOnClick;
    int32_t waveCount;  // after the touch
  };
  // All within the first 1.5 s after the first touch: the sentry check has
  // not turned advancing off yet.
  for (const Pick& pick : {Pick{true, 3}, Pick{true, 4}, Pick{true, 5}, Pick{false, 5}}) {
    SCOPED_TRACE(pick.waveCount);
    tutorial.ShouldAdvanceTutorialOnClick = pick.advanceOnClick;
    GainALevel();
    ASSERT_TRUE(OverlayShown());
    Tap(Card(1).GetGameObject());
    EXPECT_TRUE(Canvas().IsHandShown());
    EXPECT_TRUE(Paused());
    ASSERT_TRUE(SlotTouchable(0));
    Tap(Slot(0).GetGameObject());
    EXPECT_FALSE(Paused());
    EXPECT_EQ(tutorial.WaveCount(), pick.waveCount);
  }
  EXPECT_EQ(tutorial.WaveCounter(), 4) << "one past the last designer wave";
  for (const char* wave : {"Wave1", "Wave2", "Wave3", "Wave4"}) EXPECT_TRUE(WaveShown(wave)) << wave;
}

TEST_F(TutorialScriptTest, AWaveIsWipedOutOnlyOnceAllItsSpawnPointsHaveCome) {
  TouchTheFirstStratagem();
  TutorialContainerManager& tutorial = *Tutorial();
  RunSeconds(0.5);
  ASSERT_FALSE(tutorial.AreReleasedWavesSpawned()) << "the second wave's later group is still to come";
  KillEveryCreature(OUT_OF_REACH);
  EXPECT_EQ(tutorial.WaveCount(), 2);
  EXPECT_TRUE(tutorial.IsArmed());
  WipeOutTheWaveFarOff();
  EXPECT_EQ(tutorial.WaveCount(), 3);
}

// A lost battle forgets its creatures; the script must not take that for a
// wave wiped out and count the defeat as a finished tutorial, nor bring its
// hand back over the defeat.
TEST_F(TutorialScriptTest, ALostBattleIsNoFinishedTutorial) {
  TouchTheFirstStratagem();
  TutorialContainerManager& tutorial = *Tutorial();
  Run({-1, 0}, 0.2);  // no sentry: the hand keeps coming back
  for (int frame = 0; frame < 60 * 20 && !tutorial.AreReleasedWavesSpawned(); ++frame) {
    if (Canvas().IsHoldingBattle()) {
      Tap(Slot(0).GetGameObject());
      Run({-1, 0}, 0.1);
    } else {
      RunFrames(1);
    }
  }
  ASSERT_TRUE(tutorial.IsArmed());
  ASSERT_FALSE(Canvas().IsHandShown());
  game::GameManager::Instance()->GameOver();
  RunSeconds(10);
  EXPECT_EQ(tutorial.WaveCount(), 2);
  EXPECT_EQ(game::PlayerPrefsManager::IsTutorial(), 0);
  EXPECT_FALSE(Canvas().IsHandShown());
  EXPECT_FALSE(game::TowerDefenseManager::Instance()->CurrentWaveController()->GetGameObject().ActiveSelf());
}

// A creature made beyond the map's walls could never be reached, and the
// script would wait for it for ever.
TEST_F(TutorialScriptTest, TheTutorialWavesComeOnTheClearGroundSouthOfTheBase) {
  const engine::GameObject* container = world.Find("WaveDirector/Tutorial");
  ASSERT_NE(container, nullptr);
  const auto spawnPoints = container->GetComponentsInChildren<game::Wave>(true);
  ASSERT_GE(spawnPoints.size(), 4u);
  for (const game::Wave* point : spawnPoints) {
    const glm::vec3 at = point->GetTransform().Position();
    EXPECT_LT(at.z, -15) << point->GetGameObject().Name();
    EXPECT_GT(at.z + point->Settings()._spreadFactor, -31) << point->GetGameObject().Name() << " is past the south wall";
    EXPECT_LT(std::abs(at.x) + point->Settings()._spreadFactor, 31) << point->GetGameObject().Name();
    EXPECT_GT(point->Settings().TotalEnemies(), 0) << point->GetGameObject().Name();
  }
}

}  // namespace
