/*
 * Takes the shipped base and its dome through loading, a hit and the base's fall. The fixture
 * copies the data they need into a temporary folder and loads the store from there; the test then
 * drives one instance and reads the result from the dome's material.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/data/ResourceStore.h"
#include "engine/media/Material.h"
#include "game/defence/ShieldController.h"
#include "game/defence/DamagableByEnemy.h"
#include "game/defence/Tower.h"
#include "support/ShippedTypes.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

const fs::path kData(OUTPOST_DATA_DIR);

// The shipped base with its dome, the dome's impact and the materials they
// name, in a data folder of their own.
class BaseShieldDataTest : public ::testing::Test {
 protected:
  BaseShieldDataTest() {
    RegisterShippedTypes();  // the base's bar is a canvas of the HUD's kinds
    fs::create_directories(folder_ / "templates");
    for (const char* part : {"assets/materials", "assets/ui", "fonts", "sprites"}) {
      fs::create_directories(folder_ / part);
      fs::copy(kData / part, folder_ / part, fs::copy_options::recursive);
    }
    for (const char* name : {"BaseTower", "BaseShield", "BaseShieldImpact", "BaseExplosion"}) {
      // Copying into an existing folder keeps the file's name; had templates not been made above,
      // the target would be a file called templates.
      fs::copy(kData / "templates/defence" / (std::string(name) + ".json"), folder_ / "templates");
    }
    fs::copy(kData / "physics.json", folder_ / "physics.json");
    // The temporary stream closes at the end of the statement, so the file is complete before Load
    // reads it.
    std::ofstream(folder_ / "scenes.json") << R"({"scenes": []})";
    engine::ResourceStore::Current().Load(folder_);
  }
  void RunSeconds(double seconds) { world.RunFrames(static_cast<uint64_t>(seconds * 60 + 0.5)); }

  engine::World world;
  TempFolder scratch_;
  // Has to stay below scratch_, whose path it refers to, as members are built in this order.
  const fs::path& folder_ = scratch_.Path();
};

TEST_F(BaseShieldDataTest, TheBaseDomeRipplesAtAttackersAndTheBasesFallBreaksItForGood) {
  const engine::GameObject* prototype = engine::ResourceStore::Current().Template("BaseTower");
  ASSERT_NE(prototype, nullptr);
  engine::GameObject& base = engine::Instantiate(*prototype, glm::vec3(0), glm::quat(1, 0, 0, 0));
  auto* shield = base.GetComponentInChildren<game::ShieldController>();
  ASSERT_NE(shield, nullptr);
  // Two loading phases of loadDuration each, and a little over.
  RunSeconds(2 * shield->loadDuration + 0.1);
  ASSERT_NE(shield->ShieldMaterial(), nullptr);
  const engine::Material& dome = *shield->ShieldMaterial();
  EXPECT_EQ(dome.Shader(), "Shield");
  EXPECT_EQ(dome.GetFloat("_Dissolve"), shield->maxDissolve);

  base.GetComponentInChildren<game::DamagableByEnemy>()->ShieldOnHitEffect({2, 0, 1});
  EXPECT_NE(world.Find(shield->impactPrefabName), nullptr) << "the shipped impact effect";
  world.Frame();
  EXPECT_EQ(glm::vec3(dome.GetVector("_Hit0")), glm::vec3(2, 0, 1));
  EXPECT_TRUE(shield->RechargeRunning());

  base.GetComponent<game::Tower>()->TakeDamage(1000000, game::CharacterType::Enemy, std::nullopt, false);
  // Long enough for the wait begun by the hit, and a full reload after it, to have shown
  // themselves.
  RunSeconds(shield->timeBeforeRecharge + 2 * shield->loadDuration + 1);
  EXPECT_FALSE(shield->ShieldEnabled()) << "the wait that was running does not bring the dome back";
  EXPECT_EQ(dome.GetFloat("_Dissolve"), shield->minDissolve);
}

}  // namespace
