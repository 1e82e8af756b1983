/*
 * Checks the shipped data itself rather than code driven by made-up input. The fixture copies the
 * needed parts of the data folder into a temporary one and loads the resource store from that
 * copy, so the tests read real templates and wave tables. One test walks the level tables and
 * holds them to limits on length, size, place and growth; another spawns the creatures and
 * compares their numbers. The last starts the wave director and looks at who turns up. Tests reach
 * assets through store_, which is valid once the constructor has run Load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data/ResourceStore.h"
#include "engine/services/SettingsStore.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/defence/TowerDefenseManager.h"
#include "game/defence/WaveTable.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyListSO.h"
#include "support/ShippedTypes.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

const fs::path kData(OUTPOST_DATA_DIR);

// The shipped enemies, waves and base, with the materials and crystals they
// name, in a data folder of their own.
class ShippedWavesTest : public ::testing::Test {
 protected:
  // The order matters: Load reads the folder, so the copies and the two written files must be in
  // place before it.
  ShippedWavesTest() {
    RegisterShippedTypes();
    for (const char* part : {"assets/materials", "assets/ui", "assets/waves", "fonts", "sprites", "templates/enemies", "templates/defence"}) {
      // The whole chain of folders is made first because a recursive copy creates just the last
      // folder of its target and fails when a parent such as "assets" is missing.
      fs::create_directories(folder_ / part);
      fs::copy(kData / part, folder_ / part, fs::copy_options::recursive);
    }
    // Three single files out of the player templates, put beside the enemies; the loop above has
    // already made that folder.
    for (const char* crystal : {"CrystalSmall", "CrystalMedium", "CrystalLarge"}) {
      fs::copy(kData / "templates/player" / (std::string(crystal) + ".json"),
               folder_ / "templates/enemies" / (std::string(crystal) + ".json"));
    }
    fs::copy(kData / "physics.json", folder_ / "physics.json");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Load runs.
    std::ofstream(folder_ / "scenes.json") << R"({"scenes": []})";
    engine::SettingsStore::OpenInMemory();
    store_ = &engine::ResourceStore::Current();
    store_->Load(folder_);
  }
  ~ShippedWavesTest() override { engine::SettingsStore::OpenInMemory(); }

  // Hands out the template's own component, not a copy, so instantiate it before changing
  // anything. The check is an EXPECT because ASSERT macros cannot be used in a function that
  // returns a value.
  const game::Enemy& Creature(const char* name) const {
    const engine::GameObject* prototype = store_->Template(name);
    EXPECT_NE(prototype, nullptr) << name;
    return *prototype->GetComponent<game::Enemy>();
  }

  engine::World world;
  TempFolder scratch_;
  // Refers into scratch_, so it must stay declared after it.
  const fs::path& folder_ = scratch_.Path();
  engine::ResourceStore* store_ = nullptr;
};

int32_t EnemiesIn(const game::WaveGroup& wave) {
  int32_t total = 0;
  for (const game::WaveSpawnPoint& point : wave.spawnPoints) total += point.settings.TotalEnemies();
  return total;
}

TEST_F(ShippedWavesTest, EachLevelBuildsUpToALargeFinalWaveAndLaterLevelsAreHarder) {
  const auto list = store_->Asset<game::EnemyListSO>("EnemyList");
  ASSERT_TRUE(list);
  int32_t previousLevelTotal = 0;
  for (const char* name : {"Level1Waves", "Level2Waves", "Level3Waves", "Level4Waves", "Level5Waves"}) {
    const auto table = store_->Asset<game::WaveTable>(name);
    ASSERT_TRUE(table) << name;
    const auto& waves = table->Waves();
    EXPECT_GE(waves.size(), 6u) << name;
    EXPECT_LE(waves.size(), 10u) << name;
    int32_t levelTotal = 0;
    for (size_t w = 0; w < waves.size(); ++w) {
      const int32_t enemies = EnemiesIn(waves[w]);
      levelTotal += enemies;
      EXPECT_GE(waves[w].waveDuration, 35) << name << " wave " << w;
      EXPECT_LE(waves[w].waveDuration, 60) << name << " wave " << w;
      EXPECT_GE(enemies, 10) << name << " wave " << w;
      EXPECT_LE(enemies, 70) << name << " wave " << w;
      // Only the last wave has to be the peak: sizes of 12, 20, 15 and 25 pass although the third
      // is a dip. Ties pass too, which lets the final wave be compared with itself.
      EXPECT_LE(enemies, EnemiesIn(waves.back())) << name << ": wave " << w << " outgrows the final wave";
      for (const game::WaveSpawnPoint& point : waves[w].spawnPoints) {
        // Distance from the origin with height included; (18, 0, 18) is about 25.5 away and
        // passes.
        const float distance = glm::length(point.position);
        EXPECT_GE(distance, 22) << name << " wave " << w;
        EXPECT_LE(distance, 30) << name << " wave " << w;
        // Cuts the southern part out of the ring: (0, 0, -25) has a valid distance but fails here,
        // while (20, 0, -15) passes both checks.
        EXPECT_GT(point.position.z, -20) << name << ": keep the tutorial ground south of the base clear";
        for (const game::EnemySpawnGroup& group : point.settings._enemyGroup) {
          // A spawn point skips kinds missing from the list, so a wrong type would shorten the
          // wave without an error.
          EXPECT_NE(list->GetEnemyByType(group.enemyType), nullptr) << name << " wave " << w;
        }
      }
    }
    // Strictly more than the level before; an equal total fails.
    EXPECT_GT(levelTotal, previousLevelTotal) << name << " is not harder than the level before";
    previousLevelTotal = levelTotal;
  }
}

TEST_F(ShippedWavesTest, CreaturesCarryTheStartingNumbers) {
  struct Case {
    const char* name;
    game::EnemyType type;
    game::AttackType attack;
    int32_t health, damage, money;
  };
  for (const Case& c : {Case{"Scorpion", game::EnemyType::Enemy_01_Scorpion, game::AttackType::Melee, 30, 2, 2},
                        Case{"Arachnoid", game::EnemyType::Enemy_02_Arachnoid, game::AttackType::Range, 45, 4, 3},
                        Case{"Mantis", game::EnemyType::Enemy_03_Magantis, game::AttackType::Both, 140, 10, 8}}) {
    game::Enemy& enemy = engine::Instantiate(Creature(c.name), {0, 0, 25}, {1, 0, 0, 0});
    world.Frame();  // its Start, outside any wave
    EXPECT_EQ(enemy.EnemyType(), c.type) << c.name;
    EXPECT_EQ(enemy.AttackType(), c.attack) << c.name;
    EXPECT_EQ(enemy.CurrHealth(), c.health) << c.name;
    EXPECT_EQ(enemy.DamageDone(), c.damage) << c.name;
    EXPECT_EQ(enemy.MoneyValue(), c.money) << c.name;
    // Damage from the Enemy side is refused by a creature of that same side, so a false result
    // shows which side the template is on.
    EXPECT_FALSE(enemy.TakeDamage(1, game::CharacterType::Enemy, std::nullopt, false)) << c.name << " is not on the enemy side";
  }
}

TEST_F(ShippedWavesTest, TheFirstBattleOpensWithScorpionsFromTheNorth) {
  game::PlayerPrefsManager::SetIsTutorial(1);
  engine::Instantiate(*store_->Template("WaveDirector"));
  world.RunFrames(60);
  // Without this the loop below would pass on an empty field.
  ASSERT_FALSE(game::Enemy::Entities().empty());
  for (const game::Enemy* enemy : game::Enemy::Entities()) {
    EXPECT_EQ(enemy->EnemyType(), game::EnemyType::Enemy_01_Scorpion);
    // North is positive z. The position is read after 60 frames, so any ground already covered
    // counts against the margin.
    EXPECT_GT(enemy->GetTransform().Position().z, 20);
  }
  EXPECT_EQ(game::TowerDefenseManager::Instance()->TotalNumberOfWaves(), 7);
}

}  // namespace
