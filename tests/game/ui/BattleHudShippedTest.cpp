#include <cmath>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/defence/Tower.h"
#include "game/defence/TowerDefenseManager.h"
#include "game/flow/GameManager.h"
#include "game/ShippedBattleFixture.h"
#include "game/common/GameLanguage.h"
#include "game/progression/LevelUpManager.h"
#include "game/ui/BaseHealthBar.h"
#include "game/ui/DamageNumbers.h"
#include "game/ui/GameUI.h"
#include "game/ui/SummaryScreenController.h"

namespace {

// The shipped battle HUD as a player reads it on a phone.
class BattleHudShippedTest : public ShippedBattleFixture {
 protected:
  game::Tower& Base() const { return *game::TowerDefenseManager::Instance()->Tower(); }
  game::GameUI& Hud() const { return *game::GameUI::Instance(); }
  std::string TextAt(const char* path) const { return world.Find(path)->GetComponent<engine::Text>()->GetText(); }
  bool MessageShown() const { return world.Find("HUD/Message/Container")->ActiveSelf(); }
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

// A banner already up when the cards come goes, rather than cover the first card.
TEST_F(BattleHudShippedTest, ABannerAlreadyUpGoesWhenTheCardsCome) {
  Hud().ShowWarningMessage("BASE IS UNDER ATTACK", 1.5f, -1);
  world.RunFrames(1);
  ASSERT_TRUE(MessageShown());
  GainALevel();
  ASSERT_TRUE(Hud().IsUpgradeOverlayShown());
  EXPECT_FALSE(MessageShown());
}

// On desktop, keys 1 to 4 take the cards (the stratagem bar under them
// ignores the key), and Return presses the summary's button.
TEST_F(BattleHudShippedTest, KeysTakeTheCardsAndReturnPressesTheSummarysButton) {
  GainALevel();
  ASSERT_TRUE(Hud().IsUpgradeOverlayShown());
  PressKey(engine::Key::Num2);
  EXPECT_FALSE(Hud().IsUpgradeOverlayShown());
  EXPECT_FALSE(game::GameManager::Instance()->CurrGameMode() == game::GameMode::gameIsPaused);

  int pressed = 0;
  world.Find("HUD/Summary/Panel/Continue")->GetComponent<engine::Button>()->onClick.AddListener(Base(), [&] { ++pressed; });
  PressKey(engine::Key::Return);
  EXPECT_EQ(pressed, 0) << "no summary yet";
  Base().TakeDamage(100000, game::CharacterType::Player, std::nullopt, false);
  world.RunFrames(60 * 5);
  ASSERT_TRUE(world.Find("HUD/Summary")->ActiveSelf());
  PressKey(engine::Key::Return);
  EXPECT_EQ(pressed, 1);
}

// Won and lost look different at a glance, and the summary says what comes next.
TEST_F(BattleHudShippedTest, VictoryAndDefeatSummariesDifferAndSayWhatComesNext) {
  const auto headerColor = [this] { return world.Find("HUD/Summary/Panel/Header")->GetComponent<engine::Image>()->Color(); };
  game::PlayerPrefsManager::SetCurrentLevel(2);  // as the director does before reporting the win
  game::GameManager::Instance()->LevelCompleted(6);
  world.RunFrames(60 * 3);
  ASSERT_TRUE(world.Find("HUD/Summary")->ActiveSelf());
  const glm::vec4 victory = headerColor();
  EXPECT_EQ(TextAt("HUD/Summary/Panel/Next"), "NEXT: LEVEL 2");

  world.Find("HUD/Summary")->SetActive(false);
  game::PlayerPrefsManager::SetCurrentLevel(1);
  game::PlayerPrefsManager::SetCurrentMoney(250);
  world.Find("HUD/Summary")->GetComponent<game::SummaryScreenController>()->ShowSummaryScreen(false, 1, 3, 10, 20);
  EXPECT_NE(headerColor(), victory);
  EXPECT_EQ(TextAt("HUD/Summary/Panel/Next"), "TRY LEVEL 1 AGAIN");
  EXPECT_EQ(TextAt("HUD/Summary/Panel/Bank"), "BANK 250 FOR UPGRADES");
}

// A language chosen mid-battle (from the pause panel's settings) reaches
// every label at once, the words the designer put there and those the game
// builds with numbers alike; the choice is kept for the next run.
TEST_F(BattleHudShippedTest, AnotherLanguageReachesEveryLabelAtOnce) {
  game::GameUI& hud = Hud();
  hud.UpdateSecondsText(42, 0.5f);
  hud.ShowNewWaveUI(2, 7);
  game::GameManager::Instance()->LevelCompleted(6);
  world.RunFrames(60 * 3);
  EXPECT_EQ(TextAt("HUD/WaveCounter/Caption"), "WAVE");

  game::GameLanguage::Choose(1);
  EXPECT_EQ(engine::SettingsStore::GetSavedInt(game::GameLanguage::SETTING_KEY), 1);
  const std::pair<const char*, const char*> german[] = {
      {"HUD/WaveCounter/Caption", "WELLE"},        {"HUD/BaseBar/Caption", "BASIS"},
      {"HUD/Countdown/Seconds", "42<size=66>s</size>"}, {"HUD/WaveBanner/Title", "WELLE 3/7"},
      {"HUD/Summary/Panel/Header/Title", "SIEG!"}, {"HUD/Summary/Panel/Kills/Caption", "ABSCHÜSSE"},
      {"HUD/Summary/Panel/Continue/Caption", "WEITER"},
  };
  for (const auto& [path, text] : german) EXPECT_EQ(TextAt(path), text) << path;

  game::GameLanguage::Choose(2);
  EXPECT_EQ(TextAt("HUD/WaveBanner/Title"), "OLEADA 3/7");
  EXPECT_EQ(TextAt("HUD/Summary/Panel/Header/Title"), "¡VICTORIA!");
}

// Each hit on a creature shows its damage, small and brief, unless the
// player has turned the numbers off in the settings.
TEST_F(BattleHudShippedTest, HitsOnCreaturesShowTheirDamageUnlessTurnedOff) {
  const auto& numbers = *world.Find("HUD/DamageNumbers")->GetComponent<game::DamageNumbers>();
  engine::GameObject& made = engine::Instantiate(*store.Template("Mantis"), glm::vec3(25, 0, -6), glm::quat(1, 0, 0, 0));
  world.RunFrames(1);
  auto& mantis = *made.GetComponent<game::Enemy>();  // out of the soldier's reach
  mantis.TakeDamage(10, game::CharacterType::Player, std::nullopt, false);
  soldier->TakeDamage(5, game::CharacterType::Enemy, std::nullopt, false);
  EXPECT_EQ(numbers.ShownCount(), 1u) << "the creature's hit, not the soldier's";
  world.RunFrames(static_cast<int>(game::DamageNumbers::SHOW_SECONDS * 60) + 1);
  EXPECT_EQ(numbers.ShownCount(), 0u);

  engine::SettingsStore::SetInt(game::DamageNumbers::SETTING_KEY, 0);
  mantis.TakeDamage(10, game::CharacterType::Player, std::nullopt, false);
  EXPECT_EQ(numbers.ShownCount(), 0u);
}

}  // namespace
