#include <cmath>
#include <string>

#include "engine/ui/Text.h"
#include "game/defence/Tower.h"
#include "game/defence/TowerDefenseManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/ShippedBattleFixture.h"
#include "game/progression/LevelUpManager.h"
#include "game/ui/BaseHealthBar.h"
#include "game/ui/GameUI.h"

namespace {

// The shipped battle HUD as a player reads it on a phone.
class BattleHudShippedTest : public ShippedBattleFixture {
 protected:
  game::Tower& Base() const { return *game::TowerDefenseManager::Instance()->Tower(); }
  game::GameUI& Hud() const { return *game::GameUI::Instance(); }
  std::string TextAt(const char* path) const { return world.Find(path)->GetComponent<engine::Text>()->GetText(); }
  bool MessageShown() const { return world.Find("HUD/Message/Container")->ActiveSelf(); }
  void GainALevel() {
    game::LevelUpManager& levels = *game::LevelUpManager::Instance();
    const float needed = static_cast<float>(levels.GetNeededLevelXp(levels.CurrentLevel()));
    levels.AddXp(static_cast<int32_t>(std::ceil((1 - levels.GetNextLevelXpRatio()) * needed)));
    world.RunFrames(1);
  }
};

// The base's health is on the HUD and over the tower all battle long, and
// the HUD warns once it runs low.
TEST_F(BattleHudShippedTest, TheBasesHealthShowsOnTheHudAndOverTheTowerAndWarnsWhenLow) {
  const auto& bar = *world.Find("HUD/BaseBar")->GetComponent<game::BaseHealthBar>();
  world.RunFrames(1);
  EXPECT_EQ(TextAt("HUD/BaseBar/Bar/Value"), "1500/1500");
  EXPECT_FALSE(bar.IsWarning());

  Base().TakeDamage(1000, game::CharacterType::Player, std::nullopt, false);
  world.RunFrames(1);
  EXPECT_EQ(TextAt("HUD/BaseBar/Bar/Value"), "500/1500");
  EXPECT_FALSE(bar.IsWarning()) << "a third left is not low yet";
  EXPECT_EQ(Base().GetGameObject().GetComponentInChildren<engine::Text>()->GetText(), "500/1500") << "the tower's own bar";

  Base().TakeDamage(100, game::CharacterType::Player, std::nullopt, false);
  world.RunFrames(1);
  EXPECT_TRUE(bar.IsWarning());
}

// "BASE IS UNDER ATTACK" used to cover "LEVEL UP!": an alert waits while
// the cards are up and comes once a card is taken.
TEST_F(BattleHudShippedTest, AnAlertWaitsWhileTheCardsAreUp) {
  GainALevel();
  ASSERT_TRUE(Hud().IsUpgradeOverlayShown());
  Hud().ShowWarningMessage("BASE IS UNDER ATTACK", 1.5f, -1);
  world.RunFrames(30);
  EXPECT_FALSE(MessageShown());

  game::GameManager::Instance()->PauseGame(false);  // as taking a card does
  Hud().ShowUpgradesOverlay(false);
  world.RunFrames(1);
  EXPECT_TRUE(MessageShown());
  EXPECT_EQ(TextAt("HUD/Message/Container/Text"), "BASE IS UNDER ATTACK");
}

}  // namespace
