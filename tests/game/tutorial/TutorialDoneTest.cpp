#include "game/tutorial/TutorialFixture.h"

#include "engine/services/SceneManager.h"
#include "game/defence/LevelWaveController.h"

namespace {

// Finishing the tutorial is the player's progress: once saved it stays, and
// from then on nothing of the tutorial acts, in this battle or the next.
class TutorialDoneTest : public TutorialFixture {
 protected:
  void FinishTheTutorial() {
    FollowTheHints(300);
    ASSERT_EQ(game::PlayerPrefsManager::IsTutorial(), 1);
    TakeTheCardsOffered();  // the last crystals may have brought a level
  }
  void TakeTheCardsOffered() {
    while (OverlayShown()) Tap(Card(0).GetGameObject());
  }
  bool NormalWavesStarted() const {
    return game::TowerDefenseManager::Instance()->CurrentWaveController()->GetGameObject().ActiveSelf();
  }
};

TEST_F(TutorialDoneTest, TheRestOfTheBattleAndTheNextAreNormalOnes) {
  FinishTheTutorial();
  RunSeconds(1.1);
  EXPECT_EQ(Tutorial(), nullptr);
  EXPECT_TRUE(NormalWavesStarted());

  // A level-up deals the usual cards, with no hand and every card for the taking.
  GainALevel();
  ASSERT_TRUE(OverlayShown());
  EXPECT_FALSE(Canvas().IsHandCardShown());
  int dealt = 0;
  for (int card = 0; card < 4; ++card) {
    if (!Card(card).GetGameObject().ActiveSelf()) continue;
    ++dealt;
    EXPECT_TRUE(Card(card).GetComponent<engine::Button>()->IsInteractable()) << "card " << card;
  }
  ASSERT_GT(dealt, 0);
  Tap(Card(0).GetGameObject());
  EXPECT_FALSE(OverlayShown());
  EXPECT_FALSE(Canvas().IsHandShown());
  EXPECT_FALSE(Paused());

  // A stratagem touched deploys at once, with no hand and no pause.
  for (int frame = 0; frame < 60 * 30 && !SlotTouchable(0); ++frame) {
    TakeTheCardsOffered();
    RunFrames(1);
  }
  ASSERT_TRUE(SlotTouchable(0));
  Tap(Slot(0).GetGameObject());
  EXPECT_FALSE(Paused());
  EXPECT_FALSE(Canvas().IsHandShown());
  RunSeconds(5);
  EXPECT_EQ(game::PlayerPrefsManager::IsTutorial(), 1);

  // The next battle starts without it: the soldier by the base, the waves at once.
  engine::SceneManager::LoadScene("GameScene");
  RunFrames(3);
  EXPECT_EQ(Tutorial(), nullptr);
  EXPECT_EQ(world.Find("WaveDirector/Tutorial"), nullptr);
  EXPECT_NEAR(Soldier().GetTransform().Position().z, -6, 0.01);
  EXPECT_TRUE(NormalWavesStarted());
  EXPECT_FALSE(Canvas().IsSwerveTutorialShown());
}

// Lost in the second between the last tutorial wave and the normal ones:
// the tutorial still counts as done, and no wave starts over the defeat.
TEST_F(TutorialDoneTest, ADefeatBeforeTheNormalWavesKeepsTheTutorialDoneAndStartsNoWave) {
  FinishTheTutorial();
  game::GameManager::Instance()->GameOver();
  RunSeconds(5);
  EXPECT_EQ(game::PlayerPrefsManager::IsTutorial(), 1);
  EXPECT_FALSE(NormalWavesStarted());
}

}  // namespace
