#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/SphereCollider.h"
#include "game/defence/BattleFixture.h"
#include "game/enemies/Cave.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyGroup.h"
#include "game/missions/ObjectiveController.h"

namespace {

// A nest at the origin spawning still creatures from a template, its
// objective listened to; the soldier far off, so nothing comes for him.
class CaveTest : public BattleFixture {
 protected:
  CaveTest() {
    engine::GameObject& creature = MakeTemplate("Creature");
    Configure(creature.AddComponent<game::Enemy>(), R"({"_characterType": "Enemy", "_defaultHealth": 30})");
    MakeSoldier({0, 0, -200});
  }

  game::Cave& MakeCave(const std::string& fields) {
    engine::GameObject& nest = world.CreateObject("Nest");
    world.CreateObject("Mouth").GetTransform().SetParent(&nest.GetTransform());
    world.CreateObject("Target").GetTransform().SetParent(&nest.GetTransform());
    engine::GameObject& area = world.CreateObject("ThrowArea");
    area.GetTransform().SetParent(&nest.GetTransform());
    objective = &nest.AddComponent<game::ObjectiveController>();
    objective->OnObjectiveComplete.AddListener([this] { completedAt.push_back(engine::Time::GameTime()); });
    game::Cave& cave = nest.AddComponent<game::Cave>();
    Configure(cave, R"({"_enemyToSpawn": "Creature", "_spawnTransform": "Nest/Mouth",
                        "_granadeThrowTarget": "Nest/Target", "_grenadeThrowArea": "Nest/ThrowArea"})");
    Configure(cave, fields);
    cave.OnLoaded();
    return cave;
  }
  static int32_t Alive(const game::Cave& cave) { return cave.SpawnedEnemyGroup()->GetNumberOfEnemies(); }
  static size_t Creatures() { return game::Enemy::Entities().size(); }

  game::ObjectiveController* objective = nullptr;
  std::vector<double> completedAt;
};

struct IntervalCase {
  int32_t alive;
  float seconds;
};

class CaveIntervalTest : public CaveTest, public ::testing::WithParamInterface<IntervalCase> {};

// Min 1, max 4, capacity 10: the wait grows with the group, in floating point.
TEST_P(CaveIntervalTest, WaitGrowsWithTheGroup) {
  game::Cave& cave = MakeCave(R"({"_spawnIntervalMin": 1, "_spawnIntervalMax": 4, "_maxSpawnedEnemies": 10})");
  world.Frame();  // Start
  EXPECT_FLOAT_EQ(cave.SpawnInterval(GetParam().alive), GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(ZeroFiveTen, CaveIntervalTest,
                         ::testing::Values(IntervalCase{0, 1.0f}, IntervalCase{5, 2.5f}, IntervalCase{10, 4.0f}));

// The steps themselves: an empty nest spawns at once and again 1 s later,
// the next step waits 1.3 s with one alive (capacity 10, max 4).
TEST_F(CaveTest, StepsComeAtTheIntervalOfTheGroupBeforeThem) {
  game::Cave& cave = MakeCave(R"({"_spawnIntervalMin": 1, "_spawnIntervalMax": 4, "_maxSpawnedEnemies": 10})");
  world.Frame();  // Start: the first step
  EXPECT_EQ(Alive(cave), 1);
  RunSeconds(0.95);
  EXPECT_EQ(Alive(cave), 1);
  RunSeconds(0.1);  // 1 s after the first
  EXPECT_EQ(Alive(cave), 2);
  RunSeconds(1.2);
  EXPECT_EQ(Alive(cave), 2);
  RunSeconds(0.15);  // 1 + 1.3 s
  EXPECT_EQ(Alive(cave), 3);
}

// A full nest waits the longest and adds nobody until one of its own dies.
TEST_F(CaveTest, FullNestSpawnsNothing) {
  game::Cave& cave = MakeCave(R"({"_spawnIntervalMin": 1, "_spawnIntervalMax": 4, "_maxSpawnedEnemies": 2,
                                  "_spawnSizeMin": 2, "_spawnSizeMax": 2})");
  world.Frame();
  EXPECT_EQ(Alive(cave), 2);
  RunSeconds(10);
  EXPECT_EQ(Alive(cave), 2);
  EXPECT_EQ(Creatures(), 2u);
}

// Batches of 2 or 3 while there is room, fewer as the group fills, never
// past its capacity.
TEST_F(CaveTest, BatchesStayWithinTheirSizesAndTheCapacity) {
  game::Cave& cave = MakeCave(R"({"_spawnIntervalMin": 1, "_spawnIntervalMax": 1, "_maxSpawnedEnemies": 9,
                                  "_spawnSizeMin": 2, "_spawnSizeMax": 3})");
  int32_t before = 0;
  world.Frame();
  RunSeconds(0.5);  // looked at between steps
  for (int step = 0; step < 6; ++step) {
    const int32_t batch = Alive(cave) - before;
    if (before <= 9 - 3) {
      EXPECT_TRUE(batch == 2 || batch == 3) << "step " << step << " spawned " << batch;
    } else {
      EXPECT_LE(batch, 9 - before);
    }
    before = Alive(cave);
    RunSeconds(1);
  }
  EXPECT_EQ(Alive(cave), 9);
  EXPECT_EQ(Creatures(), 9u);
}

// The objective 1 s after the throw, the collapse at 2.5 s with its burst
// even into a full group, and then no more steps.
TEST_F(CaveTest, ThrowCompletesTheObjectiveThenCollapsesWithABurst) {
  game::Cave& cave = MakeCave(R"({"_spawnIntervalMin": 1, "_spawnIntervalMax": 4, "_maxSpawnedEnemies": 1,
                                  "_spawnSizeOnDestroy": 5})");
  world.Frame();
  ASSERT_EQ(Creatures(), 1u);
  const double thrown = engine::Time::GameTime();
  cave.DestroyCave(2.5f);
  RunSeconds(0.95);
  EXPECT_TRUE(completedAt.empty());
  RunSeconds(0.1);
  ASSERT_EQ(completedAt.size(), 1u);
  EXPECT_NEAR(completedAt[0] - thrown, 1.0, 1.0 / 60 + 1e-6);
  EXPECT_FALSE(objective->IsActive());
  EXPECT_EQ(cave.State(), game::CaveState::Active) << "the objective comes before the collapse";
  RunSeconds(1.5);
  EXPECT_EQ(cave.State(), game::CaveState::Destroyed);
  EXPECT_EQ(Creatures(), 6u) << "five more, though the group was full";
  EXPECT_FALSE(world.Find("Nest/ThrowArea")->ActiveSelf());
  RunSeconds(10);
  EXPECT_EQ(Creatures(), 6u);
  EXPECT_EQ(completedAt.size(), 1u);
}

// Each creature stands within 0.2 m of the mouth on x and z, at its height.
TEST_F(CaveTest, CreaturesAppearAroundTheMouth) {
  MakeCave(R"({"_spawnIntervalMin": 1, "_spawnIntervalMax": 1, "_maxSpawnedEnemies": 20, "_spawnSizeMin": 3,
               "_spawnSizeMax": 3})");
  world.Find("Nest/Mouth")->GetTransform().SetPosition({4, 0, 7});
  world.Frame();
  ASSERT_EQ(Creatures(), 3u);
  for (const game::Enemy* enemy : game::Enemy::Entities()) {
    const glm::vec3 at = enemy->GetTransform().Position();
    EXPECT_LE(std::abs(at.x - 4), 0.2f + 1e-4f);
    EXPECT_LE(std::abs(at.z - 7), 0.2f + 1e-4f);
  }
}

TEST_F(CaveTest, RefusesANestWithoutRoom) {
  engine::GameObject& nest = world.CreateObject("Bad");
  game::Cave& cave = nest.AddComponent<game::Cave>();
  Configure(cave, R"({"_maxSpawnedEnemies": 0})");
  EXPECT_THROW(cave.OnLoaded(), std::invalid_argument);
}

}  // namespace
