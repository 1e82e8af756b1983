/*
 * Plays battles with a real wave director on small JSON tables and checks which table it picks,
 * how strength grows, when waves change and when the battle is won. A test saves the player's
 * level first if it matters, since StartBattle runs the director's start, and then advances time
 * with RunSeconds or RunFrames. Holdout creatures keep a wave uncleared until Kill removes them.
 * Outcomes are read from the director and from the battle and HUD recorders that the fixture
 * provides.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/defence/WaveFixture.h"

namespace {

using game::TowerDefenseManager;
using WaveDirectorTest = WaveFixture;

TEST(WaveScalingTest, GrowsByPercentPerWaveIndexTruncated) {
  struct Case {
    float percentage;
    int32_t waveIndex;
    int32_t expected;
  };
  // The percentage is multiplied by the zero-based index: 0.2 % at index 5 adds 1 % and gives 101,
  // while 0.1 % at index 9 gives 100.9, which is cut to 100.
  for (const Case& c : {Case{0, 9, 100}, Case{0.2f, 5, 101}, Case{1.0f, 9, 109}, Case{0.1f, 9, 100}}) {
    EXPECT_EQ(TowerDefenseManager::ScaleByWave(100, c.percentage, c.waveIndex), c.expected)
        << "p " << c.percentage << " at wave index " << c.waveIndex;
  }
}

TEST_F(WaveDirectorTest, ScalingGrowsByATenthEachTimeThePlayerHasGoneThroughTheTables) {
  TowerDefenseManager& director = StartBattle({EmptyWaves({30, 30}), EmptyWaves({30, 30}), EmptyWaves({30, 30})});
  // With three tables the cycle is (level - 1) / 3 in whole numbers, so levels 1 to 3 give 0,
  // levels 4 to 6 give 1 and level 7 gives 2, at 0.1 per cycle.
  for (auto [level, expected] : {std::pair{1, 0.0f}, {3, 0.0f}, {4, 0.1f}, {6, 0.1f}, {7, 0.2f}}) {
    game::PlayerPrefsManager::SetCurrentLevel(level);
    // The director worked its percentages out for the level it started with, so they must be
    // computed again after the saved level changes.
    director.SetPercentagesPerWave();
    EXPECT_FLOAT_EQ(director.HealthPercentagePerWave(), expected) << "level " << level;
  }
}

// Past the last table the battles grow: more creatures in every spawn group
// and a steeper climb of health and bite per wave, by the cycle.
struct CycleCase {
  int32_t level, cycle, scorpions, arachnoids;
  float percentage;
};

class WaveCycleTest : public WaveFixture, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(WaveCycleTest, EachCycleThroughTheTablesAddsCreaturesAndStrength) {
  // The second wave is there because a table of one wave is rejected. The same table is used for
  // both levels, so the expected counts do not depend on which one is picked.
  const std::string table = R"({"_waves": [
      {"waveDuration": 30, "spawnPoints": [{"position": [0, 0, 25],
           "_enemyGroup": [{"enemyType": "Enemy_01_Scorpion", "numberOfEnemies": 4},
                           {"enemyType": "Enemy_02_Arachnoid", "numberOfEnemies": 1}]}]},
      {"waveDuration": 30, "spawnPoints": [{"position": [0, 0, 25]}]}]})";
  const CycleCase& c = GetParam();
  game::PlayerPrefsManager::SetCurrentLevel(c.level);
  // The level has to be saved before this call. The extra fields end in a comma because
  // StartBattle puts its own fields right after them.
  TowerDefenseManager& director = StartBattle({table, table}, R"("_enemiesPerCycle": 0.5, "_scalingPerCycle": 2.5, )");
  EXPECT_EQ(director.Cycle(), c.cycle);
  EXPECT_FLOAT_EQ(director.HealthPercentagePerWave(), c.percentage);
  const game::WaveSpawnSettings& first =
      director.CurrentWaveController()->WaveGroupObject(0)->GetComponentInChildren<game::Wave>(true)->Settings();
  // Counts grow by half per cycle: 4 scorpions become 4 * 1.5 = 6 in cycle 1 and 4 * 2 = 8 in
  // cycle 2.
  EXPECT_EQ(first._enemyGroup[0].numberOfEnemies, c.scorpions);
  EXPECT_EQ(first._enemyGroup[1].numberOfEnemies, c.arachnoids) << "1.5 creatures round up to 2";
}

// Two tables make the cycle (level - 1) / 2: level 2 is the end of cycle 0, level 3 opens cycle 1,
// and level 6 gives 5 / 2 = 2.
INSTANTIATE_TEST_SUITE_P(Levels, WaveCycleTest,
                         ::testing::Values(CycleCase{2, 0, 4, 1, 0}, CycleCase{3, 1, 6, 2, 2.5f},
                                           CycleCase{6, 2, 8, 2, 5}));

class WaveTableChoiceTest : public WaveFixture, public ::testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(WaveTableChoiceTest, TheSavedLevelPicksTheTableOfTheCycle) {
  game::PlayerPrefsManager::SetCurrentLevel(GetParam().first);
  TowerDefenseManager& director = StartBattle({EmptyWaves({30, 30}), EmptyWaves({30, 30}), EmptyWaves({30, 30})});
  ASSERT_NE(director.CurrentWaveController(), nullptr);
  EXPECT_EQ(director.CurrentWaveController()->GetGameObject().Name(), GetParam().second);
  // StartBattle creates the level objects inactive, so an active one was switched on by the
  // director.
  EXPECT_TRUE(director.CurrentWaveController()->GetGameObject().ActiveSelf());
}

// Level 4 wraps round to the first of three tables.
INSTANTIATE_TEST_SUITE_P(Levels, WaveTableChoiceTest,
                         ::testing::Values(std::pair{1, "Level1"}, std::pair{3, "Level3"}, std::pair{4, "Level1"}));

TEST_F(WaveDirectorTest, AClearedWaveIsCutToTheGraceTimeOnlyOnceItsLastSpawnPointHasStarted) {
  // The last spawn point starts 20 s into a 60 s wave, with 40 s left.
  TowerDefenseManager& director = StartBattle({R"({"_waves": [
      {"waveDuration": 60, "spawnPoints": [{"position": [0, 0, 25]}, {"position": [25, 0, 0], "_spawnDelay": 20}]},
      {"waveDuration": 30, "spawnPoints": [{"position": [0, 0, 25]}]}]})"});
  EXPECT_FLOAT_EQ(director.GetLastSpawnTimeLeftInCurrentWave(), 40);
  // Holds the wave open; with nobody alive it could count as cleared before the test wants it to.
  game::Enemy& early = Holdout();
  RunSeconds(15);
  ASSERT_EQ(director.SecondsLeft(), 45);
  Kill(early);
  RunSeconds(1);
  // The kill came 15 s in, ahead of the spawn point due at 20 s, so the clock just ticks from 45
  // to 44.
  EXPECT_EQ(director.SecondsLeft(), 44) << "cut before the last spawn point started";

  // Must be alive before the 20 s mark, or the wave would already be clear when the last spawn
  // point starts.
  game::Enemy& late = Holdout();
  RunSeconds(14);
  ASSERT_EQ(director.SecondsLeft(), 30);
  Kill(late);
  RunSeconds(1);
  // Now 30 s in, with the last spawn point started: the kill cuts the clock, which would otherwise
  // read 29.
  EXPECT_EQ(director.SecondsLeft(), 6);
  RunSeconds(6);
  EXPECT_EQ(director.CurrWaveIndex(), 1);
  // The next wave gets its full duration; the cut does not carry over.
  EXPECT_EQ(director.SecondsLeft(), 30);
}

TEST_F(WaveDirectorTest, TheGraceTimeIsOnlyEverACut) {
  TowerDefenseManager& director = StartBattle({EmptyWaves({10, 30})});
  game::Enemy& enemy = Holdout();
  RunSeconds(5);
  Kill(enemy);
  RunSeconds(1);
  // The kill leaves 5 s, already less than the grace time, so the clock runs on to 4 and is not
  // raised.
  EXPECT_EQ(director.SecondsLeft(), 4);
}

TEST_F(WaveDirectorTest, AnEndedCountdownStartsTheNextWaveWhileCreaturesLive) {
  TowerDefenseManager& director = StartBattle({EmptyWaves({3, 30})});
  Holdout();
  RunSeconds(3);
  EXPECT_EQ(director.CurrWaveIndex(), 1);
  // One banner per wave, by zero-based index, including the wave the battle opens with.
  EXPECT_EQ(hud->banners, (std::vector<int32_t>{0, 1}));
}

TEST_F(WaveDirectorTest, CreaturesGrowWithTheWaveTheyAreMadeIn) {
  game::PlayerPrefsManager::SetCurrentLevel(3);  // the third cycle of one table: 0.2 % per wave index
  TowerDefenseManager& director = StartBattle({EmptyWaves({1, 1, 1, 1, 1, 30})});
  const game::Enemy& first = Holdout();
  EXPECT_EQ(first.CurrHealth(), 100);
  // Five waves of one second each bring the battle to index 5 even though the first creature still
  // lives.
  RunSeconds(5);
  ASSERT_EQ(director.CurrWaveIndex(), 5);
  const game::Enemy& later = Holdout();
  // 0.2 % times index 5 is 1 %, so 100 becomes 101. The first creature, from the same template,
  // was made at index 0 and stayed at 100.
  EXPECT_EQ(later.CurrHealth(), 101);
  EXPECT_EQ(later.DamageDone(), 10);  // 10.1 truncated
}

// Two waves are the fewest a table may have, so a short empty one comes first and the final wave
// starts after 2 s.
constexpr const char* kFinalWaveOfOneCreature = R"({"_waves": [
    {"waveDuration": 2, "spawnPoints": [{"position": [0, 0, 25]}]},
    {"waveDuration": 30, "spawnPoints": [
        {"position": [0, 0, 25], "_enemyGroup": [{"enemyType": "Enemy_01_Scorpion", "numberOfEnemies": 1}]}]}]})";

TEST_F(WaveDirectorTest, TheFinalWaveIsWonHalfASecondOfRealTimeAfterItsLastCreatureDies) {
  StartBattle({kFinalWaveOfOneCreature});
  RunSeconds(2.5);
  ASSERT_EQ(game::Enemy::Entities().size(), 1u);
  // At half speed, a wait in game time would need about 60 frames; the real-time wait is over
  // after about 30, between the two checks below.
  engine::Time::SetTimeScale(0.5f);  // the wait is real time
  KillAll();
  world.RunFrames(29);
  EXPECT_TRUE(battle->completedWaves.empty());
  world.RunFrames(2);
  // The time scale is set through a static call and would reach beyond this test, so it is put
  // back before the final checks.
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(battle->completedWaves, (std::vector<int32_t>{1}));
  // The recorder notes the saved level at the moment of the win, which is what makes the order of
  // saving and reporting testable.
  EXPECT_EQ(battle->savedLevelAtWin, 2) << "the next level is saved before the win is reported";
}

TEST_F(WaveDirectorTest, TheFinalWaveIsNotWonBeforeItsLastSpawnPointHasMadeItsCreatures) {
  StartBattle({R"({"_waves": [
      {"waveDuration": 2, "spawnPoints": [{"position": [0, 0, 25]}]},
      {"waveDuration": 30, "spawnPoints": [
          {"position": [0, 0, 25], "_enemyGroup": [{"enemyType": "Enemy_01_Scorpion", "numberOfEnemies": 1}]},
          {"position": [25, 0, 0], "_spawnDelay": 5,
           "_enemyGroup": [{"enemyType": "Enemy_02_Arachnoid", "numberOfEnemies": 1}]}]}]})"});
  RunSeconds(2.5);
  KillAll();  // the first spawn point's creature, long before the second spawns
  // The second spawn point is due 5 s into the final wave, 7 s into the battle; this runs to 8.5
  // s, so its creature is out and the battle must still be open.
  RunSeconds(6);
  EXPECT_TRUE(battle->completedWaves.empty());
  ASSERT_EQ(game::Enemy::Entities().size(), 1u);
  KillAll();
  // Slightly longer than the half second between the last death and the win.
  RunSeconds(0.6);
  EXPECT_EQ(battle->completedWaves, (std::vector<int32_t>{1}));
}

// The final wave's clock means nothing (the wave ends when it is cleared),
// so the HUD counts its creatures instead, living and still to come.
TEST_F(WaveDirectorTest, TheFinalWaveCountsItsCreaturesLeftInsteadOfAClock) {
  StartBattle({R"({"_waves": [
      {"waveDuration": 2, "spawnPoints": [{"position": [0, 0, 25]}]},
      {"waveDuration": 30, "spawnPoints": [
          {"position": [0, 0, 25], "_enemyGroup": [{"enemyType": "Enemy_01_Scorpion", "numberOfEnemies": 2}]},
          {"position": [25, 0, 0], "_spawnDelay": 5,
           "_enemyGroup": [{"enemyType": "Enemy_02_Arachnoid", "numberOfEnemies": 1}]}]}]})"});
  EXPECT_EQ(hud->creaturesLeft, -1) << "no count before the final wave";
  RunSeconds(2.5);
  // Two living scorpions plus one arachnoid that has not spawned yet.
  EXPECT_EQ(hud->creaturesLeft, 3);
  KillAll();
  RunSeconds(0.1);
  EXPECT_EQ(hud->creaturesLeft, 1) << "the one still to come";
  // Passes the second spawn point's delay. Spawning moves the creature from still to come to
  // living, so the count must not change.
  RunSeconds(5);
  EXPECT_EQ(hud->creaturesLeft, 1) << "now living";
  KillAll();
  RunSeconds(0.1);
  EXPECT_EQ(hud->creaturesLeft, 0);
}

TEST_F(WaveDirectorTest, ABattleLostInTheFinalWaveNeverRaisesTheSavedLevel) {
  TowerDefenseManager& director = StartBattle({kFinalWaveOfOneCreature});
  RunSeconds(2.5);
  battle->gameOn = false;
  // The battle here is a recorder, so the test both ends the game and tells the director about it.
  director.OnGameOver();
  KillAll();
  // Twice the usual wait before a win, so a win that was merely delayed would show up.
  RunSeconds(1);
  EXPECT_TRUE(battle->completedWaves.empty());
  EXPECT_EQ(game::PlayerPrefsManager::CurrentLevel(), 1);
}

TEST_F(WaveDirectorTest, ABrokenWaveTableNamesTheFieldAndWhatWasExpected) {
  struct Case {
    const char* table;
    const char* field;
  };
  // One mistake per table: a single wave, a zero duration, no spawn points, a delay that falls
  // from 10 to 5, and a delay of 31 s in a wave of 30 s.
  for (const Case& c : {
           Case{R"({"_waves": [{"waveDuration": 30, "spawnPoints": [{}]}]})", "_waves"},
           Case{R"({"_waves": [{"waveDuration": 0, "spawnPoints": [{}]}, {"waveDuration": 30, "spawnPoints": [{}]}]})",
                "_waves[0].waveDuration"},
           Case{R"({"_waves": [{"waveDuration": 30, "spawnPoints": []}, {"waveDuration": 30, "spawnPoints": [{}]}]})",
                "_waves[0].spawnPoints"},
           Case{R"({"_waves": [{"waveDuration": 30, "spawnPoints": [{"_spawnDelay": 10}, {"_spawnDelay": 5}]},
                               {"waveDuration": 30, "spawnPoints": [{}]}]})",
                "_waves[0].spawnPoints[1]._spawnDelay"},
           Case{R"({"_waves": [{"waveDuration": 30, "spawnPoints": [{}]},
                               {"waveDuration": 30, "spawnPoints": [{"_spawnDelay": 31}]}]})",
                "_waves[1].spawnPoints[0]._spawnDelay"},
       }) {
    try {
      MakeAsset<game::WaveTable>("Broken", c.table);
      // Reached only if the broken table was accepted, since a rejection throws out of the line
      // above.
      ADD_FAILURE() << "accepted " << c.table;
    } catch (const std::invalid_argument& error) {
      // Searching backwards from position 0 tests for a prefix. The colon after the field keeps a
      // message about "_waves[0]" from passing as one about "_waves".
      EXPECT_EQ(std::string(error.what()).rfind(std::string(c.field) + ": expected", 0), 0u) << error.what();
    }
  }
}

}  // namespace
