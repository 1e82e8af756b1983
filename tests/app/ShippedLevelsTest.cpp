/*
 * Checks the layout of the level maps as shipped data, without playing them. The fixture loads the
 * data folder, then reads the scene file itself for the ordered list of map names; a map's place
 * in that list is the index that ties it to its wave table. The tests look the names up as
 * templates and inspect the loaded prototypes: their missions, objectives, distances, icons,
 * ground materials and suns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/data/ResourceStore.h"
#include "engine/media/Light.h"
#include "engine/media/MeshRenderer.h"
#include "game/defence/LevelWaveController.h"
#include "game/defence/TowerDefenseManager.h"
#include "game/defence/WaveTable.h"
#include "game/enemies/Cave.h"
#include "game/missions/ExitController.h"
#include "game/missions/GemCollectionController.h"
#include "game/missions/LevelController.h"
#include "game/missions/LevelManager.h"
#include "game/missions/MissionController.h"
#include "game/missions/ObjectiveController.h"
#include "game/missions/SateliteProtectionController.h"

#include "app/RegisterTypes.h"

namespace {

// Distance over the ground: height is dropped, so (3, 7, 4) lies 5 from the origin.
float Distance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// The level maps the battle scene's level manager lists, as loaded, and the
// wave tables of the director beside them.
class ShippedLevels : public ::testing::Test {
 protected:
  ShippedLevels() {
    app::RegisterAllTypes();
    store_.Load(OUTPOST_DATA_DIR);
    std::ifstream scene(std::string(OUTPOST_DATA_DIR) + "/scenes/GameScene.json");
    const nlohmann::json objects = nlohmann::json::parse(scene)["objects"];
    for (const auto& object : objects) {
      for (const auto& component : object.value("components", nlohmann::json::array())) {
        // The order in the scene is kept because SpawnPointsOnMap works with positions in this
        // list. If no such component is found the list stays empty, and the size check in the
        // first test fails.
        if (component["type"] == "LevelManager") levels_ = component["levels"].get<std::vector<std::string>>();
      }
    }
  }

  const game::LevelController& Level(const std::string& name) const {
    const engine::GameObject* prototype = store_.Template(name);
    EXPECT_NE(prototype, nullptr) << name;
    return *prototype->GetComponent<game::LevelController>();
  }

  // The spawn points of the wave table that plays on the map at `mapIndex`:
  // level L opens map L mod maps and table (L - 1) mod tables.
  std::vector<glm::vec3> SpawnPointsOnMap(size_t mapIndex) const {
    const auto* director = store_.Template("WaveDirector")->GetComponent<game::TowerDefenseManager>();
    std::vector<glm::vec3> points;
    // One round of levels, 1 to the number of maps, is walked. With 5 maps, level 5 opens map 5
    // mod 5 = 0, so the first map in the list takes its spawn points from level 5 and the second
    // from level 1.
    const auto maps = static_cast<int32_t>(levels_.size());
    for (int32_t level = 1; level <= maps; ++level) {
      if (game::LevelManager::LevelTemplateIndex(level, levels_.size()) != mapIndex) continue;
      const auto tables = director->LevelWaveControllers();
      // Levels count from 1 and tables from 0, hence the subtraction: with 3 tables, level 5 would
      // use table 4 mod 3 = 1. The remainder needs at least one table.
      const auto& table = tables[static_cast<size_t>((level - 1) % static_cast<int32_t>(tables.size()))];
      for (const game::WaveGroup& wave : table->Table()->Waves()) {
        for (const game::WaveSpawnPoint& point : wave.spawnPoints) points.push_back(point.position);
      }
    }
    return points;
  }

  // Members are initialised in this order before the constructor body, so the world exists before
  // the current store is fetched and outlives every use of it in a test.
  engine::World world_;
  engine::ResourceStore& store_ = engine::ResourceStore::Current();
  std::vector<std::string> levels_;
};

TEST_F(ShippedLevels, EveryMapCarriesTwoOrThreeWholeMissions) {
  ASSERT_GE(levels_.size(), 5u);
  for (size_t m = 0; m < levels_.size(); ++m) {
    SCOPED_TRACE(levels_[m]);
    const game::LevelController& level = Level(levels_[m]);
    ASSERT_GE(level.Missions().size(), 2u);
    ASSERT_LE(level.Missions().size(), 3u);
    // Gathered once per map, since all its missions share the same lanes.
    const std::vector<glm::vec3> lanes = SpawnPointsOnMap(m);
    for (const auto& missionRef : level.Missions()) {
      const game::MissionController& mission = *missionRef;
      SCOPED_TRACE(mission.GetGameObject().Name());
      const game::ObjectiveController* main = mission.MainObjective();
      ASSERT_NE(main, nullptr);
      EXPECT_EQ(main->ObjectiveType(), game::ObjectiveType::Main);
      const engine::GameObject& piece = main->GetGameObject();
      // Any one of the three components is enough to make a piece a main objective.
      EXPECT_TRUE(piece.GetComponent<game::SateliteProtectionController>() || piece.GetComponent<game::GemCollectionController>() ||
                  piece.GetComponent<game::Cave>())
          << "a satellite, a gem site or a large nest";
      ASSERT_GE(mission.SecondaryObjectives().size(), 1u);
      ASSERT_LE(mission.SecondaryObjectives().size(), 3u);
      // Collects the main piece and the side nests for the shared distance check below; the exit
      // is left out and is measured against the lanes instead.
      std::vector<const engine::GameObject*> objectives{&piece};
      EXPECT_TRUE(main->Icon()) << "its arrow's icon";
      for (const auto& secondary : mission.SecondaryObjectives()) {
        // Fatal, because the lines below dereference the reference.
        ASSERT_TRUE(secondary);
        EXPECT_TRUE(secondary->Icon()) << "its arrow's icon";
        // A nest's icon differs from a satellite's or a gem site's.
        if (!piece.GetComponent<game::Cave>()) {
          // Compares which icon object is used, not its picture. When the main piece is itself a
          // nest, sharing the icon is allowed.
          EXPECT_NE(secondary->Icon().Get(), main->Icon().Get());
        }
        EXPECT_EQ(secondary->ObjectiveType(), game::ObjectiveType::Cave);
        EXPECT_NE(secondary->GetGameObject().GetComponent<game::Cave>(), nullptr) << "side objectives are nests";
        objectives.push_back(&secondary->GetGameObject());
      }
      for (const engine::GameObject* objective : objectives) {
        // The base is taken to stand at the origin. An objective at (9, 0, 12) is 15 away and
        // passes; one at (5, 0, 5) is about 7 away and fails.
        const float fromBase = Distance(objective->GetTransform().Position(), glm::vec3(0));
        EXPECT_GE(fromBase, 12) << objective->Name() << ": leaving the base for it should cost something";
        EXPECT_LE(fromBase, 25) << objective->Name();
      }
      const game::ObjectiveController* exit = mission.ExitObjective();
      ASSERT_NE(exit, nullptr);
      EXPECT_NE(exit->GetGameObject().GetComponent<game::ExitController>(), nullptr);
      EXPECT_TRUE(exit->Icon()) << "its arrow's icon";
      for (const glm::vec3& lane : lanes) {
        // Exactly 10 still passes: a pad at (20, 0, 0) and a lane at (14, 0, 8) differ by 6 and 8.
        EXPECT_GE(Distance(exit->GetGameObject().GetTransform().Position(), lane), 10) << "the pad sits on a spawn lane";
      }
    }
  }
}

// A player names the map from one picture: no two share their ground or their sun.
TEST_F(ShippedLevels, NoTwoMapsShareTheirGroundOrTheirLight) {
  std::set<std::string> grounds;
  std::set<std::vector<float>> suns;
  for (const std::string& name : levels_) {
    const engine::GameObject& root = Level(name).GetGameObject();
    const engine::Transform* ground = root.GetTransform().Find("Ground");
    ASSERT_NE(ground, nullptr) << name;
    const auto* renderer = ground->GetGameObject().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr) << name;
    // The insert reports false when an earlier map already used that material name, so the failure
    // names the later map of the pair.
    EXPECT_TRUE(grounds.insert(renderer->SharedMaterial()->AssetName()).second) << name;
    const engine::Transform* sun = root.GetTransform().Find("Sun");
    ASSERT_NE(sun, nullptr) << name;
    const glm::vec3 colour = sun->GetGameObject().GetComponent<engine::Light>()->Radiance();
    // The three components are compared exactly as one key, so suns count as shared only when all
    // three match.
    EXPECT_TRUE(suns.insert({colour.x, colour.y, colour.z}).second) << name;
  }
}

}  // namespace
