/*
 * Loads shipped templates through the real ResourceStore and checks that they come to life with
 * the expected numbers. The fixture copies the needed parts of the shipped data into a temporary
 * folder, adds an empty scene, and loads the result; the tests then instantiate templates by name
 * and run frames. The layer table outlives a single test, so the destructor resets it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/data/ResourceStore.h"
#include "game/player/CollectableCrystal.h"
#include "game/player/Gun.h"
#include "game/player/KelvoProjectileScript.h"
#include "game/player/Player.h"
#include "support/ShippedTypes.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

const fs::path kShipped(OUTPOST_DATA_DIR);

// The shipped soldier, weapon and crystal templates with the looks they use,
// in a data folder of their own.
class PlayerDataTest : public ::testing::Test {
 protected:
  PlayerDataTest() {
    RegisterShippedTypes();
    for (const char* part : {"templates/player", "assets/materials", "assets/ui", "sprites", "fonts"}) {
      // Makes the parent folders too, which the recursive copy would not do for a nested part such
      // as assets/ui.
      fs::create_directories(folder_ / part);
      fs::copy(kShipped / part, folder_ / part, fs::copy_options::recursive);
    }
    fs::copy(kShipped / "physics.json", folder_ / "physics.json");
    // The unnamed stream closes at the end of the statement, so the file is fully written before
    // Load reads it.
    std::ofstream(folder_ / "scenes.json") << R"({"scenes": ["Empty"]})";
    fs::create_directories(folder_ / "scenes");
    std::ofstream(folder_ / "scenes" / "Empty.json") << R"({"objects": []})";
    engine::ResourceStore::Current().Load(folder_);
  }
  ~PlayerDataTest() override {
    engine::Layers::Reset();
  }

  // Throwing turns a missing template into a failed test that names it, instead of a null
  // dereference.
  engine::GameObject& Prototype(const char* name) {
    engine::GameObject* prototype = engine::ResourceStore::Current().Template(name);
    if (!prototype) throw std::runtime_error(std::string("no template ") + name);
    return *prototype;
  }

  engine::World world;
  TempFolder scratch_;
  // Refers into scratch_, so it must stay declared after it: members are initialised in
  // declaration order.
  const fs::path& folder_ = scratch_.Path();
};

TEST_F(PlayerDataTest, TheSoldierStartsArmedWithHisStartingNumbers) {
  auto& player = *engine::Instantiate(Prototype("Soldier"), {0, 0, -6}, glm::quat(1, 0, 0, 0)).GetComponent<game::Player>();
  world.RunFrames(3);
  EXPECT_EQ(player.CurrHealth(), 100);
  EXPECT_EQ(player.GetMovingSpeed(), 5.0f);
  EXPECT_GT(player.CurrShootingRange(), 35) << "standing widens the range";
  ASSERT_NE(player.GetGun(), nullptr);
  EXPECT_EQ(player.GetGun()->GunFrom(), game::CharacterType::Player);
  ASSERT_NE(player.GetGun()->KelvoProjectileScript(), nullptr);
  EXPECT_EQ(player.GetGun()->KelvoProjectileScript()->HitDamage(), 10);
}

TEST_F(PlayerDataTest, EveryShippedTemplateComesToLifeAndTheCrystalsRest) {
  for (const char* name : {"Bullet", "BulletGlow", "BulletImpact", "MuzzleFlash", "Granade", "RangeRing",
                           "CrystalSmall", "CrystalMedium", "CrystalLarge"}) {
    engine::Instantiate(Prototype(name), {0, 0.59f, 0}, glm::quat(1, 0, 0, 0));
  }
  // Half a second of game time, enough for start-up and some of the crystals' motion; they must
  // then lie between 0.49 and 0.69 in height.
  world.RunFrames(30);
  for (const char* name : {"CrystalSmall", "CrystalMedium", "CrystalLarge"}) {
    const auto* crystal = world.Find(name)->GetComponent<game::CollectableCrystal>();
    EXPECT_GT(crystal->XpValue(), 0) << name;
    EXPECT_NEAR(crystal->GetTransform().Position().y, 0.59f, 0.1f) << name << " bobs about where it fell";
  }
}

}  // namespace
