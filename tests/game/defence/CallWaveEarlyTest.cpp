#include <gtest/gtest.h>

#include "game/defence/WaveFixture.h"

namespace {

using game::TowerDefenseManager;
using CallWaveEarlyTest = WaveFixture;

// A first wave whose second spawn point starts 5 s in, then two more waves.
constexpr const char* kThreeWaves = R"({"_waves": [
    {"waveDuration": 30, "spawnPoints": [
        {"position": [0, 0, 25], "_enemyGroup": [{"enemyType": "Enemy_01_Scorpion", "numberOfEnemies": 2}]},
        {"position": [25, 0, 0], "_spawnDelay": 5,
         "_enemyGroup": [{"enemyType": "Enemy_02_Arachnoid", "numberOfEnemies": 1}]}]},
    {"waveDuration": 40, "spawnPoints": [
        {"position": [0, 0, 25], "_enemyGroup": [{"enemyType": "Enemy_01_Scorpion", "numberOfEnemies": 3}]},
        {"position": [25, 0, 0], "_spawnDelay": 8, "_enemyGroup": [
            {"enemyType": "Enemy_02_Arachnoid", "numberOfEnemies": 2},
            {"enemyType": "Enemy_01_Scorpion", "numberOfEnemies": 4},
            {"enemyType": "Enemy_02_Arachnoid", "numberOfEnemies": 0}]}]},
    {"waveDuration": 30, "spawnPoints": [{"position": [0, 0, 25]}]}]})";

// The next wave may be called once this one has all come out, for the
// seconds left on its clock; the called wave then counts down in full.
TEST_F(CallWaveEarlyTest, TheNextWaveComesAtOnceOnceThisOneHasAllComeOut) {
  TowerDefenseManager& director = StartBattle({kThreeWaves});
  RunSeconds(2);
  EXPECT_FALSE(director.CanCallNextWaveEarly()) << "the second spawn point has not started";
  EXPECT_EQ(director.CallNextWaveEarly(), 0);
  EXPECT_EQ(director.CurrWaveIndex(), 0);

  RunSeconds(4);
  ASSERT_TRUE(director.CanCallNextWaveEarly());
  EXPECT_EQ(director.CallNextWaveEarly(), 24);
  EXPECT_EQ(director.CurrWaveIndex(), 1);
  EXPECT_EQ(director.SecondsLeft(), 40);
  EXPECT_EQ(hud->banners, (std::vector<int32_t>{0, 1}));
  RunSeconds(1.02);
  EXPECT_EQ(director.SecondsLeft(), 39) << "a whole second before the first tick";
  EXPECT_GE(game::Enemy::Entities().size(), 3u + 3u) << "the called wave's first spawn point has started";
}

// No call into the final wave, whose end is its last creature, nor once the
// battle is over.
TEST_F(CallWaveEarlyTest, TheFinalWaveCannotBeCalled) {
  TowerDefenseManager& director = StartBattle({kThreeWaves});
  RunSeconds(6);
  director.CallNextWaveEarly();
  RunSeconds(9);
  ASSERT_TRUE(director.CanCallNextWaveEarly());
  director.CallNextWaveEarly();
  ASSERT_EQ(director.CurrWaveIndex(), 2);
  RunSeconds(1);
  EXPECT_FALSE(director.IsCountingToNextWave());
  EXPECT_EQ(director.CallNextWaveEarly(), 0);
}

TEST_F(CallWaveEarlyTest, AnEndedBattleCannotBeCalled) {
  TowerDefenseManager& director = StartBattle({kThreeWaves});
  RunSeconds(6);
  ASSERT_TRUE(director.CanCallNextWaveEarly());
  director.OnGameOver();
  EXPECT_FALSE(director.IsCountingToNextWave());
  EXPECT_EQ(director.CallNextWaveEarly(), 0);
  EXPECT_EQ(director.CurrWaveIndex(), 0);
}

// What a wave brings, kind by kind in the order the kinds first come, over
// all its spawn points; empty groups count for nothing.
TEST_F(CallWaveEarlyTest, AWavesCreaturesAreSummedByKindInTheOrderTheyCome) {
  TowerDefenseManager& director = StartBattle({kThreeWaves});
  std::vector<game::EnemySpawnGroup> kinds;
  director.CurrentWaveController()->WaveCreatures(1, kinds);
  ASSERT_EQ(kinds.size(), 2u);
  EXPECT_EQ(kinds[0].enemyType, game::EnemyType::Enemy_01_Scorpion);
  EXPECT_EQ(kinds[0].numberOfEnemies, 7);
  EXPECT_EQ(kinds[1].enemyType, game::EnemyType::Enemy_02_Arachnoid);
  EXPECT_EQ(kinds[1].numberOfEnemies, 2);
  std::vector<game::EnemySpawnGroup> later{kinds};
  director.CurrentWaveController()->WaveCreatures(2, later);
  EXPECT_TRUE(later.empty()) << "a filled list is emptied first";
  director.CurrentWaveController()->WaveCreatures(3, later);
  EXPECT_TRUE(later.empty()) << "past the table";
}

}  // namespace
