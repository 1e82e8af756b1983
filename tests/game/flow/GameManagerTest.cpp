#include <gtest/gtest.h>

#include <string>

#include "BattleSceneFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/defence/Tower.h"
#include "game/flow/GameManager.h"
#include "game/flow/MetaManager.h"
#include "game/player/Player.h"
#include "game/ui/GameUI.h"
#include "game/ui/SummaryScreenController.h"

namespace {

using game::GameManager;
using game::GameMode;
using game::PlayerPrefsManager;

// A battle reduced to what its two ends touch: the manager, a soldier, the
// base, and the HUD's end panels and summary.
class GameManagerTest : public BattleSceneFixture {
 protected:
  GameManagerTest() {
    PlayerPrefsManager::SetIsTutorial(1);
    soldier = &Add<game::Player>("Soldier", R"({"_defaultHealth": 10})");
    tower = &Add<game::Tower>("Base", R"({"_gameOverIfDestroyed": true})");
    for (const char* label : {"Title", "Level", "Wave", "Kills", "Money"}) {
      Add<engine::Text>(std::string("HUD/Summary/") + label);
    }
    Add<engine::Button>("HUD/Summary/Continue");
    Add<game::SummaryScreenController>("HUD/Summary", R"({"_topPanelText": "HUD/Summary/Title",
        "_chapterNumberText": "HUD/Summary/Level", "_waveNumberText": "HUD/Summary/Wave",
        "_killsAmountText": "HUD/Summary/Kills", "_moneyAmountText": "HUD/Summary/Money",
        "_continueButton": "HUD/Summary/Continue"})");
    Object("HUD/Summary").SetActive(false);
    Object("HUD/GameOver").SetActive(false);
    Object("HUD/LevelCompleted").SetActive(false);
    Add<game::GameUI>("HUD", R"({"_gameOver": "HUD/GameOver", "_levelCompleted": "HUD/LevelCompleted",
        "_summaryScreenController": "HUD/Summary"})");
    Add<game::MetaManager>("Meta");  // the main menu was passed through
    battle = &Add<GameManager>("Battle", R"({"_player": "Soldier"})");
    world.RunFrames(1);
  }

  bool SummaryShown() { return Object("HUD/Summary").ActiveSelf(); }
  std::string SummaryText(const char* label) {
    return Object(std::string("HUD/Summary/") + label).GetComponent<engine::Text>()->GetText();
  }

  game::Player* soldier = nullptr;
  game::Tower* tower = nullptr;
  GameManager* battle = nullptr;
};

TEST_F(GameManagerTest, SoldierAndTowerFallingInOneFrameEndTheBattleOnce) {
  PlayerPrefsManager::SetCurrentMoney(100);
  for (int i = 0; i < 3; ++i) battle->AddKilledEnemy(5);

  const float towerHealth = tower->CurrHealth();
  EXPECT_TRUE(soldier->TakeDamage(1000, game::CharacterType::Enemy, std::nullopt, false));
  EXPECT_FALSE(tower->TakeDamage(1000, game::CharacterType::Player, std::nullopt, false))
      << "the base takes no damage once the battle is over";
  battle->GameOver();
  battle->AddKilledEnemy(50);  // a bullet still in flight after the end

  EXPECT_EQ(EventCount("level_failed"), 1);
  EXPECT_EQ(LastEvent("level_failed")["parameters"]["reason"], "Tower destroyed or player died");
  EXPECT_EQ(PlayerPrefsManager::CurrentMoney(), 115) << "the battle's money is saved once";
  EXPECT_FLOAT_EQ(tower->CurrHealth(), towerHealth);
  EXPECT_EQ(battle->CurrGameMode(), GameMode::gameOver);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), GameManager::GAME_OVER_TIME_SCALE);
  EXPECT_TRUE(Object("HUD/GameOver").ActiveSelf());

  // 1.25 s of game time in slow motion is about 4.17 s of real time.
  RunSeconds(4.0);
  EXPECT_FALSE(SummaryShown());
  RunSeconds(0.3);
  ASSERT_TRUE(SummaryShown());
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
  RunSeconds(3.0);
  EXPECT_EQ(SummaryText("Title"), "DEFEAT");
  EXPECT_EQ(SummaryText("Level"), "Level 1");
  EXPECT_EQ(SummaryText("Wave"), "1") << "without a director the first wave is the one reached";
  EXPECT_EQ(SummaryText("Kills"), "3");
  EXPECT_EQ(SummaryText("Money"), "15") << "the summary shows what was saved";
}

TEST_F(GameManagerTest, VictoryNamesTheLevelJustWonAndIgnoresALaterDefeat) {
  PlayerPrefsManager::SetCurrentLevel(4);  // the director has counted level 3 as won
  battle->AddKilledEnemy(8);
  battle->LevelCompleted(6);
  battle->GameOver();

  EXPECT_EQ(EventCount("level_completed"), 1);
  EXPECT_EQ(EventCount("level_failed"), 0);
  EXPECT_EQ(PlayerPrefsManager::CurrentMoney(), 8);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1) << "victory keeps the pace";
  EXPECT_TRUE(Object("HUD/LevelCompleted").ActiveSelf());

  RunSeconds(2.4);
  EXPECT_FALSE(SummaryShown());
  RunSeconds(3.0);
  ASSERT_TRUE(SummaryShown());
  EXPECT_EQ(SummaryText("Title"), "VICTORY!");
  EXPECT_EQ(SummaryText("Level"), "Level 3");
  EXPECT_EQ(SummaryText("Wave"), "7");
  EXPECT_EQ(SummaryText("Money"), "8");
}

// An ended battle stays over: a pause or a resume after the end (a card or a
// hint closed late) changes neither the mode nor the slow motion.
TEST_F(GameManagerTest, PausingAfterTheEndChangesNothing) {
  battle->GameOver();
  battle->PauseGame(true);
  EXPECT_EQ(battle->CurrGameMode(), GameMode::gameOver);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), GameManager::GAME_OVER_TIME_SCALE);
  battle->PauseGame(false);
  EXPECT_EQ(battle->CurrGameMode(), GameMode::gameOver);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), GameManager::GAME_OVER_TIME_SCALE);
  RunSeconds(4.3);
  EXPECT_TRUE(SummaryShown());
}

TEST_F(GameManagerTest, SecondManagerRemovesItselfAndTheFirstKeepsTheBattle) {
  Add<GameManager>("Battle2");
  world.RunFrames(1);
  EXPECT_EQ(GameManager::Instance(), battle);
  EXPECT_EQ(world.Find("Battle2"), nullptr);
  EXPECT_EQ(EventCount("gameplay_started"), 2) << "each manager reports the start before it steps aside";
}

// Later levels pay more for the same creatures: the growth applies to the
// battle's whole creature money, so small values are not rounded away kill by kill.
struct LevelMoneyCase {
  int32_t level;
  int32_t growthPercent;
  int32_t expectedMoney;
};

class BattleMoneyByLevelTest : public BattleSceneFixture, public testing::WithParamInterface<LevelMoneyCase> {};

TEST_P(BattleMoneyByLevelTest, CreatureMoneyGrowsWithTheLevel) {
  const LevelMoneyCase& c = GetParam();
  PlayerPrefsManager::SetIsTutorial(1);
  PlayerPrefsManager::SetCurrentLevel(c.level);
  Add<game::MetaManager>("Meta");
  GameManager& battle =
      Add<GameManager>("Battle", R"({"_moneyGrowthPerLevel": )" + std::to_string(c.growthPercent) + "}");
  world.RunFrames(1);
  for (const int32_t money : {2, 3, 8}) battle.AddKilledEnemy(money);
  EXPECT_EQ(battle.GetMoneyCount(), c.expectedMoney);
  EXPECT_EQ(battle.GetKillCount(), 3);
}

INSTANTIATE_TEST_SUITE_P(Levels, BattleMoneyByLevelTest,
                         testing::Values(LevelMoneyCase{1, 15, 13},    // the first level pays the creatures' own
                                         LevelMoneyCase{3, 15, 16},    // 13 x 1.30 = 16.9; kill by kill it would be 15
                                         LevelMoneyCase{10, 15, 30},   // 13 x 2.35
                                         LevelMoneyCase{0, 15, 13},    // a save from before levels counted
                                         LevelMoneyCase{5, 0, 13}));  // no growth set

}  // namespace
