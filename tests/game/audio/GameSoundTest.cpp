#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"
#include "engine/data/ResourceStore.h"
#include "game/audio/GameSound.h"
#include "game/ShippedBattleFixture.h"

namespace {

using game::StratagemType;

// The shipped battle heard through the shipped cue table with no sound
// device: what the mixer started is what a player would hear.
class GameSoundTest : public ShippedBattleFixture {
 protected:
  GameSoundTest() {
    table = engine::ResourceStore::Current().Asset<game::SoundCueTable>(game::GameSound::kTableName);
    game::GameSound::Install(table);
    mixer = &world.GetSubsystem<engine::Mixer>();
  }

  uint32_t Started(const std::string& sound) const {
    const auto index = mixer->Bank()->Find(sound);
    return index ? mixer->CountsOf(*index).started : 0;
  }

  std::shared_ptr<game::SoundCueTable> table;
  engine::Mixer* mixer = nullptr;
};

// Every moment the game raises, for every kind that raises it, has a sound.
TEST_F(GameSoundTest, EveryMomentOfEveryKindHasASound) {
  ASSERT_NE(table, nullptr);
  std::vector<std::pair<std::string, std::string>> moments = {
      {"Shot", "Soldier"}, {"Shot", "Sentry"}, {"Shot", "SentryViolet"}, {"Firing", "SentryFlamethrower"},
      {"Impact", ""},      {"Hit", ""},        {"Hit", "Barricade"},     {"Fall", ""},
      {"Fall", "Barricade"}, {"Ripple", ""},   {"Break", ""},            {"Pickup", ""},
      {"LevelUp", ""},     {"Tap", ""},        {"Victory", ""},          {"Defeat", ""},
      {"Blast", "OrbitalStrike"}, {"Blast", "Mine"}, {"Sizzle", "AcidPool"}};
  for (const char* creature : {"Enemy_01_Scorpion", "Enemy_02_Arachnoid", "Enemy_03_Magantis"}) {
    for (const char* moment : {"Bite", "Spit", "Death"}) moments.emplace_back(moment, creature);
  }
  for (const char* stratagem :
       {"Sentry", "SentryViolet", "SentryFlamethrower", "OrbitalStrike", "Mine", "AcidPool", "Barricade"}) {
    for (const char* moment : {"Call", "Deploy"}) moments.emplace_back(moment, stratagem);
  }
  for (const auto& [moment, kind] : moments) {
    EXPECT_FALSE(table->SoundFor(moment, kind).empty()) << moment << " on " << kind;
  }
  EXPECT_EQ(table->SoundFor("Shot", "Sentry"), "SentryShot") << "a kind's own line wins over the line for any";
  EXPECT_TRUE(table->SoundFor("Firing", "Sentry").empty()) << "a gun sentry's aim makes no flame";
  EXPECT_EQ(table->MusicFor("GameScene"), "BattleMusic");
}

// Creatures coming at a soldier who stands and shoots: his shots, their
// hits and deaths are heard, no sound starts more often in a frame than its
// voices allow, and the battle music plays.
TEST_F(GameSoundTest, ABattleIsHeardAsItHappens) {
  ASSERT_NE(soldier, nullptr);
  const glm::vec3 feet = soldier->GetTransform().Position();
  for (float x : {-3.0f, -1.0f, 1.0f, 3.0f}) Scorpion(feet + glm::vec3(x, 0, 5));
  size_t busiestFrame = 0;
  for (int frame = 0; frame < 600; ++frame) {
    world.RunFrames(1);
    busiestFrame = std::max(busiestFrame, mixer->StartedThisFrame().size());
  }
  EXPECT_GT(Started("SoldierShot"), 5u);
  EXPECT_GT(Started("BulletHit"), 5u);
  EXPECT_GT(Started("ScorpionDeath"), 0u);
  ASSERT_NE(mixer->Music(), engine::Mixer::kNone);
  EXPECT_EQ(mixer->Bank()->Sounds()[mixer->Music()].name, "BattleMusic");
  for (size_t sound = 0; sound < mixer->Bank()->Sounds().size(); ++sound) {
    const engine::SoundKind& kind = mixer->Bank()->Sounds()[sound];
    EXPECT_LE(mixer->CountsOf(sound).busiestFrame, static_cast<uint32_t>(kind.voices)) << kind.name;
  }
  EXPECT_LE(busiestFrame, static_cast<size_t>(engine::Mixer::kEffectChannels));
}

// Each stratagem is heard when called, when it lands and when it acts.
TEST_F(GameSoundTest, AStratagemIsHeardWhenCalledLandingAndActing) {
  ASSERT_NE(manager, nullptr);
  const glm::vec3 feet = soldier->GetTransform().Position();
  Scorpion(feet + glm::vec3(6, 0, 0));
  world.RunFrames(1);
  manager->UpgradeOrTakeStratagem(StratagemType::OrbitalStrike);
  manager->OnSkillClicked(StratagemType::OrbitalStrike, [](float) {});
  world.RunFrames(1);
  EXPECT_EQ(Started("OrbitalStrikeCall"), 1u);
  const game::Skill* deploying = manager->SkillTypeDeploying();
  ASSERT_NE(deploying, nullptr);
  RunSeconds(deploying->CurrDeploymentTime() + 0.1);
  EXPECT_EQ(Started("OrbitalStrikeDeploy"), 1u);
  EXPECT_EQ(Started("OrbitalBlast"), 1u);
  EXPECT_EQ(Started("ScorpionDeath"), 1u);
}

}  // namespace
