#include <cmath>
#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "game/ShippedBattleFixture.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneNames.h"
#include "game/progression/LevelUpManager.h"
#include "game/ui/ConfirmDialog.h"
#include "game/ui/GameUI.h"
#include "game/ui/KeyPress.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/SettingsScreen.h"
#include "support/TempFolder.h"

namespace {

using engine::Key;

// The shipped battle's pause button and panel, as a player uses them.
class PauseMenuShippedTest : public ShippedBattleFixture {
 protected:
  PauseMenuShippedTest() {
    // On the disk, so that what is saved can be told from what is only set.
    engine::SettingsStore::Open(save.Path());
    game::PlayerPrefsManager::SetIsTutorial(1);
  }

  game::GameManager& Battle() const { return *game::GameManager::Instance(); }
  game::PauseMenu& Pause() const { return *world.Find("PauseMenu")->GetComponent<game::PauseMenu>(); }
  const game::ConfirmDialog& Question() const {
    return *world.Find("PauseMenu/Panel/Confirm")->GetComponent<game::ConfirmDialog>();
  }
  bool Paused() const {
    return engine::Time::TimeScale() == 0 && Battle().CurrGameMode() == game::GameMode::gameIsPaused;
  }
  void Tap(const char* path) {
    ASSERT_TRUE(game::PressLikeAFinger(*world.Find(path)->GetComponent<engine::Button>())) << path << " is covered";
    world.RunFrames(1);
  }

  TempFolder save;
};

// Each way in opens the panel and holds the battle still, game time and
// all; each way out lets it run again.
TEST_F(PauseMenuShippedTest, EveryWayInPausesTheBattleAndEveryWayOutResumesIt) {
  struct Way {
    const char* name;
    std::function<void()> act;
  };
  const Way ins[] = {
      {"Escape", [this] { PressKey(Key::Escape); }},
      {"P", [this] { PressKey(Key::P); }},
      {"the pause button", [this] { Tap("PauseMenu/PauseButton"); }},
      {"the window losing the focus",
       [this] {
         world.PushInput({engine::InputEventType::FocusLost, 0, {}, Key::None});
         world.RunFrames(1);
       }},
  };
  const Way outs[] = {
      {"P", [this] { PressKey(Key::P); }},
      {"Escape", [this] { PressKey(Key::Escape); }},
      {"the resume button", [this] { Tap("PauseMenu/Panel/Box/Resume"); }},
      {"P", [this] { PressKey(Key::P); }},
  };
  for (size_t i = 0; i < std::size(ins); ++i) {
    SCOPED_TRACE(std::string("in by ") + ins[i].name + ", out by " + outs[i].name);
    ins[i].act();
    EXPECT_TRUE(Pause().IsShown());
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(Battle().IsGameOn());
    const double gameTime = engine::Time::GameTime();
    world.RunFrames(60);
    EXPECT_EQ(engine::Time::GameTime(), gameTime) << "time stood still";
    outs[i].act();
    EXPECT_FALSE(Pause().IsShown());
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_EQ(Battle().CurrGameMode(), game::GameMode::gameIsOn);
  }
}

// The cards hold the battle on their own: a pause opened over them and
// closed again leaves it held until a card is taken.
TEST_F(PauseMenuShippedTest, ClosingThePanelOverTheCardsKeepsThemHolding) {
  GainALevel();
  ASSERT_TRUE(game::GameUI::Instance()->IsUpgradeOverlayShown());
  ASSERT_TRUE(Paused());
  PressKey(Key::P);
  EXPECT_TRUE(Pause().IsShown()) << "the keys pause over the cards";
  PressKey(Key::P);
  EXPECT_FALSE(Pause().IsShown());
  EXPECT_TRUE(Paused()) << "the cards still hold the battle";
  EXPECT_TRUE(game::GameUI::Instance()->IsUpgradeOverlayShown());
  manager->UpgradeOrTakeStratagem(game::StratagemType::Sentry);
  world.RunFrames(1);
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  EXPECT_EQ(Battle().CurrGameMode(), game::GameMode::gameIsOn);
}

// A key goes to what is on top: Escape closes the settings over the panel,
// then the panel; on the question it answers no.
TEST_F(PauseMenuShippedTest, EscapeClosesOnlyWhatIsOnTop) {
  PressKey(Key::Escape);
  Tap("PauseMenu/Panel/Box/Settings");
  const game::SettingsScreen& settings = *game::SettingsScreen::Instance();
  ASSERT_TRUE(settings.IsShown());
  PressKey(Key::Escape);
  EXPECT_FALSE(settings.IsShown());
  EXPECT_TRUE(Pause().IsShown());
  PressKey(Key::M);
  ASSERT_TRUE(Question().IsShown());
  PressKey(Key::Escape);
  EXPECT_FALSE(Question().IsShown());
  EXPECT_TRUE(Pause().IsShown());
  EXPECT_TRUE(Paused());
  PressKey(Key::Escape);
  EXPECT_FALSE(Pause().IsShown());
  EXPECT_FALSE(Paused());
}

// Leaving early keeps the money earned so far, saved on the disk, whether
// the player restarts or goes back to the main menu, by keys or by taps.
TEST_F(PauseMenuShippedTest, LeavingSavesTheMoneyEarnedAndLoadsTheScene) {
  struct Leave {
    const char* name;
    std::function<void()> ask;
    const char* scene;
  };
  const Leave leaves[] = {
      {"M, then Return", [this] { PressKey(Key::M); }, game::SceneNames::MAIN_MENU},
      {"the restart button, then Return",
       [this] { Tap("PauseMenu/Panel/Box/Restart"); }, game::SceneNames::GAME},
  };
  for (const Leave& leave : leaves) {
    SCOPED_TRACE(leave.name);
    engine::SceneManager::LoadScene(game::SceneNames::GAME);
    world.RunFrames(3);
    game::PlayerPrefsManager::SetCurrentMoney(100);
    Battle().AddKilledEnemy(35);
    PressKey(Key::P);
    leave.ask();
    ASSERT_TRUE(Question().IsShown());
    EXPECT_EQ(game::PlayerPrefsManager::SavedMoney(), 100) << "nothing saved before the answer";
    PressKey(Key::Return);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), leave.scene);
    EXPECT_EQ(game::PlayerPrefsManager::SavedMoney(), 135);
    EXPECT_EQ(engine::Time::TimeScale(), 1) << "the next scene runs";
  }
}

// The money goes to the disk once: a second leave (a double tap) or a
// defeat in the same frame adds nothing, and a leave after an end neither.
TEST_F(PauseMenuShippedTest, LeavingSavesTheMoneyOnce) {
  game::PlayerPrefsManager::SetCurrentMoney(100);
  Battle().AddKilledEnemy(35);
  Battle().LeaveBattle(game::SceneNames::MAIN_MENU);
  Battle().LeaveBattle(game::SceneNames::MAIN_MENU);
  Battle().GameOver();
  EXPECT_EQ(game::PlayerPrefsManager::SavedMoney(), 135);
  world.RunFrames(1);
  EXPECT_EQ(game::PlayerPrefsManager::SavedMoney(), 135);

  engine::SceneManager::LoadScene(game::SceneNames::GAME);
  world.RunFrames(3);
  Battle().AddKilledEnemy(20);
  Battle().GameOver();
  Battle().LeaveBattle(game::SceneNames::MAIN_MENU);
  EXPECT_EQ(game::PlayerPrefsManager::SavedMoney(), 155) << "the defeat saved it, the leave did not again";
}

// After the end there is nothing to pause: the button goes, and the keys
// and the focus open no panel.
TEST_F(PauseMenuShippedTest, AnEndedBattleHasNoPause) {
  Battle().GameOver();
  world.RunFrames(1);
  EXPECT_FALSE(world.Find("PauseMenu/PauseButton")->ActiveSelf());
  PressKey(Key::P);
  world.PushInput({engine::InputEventType::FocusLost, 0, {}, Key::None});
  world.RunFrames(1);
  EXPECT_FALSE(Pause().IsShown());
  EXPECT_EQ(engine::Time::TimeScale(), game::GameManager::GAME_OVER_TIME_SCALE);
}

}  // namespace
