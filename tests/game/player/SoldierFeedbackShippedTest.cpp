/*
 * Runs the shipped battle to check that gaining experience sets off the right one of two particle
 * effects, both found by name beneath the soldier's transform.
 */
#include "engine/media/ParticleSystem.h"
#include "game/ShippedBattleFixture.h"
#include "game/progression/LevelUpManager.h"

namespace {

using SoldierFeedbackShippedTest = ShippedBattleFixture;

// A crystal sparkles around the soldier; a level-up flashes around him.
TEST_F(SoldierFeedbackShippedTest, APickupSparklesAndALevelUpFlashes) {
  const auto playing = [this](const char* effect) {
    return soldier->GetGameObject().GetTransform().Find(effect)->GetGameObject().GetComponent<engine::ParticleSystem>()->IsPlaying();
  };
  EXPECT_FALSE(playing("PickupSparkle")) << "the XP bar's start is no pickup";
  game::LevelUpManager& levels = *game::LevelUpManager::Instance();
  levels.AddXp(1);
  EXPECT_TRUE(playing("PickupSparkle"));
  EXPECT_FALSE(playing("LevelUpFlash"));
  // One point is already banked, so adding the whole need of level 0 must complete it.
  levels.AddXp(levels.GetNeededLevelXp(0));
  EXPECT_TRUE(playing("LevelUpFlash"));
}

}  // namespace
