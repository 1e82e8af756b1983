/*
 * Runs a single spawn point without a wave director. The point is built under an inactive group
 * and does nothing until Activate switches the group on, after which frames are stepped and the
 * living creatures counted. Where they stand and which arrows reached the HUD recorder are then
 * compared with the JSON fields.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/defence/WaveFixture.h"

namespace {

class WaveSpawnerTest : public WaveFixture {
 protected:
  // A spawn point under an inactive wave group, at (10, 0, 20).
  game::Wave& MakeSpawnPoint(const std::string& fields) {
    engine::GameObject& group = world.CreateObject("Group");
    // Switched off before the spawn point is added, so that the component gets its fields before
    // it wakes.
    group.SetActive(false);
    engine::GameObject& point = world.CreateObject("SpawnPoint", &group.GetTransform());
    point.GetTransform().SetPosition({10, 0, 20});
    game::Wave& wave = point.AddComponent<game::Wave>();
    Configure(wave, fields);
    // Activate acts on the group stored last, so a test should make one spawn point.
    group_ = &group;
    return wave;
  }
  void Activate() { group_->SetActive(true); }

 private:
  engine::GameObject* group_ = nullptr;
};

TEST_F(WaveSpawnerTest, MakesOneCreaturePerFrameAfterItsDelayAllOnTheSpotWithoutSpread) {
  game::Wave& wave = MakeSpawnPoint(R"({"_enemyListSO": "Enemies", "_spawnDelay": 1, "_arrowDangerScale": "Medium",
      "_enemyGroup": [{"enemyType": "Enemy_01_Scorpion", "numberOfEnemies": 7},
                      {"enemyType": "Enemy_02_Arachnoid", "numberOfEnemies": 5}]})");
  Activate();
  RunSeconds(1);
  EXPECT_TRUE(game::Enemy::Entities().empty()) << "spawned during its delay";
  world.RunFrames(2);  // the spawn point starts a frame after its group, a creature a frame after it is made
  // One creature already exists here, so the count goes from 2 to 12 in steps of one frame; 7
  // scorpions and 5 arachnoids make 12, with no pause between the entries.
  for (size_t made = 2; made <= 12; ++made) {
    world.Frame();
    EXPECT_EQ(game::Enemy::Entities().size(), made);
  }
  world.RunFrames(3);
  EXPECT_EQ(game::Enemy::Entities().size(), 12u) << "more than 12 creatures";
  EXPECT_TRUE(wave.IsSpawnFinished());
  for (const game::Enemy* enemy : game::Enemy::Entities()) {
    EXPECT_EQ(enemy->GetTransform().Position(), glm::vec3(10, 0, 20));
  }
  ASSERT_EQ(hud->arrows.size(), 1u) << "one arrow per spawn point, whatever its entries";
}

TEST_F(WaveSpawnerTest, ScattersInASquareOfTheSpreadAndSkipsKindsMissingFromTheList) {
  MakeSpawnPoint(R"({"_enemyListSO": "Enemies", "_spreadFactor": 2, "_arrowDangerScale": "None",
      "_enemyGroup": [{"enemyType": "Enemy_03_Magantis", "numberOfEnemies": 4},
                      {"enemyType": "Enemy_01_Scorpion", "numberOfEnemies": 0},
                      {"enemyType": "Enemy_01_Scorpion", "numberOfEnemies": 20}]})");
  Activate();
  // More frames than the 20 creatures need at one per frame.
  world.RunFrames(30);
  // Exactly the last entry: the kind missing from the list adds none of its 4, and neither it nor
  // the entry of zero stops the ones after it.
  EXPECT_EQ(game::Enemy::Entities().size(), 20u);
  bool spread = false;
  for (const game::Enemy* enemy : game::Enemy::Entities()) {
    const glm::vec3 offset = enemy->GetTransform().Position() - glm::vec3(10, 0, 20);
    // The axes are limited separately, so a corner offset of (2, 0, 2) is allowed although it is
    // about 2.8 away.
    EXPECT_LE(std::abs(offset.x), 2.0f);
    EXPECT_LE(std::abs(offset.z), 2.0f);
    EXPECT_EQ(offset.y, 0);
    // A single displaced creature is enough; a random offset may be small, so no minimum is asked
    // of the individual ones.
    spread = spread || offset != glm::vec3(0);
  }
  EXPECT_TRUE(spread);
  EXPECT_TRUE(hud->arrows.empty());
}

}  // namespace
