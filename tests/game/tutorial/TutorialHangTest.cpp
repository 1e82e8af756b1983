#include "game/tutorial/TutorialFixture.h"

#include <random>

#include "engine/services/SceneManager.h"
#include "game/defence/Wave.h"
#include "game/stratagems/StratagemManager.h"

namespace {

// Whatever the player does, the battle is never held for a touch that cannot
// come: a pause always has a card or a stratagem button that can end it.
class TutorialHangTest : public TutorialFixture {
 protected:
  bool AnySlotTouchable() const {
    for (int slot = 0; slot < 4; ++slot) {
      if (SlotTouchable(slot)) return true;
    }
    return false;
  }
  bool AnyCardTouchable() const {
    for (int card = 0; card < 4; ++card) {
      const game::UpgradeButton& button = Card(card);
      if (button.GetGameObject().ActiveInHierarchy() && button.GetComponent<engine::Button>()->IsInteractable()) {
        return true;
      }
    }
    return false;
  }
  // Counts the frames in which the battle is paused with no way out.
  void WatchForDeadEnds() {
    afterEachFrame = [this] {
      if (!Paused()) return;
      const bool wayOut = OverlayShown() ? AnyCardTouchable() : Canvas().IsHoldingBattle() && AnySlotTouchable();
      deadEndFrames += !wayOut;
    };
  }
  // The creatures kept far from him, alive, each frame.
  void HoldTheCreaturesOff() {
    afterEachFrame = [this] {
      const glm::vec3 soldier = Soldier().GetTransform().Position();
      for (game::Enemy* enemy : game::Enemy::Entities()) enemy->GetTransform().SetPosition(soldier + glm::vec3(-20, 0, 0));
    };
  }
  bool BattleOn() const { return game::GameManager::Instance()->IsGameOn(); }

  int deadEndFrames = 0;
};

// A paused battle freezes every cooldown: a hand that held the battle over a
// cooling-down sentry would wait for ever.
TEST_F(TutorialHangTest, AHandOverACoolingDownStratagemLetsTheBattleRun) {
  TouchTheFirstStratagem();
  RunSeconds(2);  // he stands: the sentry lands and its button cools down
  ASSERT_TRUE(Slot(0).IsCoolingDown());
  GainALevel();
  Tap(Card(1).GetGameObject());
  ASSERT_TRUE(Canvas().IsHandShown());
  EXPECT_FALSE(Paused());

  WatchForDeadEnds();
  for (int frame = 0; frame < 60 * 30 && !SlotTouchable(0); ++frame) {
    if (OverlayShown()) {
      Tap(Card(1).GetGameObject());
    } else {
      RunFrames(1);
    }
  }
  ASSERT_TRUE(SlotTouchable(0)) << "the cooldown ran out while the hand was up";
  Tap(Slot(0).GetGameObject());
  EXPECT_FALSE(Canvas().IsHandShown());
  EXPECT_EQ(deadEndFrames, 0);
}

// Past the tutorial a touch no longer reaches the hand: one still up when the
// last wave is wiped out is taken down with it.
TEST_F(TutorialHangTest, TheHandDoesNotOutliveTheTutorial) {
  TouchTheFirstStratagem();
  RunSeconds(2);
  WipeOutTheWaveFarOff();
  WipeOutTheWaveFarOff();
  ASSERT_EQ(Tutorial()->WaveCount(), 4);
  Slot(0).SetOnCooldown(true, 60);
  RunSeconds(2);
  ASSERT_TRUE(Canvas().IsHandShown());
  ASSERT_FALSE(Paused());
  WipeOutTheWaveFarOff();
  ASSERT_EQ(game::PlayerPrefsManager::IsTutorial(), 1);
  EXPECT_FALSE(Canvas().IsHandShown());
  EXPECT_FALSE(world.Find("HUD/Tutorial/FadeBottomBar")->ActiveSelf());
  RunSeconds(3);
  EXPECT_FALSE(Canvas().IsHandShown());
  EXPECT_FALSE(Paused());
}

// The hand due 2 s after the last wave's release must not come once the
// tutorial is over: no touch would take it down, and the battle would stay
// paused. Here the last wave comes all at once and is wiped out in 1.3 s.
TEST_F(TutorialHangTest, AHandDueAfterTheTutorialEndedNeverComes) {
  TouchTheFirstStratagem();
  RunSeconds(2);
  WipeOutTheWaveFarOff();
  for (game::Wave* spawnPoint : world.Find("WaveDirector/Tutorial/Wave4")->GetComponentsInChildren<game::Wave>(true)) {
    game::WaveSpawnSettings atOnce = spawnPoint->Settings();
    atOnce._spawnDelay = 0;
    spawnPoint->Setup(atOnce);
  }
  WipeOutTheWaveFarOff();
  ASSERT_EQ(Tutorial()->WaveCount(), 4);
  Slot(0).SetOnCooldown(false, 0);  // ready, so a hand would hold the battle
  HoldTheCreaturesOff();
  RunSeconds(1.3);
  afterEachFrame = nullptr;
  WipeOutTheWaveFarOff();
  ASSERT_EQ(game::PlayerPrefsManager::IsTutorial(), 1);
  RunSeconds(2);
  EXPECT_FALSE(Canvas().IsHandShown());
  EXPECT_FALSE(Paused());
  EXPECT_EQ(Tutorial(), nullptr) << "the normal waves took over";
}

// A player who touches, runs, stands, kills and levels up at random never
// meets a pause without a way out, and afterwards can still finish the
// tutorial by doing what the hints say.
TEST_F(TutorialHangTest, WhateverThePlayerDoesTheTutorialCanBeFinished) {
  for (const unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    if (seed != 1) {
      game::PlayerPrefsManager::SetIsTutorial(0);
      engine::SceneManager::LoadScene("GameScene");
      RunFrames(3);
    }
    ASSERT_NE(Tutorial(), nullptr);
    deadEndFrames = 0;
    WatchForDeadEnds();
    std::mt19937 random(seed);
    const auto pick = [&random](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    for (int action = 0; action < 150 && BattleOn() && game::PlayerPrefsManager::IsTutorial() == 0; ++action) {
      const bool ownsTheSentry = game::StratagemManager::Instance()->GetSkillLevel(game::StratagemType::Sentry) > 0;
      switch (pick(7)) {
        case 0: Run({static_cast<float>(pick(201) - 100), static_cast<float>(pick(201)) - 99.5f}, 0.1 + 0.1 * pick(8)); break;
        case 1: RunSeconds(0.1 + 0.25 * pick(12)); break;
        case 2: Tap(Slot(pick(4)).GetGameObject()); break;
        case 3: Tap(Card(pick(4)).GetGameObject()); break;
        case 4: KillEveryCreature(); break;
        // Crystals left far off are his to fetch; before the first card he needs them.
        case 5: if (ownsTheSentry) KillEveryCreature(OUT_OF_REACH); break;
        case 6: if (!OverlayShown()) GainALevel(); break;
      }
    }
    EXPECT_EQ(deadEndFrames, 0);
    if (!BattleOn()) continue;  // lost: the next battle starts the tutorial again
    FollowTheHints(300);
    EXPECT_EQ(game::PlayerPrefsManager::IsTutorial(), 1);
    EXPECT_EQ(deadEndFrames, 0);
  }
}

}  // namespace
