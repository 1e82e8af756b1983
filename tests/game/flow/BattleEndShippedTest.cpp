#include "game/defence/Tower.h"
#include "game/tutorial/TutorialFixture.h"

namespace {

using game::GameManager;
using game::GameMode;
using game::PlayerPrefsManager;

// The shipped battle after its end: the soldier can still walk over a
// crystal, and a level-up then must not reopen the battle.
class BattleEndShippedTest : public TutorialFixture {
 protected:
  GameManager& Battle() const { return *GameManager::Instance(); }
  game::Tower& Base() const { return *game::TowerDefenseManager::Instance()->Tower(); }
};

TEST_F(BattleEndShippedTest, ALevelUpAfterTheBaseFallsOpensNoCardsAndTheMoneyIsSavedOnce) {
  PlayerPrefsManager::SetCurrentMoney(100);
  Battle().AddKilledEnemy(20);
  Base().TakeDamage(LETHAL, game::CharacterType::Player, std::nullopt, false);
  ASSERT_EQ(Battle().CurrGameMode(), GameMode::gameOver);

  GainALevel();
  EXPECT_FALSE(OverlayShown()) << "no cards after the end";
  Battle().PauseGame(false);  // as taking a card would
  EXPECT_EQ(Battle().CurrGameMode(), GameMode::gameOver) << "no resume leaves the end";
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), GameManager::GAME_OVER_TIME_SCALE);

  Soldier().TakeDamage(LETHAL, game::CharacterType::Enemy, std::nullopt, false);
  RunSeconds(6);
  EXPECT_EQ(EventCount("level_failed"), 1);
  EXPECT_EQ(PlayerPrefsManager::CurrentMoney(), 120);
}

// The win is reported in real time after the last kill, so the cards of a
// last crystal may be up: the end closes them and the summary still comes.
TEST_F(BattleEndShippedTest, AWinWhileTheCardsAreUpClosesThemAndShowsTheSummary) {
  GainALevel();
  ASSERT_TRUE(OverlayShown());
  ASSERT_TRUE(Paused());
  Battle().LevelCompleted(0);
  EXPECT_FALSE(OverlayShown());
  EXPECT_FALSE(Paused());
  RunSeconds(3);
  EXPECT_TRUE(world.Find("HUD/Summary")->ActiveSelf());
}

}  // namespace
