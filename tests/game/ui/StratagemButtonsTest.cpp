/*
 * Plays the stratagem bar through real touches and keys and reads the result off the slot widgets.
 * A test takes stratagems, which fill the slots from the left in the order taken, then taps a slot
 * to start a deployment. The slot starts its cooldown only once the stratagem is placed, and takes
 * touches again when the cooldown is over. The battle runs in stepped game time, so the expected
 * texts follow from the seconds run.
 */
#include <gtest/gtest.h>

#include "StratagemUiFixture.h"

namespace {

using game::StratagemType;
using stratagemtest::StratagemUiFixture;

// The stratagem bar: slots filled from the taken stratagems, touches that
// deploy, and the cooldown display. Test skills deploy in 2 s.
class StratagemButtonsTest : public StratagemUiFixture {
 protected:
  StratagemButtonsTest() {
    AddCardSkill("Sentry", "[]", {{"baseCooldownTime", 3}});
    AddCardSkill("Barricade");
    // Taking the mine a second time applies this step, which adds 3 to its count.
    AddCardSkill("Mine", R"([{"UpgradeList": [{"_type": "ModifyInventoryCount", "_upgradeVale": 3}]}])");
    // A count of 0 is the case in which the amount circle hides.
    AddCardSkill("AcidPool", "[]", {{"baseInventoryCount", 0}});
    StartBattleWithHud();
  }

  StratagemType Deploying() const {
    // There is no copy while nothing is being deployed, so null is read as None.
    const game::Skill* copy = manager->SkillTypeDeploying();
    return copy ? copy->stratagemType : StratagemType::None;
  }
  // Takes the sentry, touches its slot and stands still until it is placed.
  void DeploySentry() {
    // The sentry must be the first stratagem taken, since slot 0 is the one touched.
    Take(StratagemType::Sentry);
    TapSlot(0);
    RunSeconds(2);
  }
  // Ready means both that the button takes touches and that the cooldown display is put away;
  // either alone could be left behind by a broken reset.
  bool Ready(int i) const { return Slot(i).Button()->IsInteractable() && !SlotPartShown(i, "Cooldown"); }
};

TEST_F(StratagemButtonsTest, EmptySlotIgnoresTouchesAndKeys) {
  Take(StratagemType::Sentry);
  // Slots count from 0 and keys from 1, so Num2 belongs to slot 1, the first empty one here.
  TapSlot(1);
  PressKey(engine::Key::Num2);
  EXPECT_TRUE(Slot(1).IsEmpty());
  EXPECT_EQ(Deploying(), StratagemType::None);
}

TEST_F(StratagemButtonsTest, ThreeSecondCooldownCountsDownThenFlashesReady) {
  DeploySentry();
  ASSERT_TRUE(Slot(0).IsCoolingDown());
  EXPECT_EQ(SlotText(0, "Cooldown/Time"), "3.0") << "shown at once, before any frame of cooldown";
  EXPECT_TRUE(SlotPartShown(0, "Cooldown"));
  EXPECT_FALSE(Slot(0).Button()->Interactable());
  EXPECT_FLOAT_EQ(IconsOn(SlotPath(0))[0]->CanvasGroup()->Alpha(), game::ButtonStratagem::COOLDOWN_ICON_ALPHA);

  RunSeconds(1);
  EXPECT_EQ(SlotText(0, "Cooldown/Time"), "2.0");
  // The ring shows the share of the cooldown that has passed: 1 s of 3 s is a third. It therefore
  // ends full, not empty.
  EXPECT_NEAR(RadialFill(0), 1.0f / 3, 0.01f);
  RunSeconds(1.5);
  EXPECT_EQ(SlotText(0, "Cooldown/Time"), "0.5");

  RunFrames(31);  // the frame at 3 s, give or take the clock's rounding
  EXPECT_TRUE(Ready(0));
  EXPECT_EQ(SlotText(0, "Cooldown/Time"), "0.0");
  EXPECT_FLOAT_EQ(RadialFill(0), 1);
  game::SkillIcon& icon = *IconsOn(SlotPath(0))[0];
  EXPECT_FLOAT_EQ(icon.CanvasGroup()->Alpha(), 1);
  ASSERT_TRUE(icon.FlashImage()->GetGameObject().ActiveSelf()) << "the ready flash";
  EXPECT_GT(icon.FlashImage()->Alpha(), 0.5f);
  RunSeconds(game::ButtonStratagem::FLASH_FADE_SECONDS + 0.05);
  EXPECT_FALSE(icon.FlashImage()->GetGameObject().ActiveSelf()) << "faded out and put away";
}

TEST_F(StratagemButtonsTest, ANewCooldownReplacesTheOneRunning) {
  Take(StratagemType::Sentry);
  // Started by hand, without a deployment, so that the test picks both lengths.
  Slot(0).SetOnCooldown(true, 10);
  RunSeconds(1);
  Slot(0).SetOnCooldown(true, 2);
  RunSeconds(1.5);
  // 2 - 1.5 = 0.5 from the second start; the first cooldown would still show 7.5 here.
  EXPECT_EQ(SlotText(0, "Cooldown/Time"), "0.5");
  EXPECT_FALSE(Ready(0)) << "2 s from the second start, not from the first";
  RunSeconds(1);
  EXPECT_TRUE(Ready(0));
  EXPECT_EQ(SlotText(0, "Cooldown/Time"), "0.0") << "the first stopwatch no longer writes";
  EXPECT_FLOAT_EQ(RadialFill(0), 1);
}

TEST_F(StratagemButtonsTest, CoolingDownSlotIgnoresTouchesAndStandsStillWhilePaused) {
  DeploySentry();
  TapSlot(0);
  PressKey(engine::Key::Num1);
  EXPECT_EQ(Deploying(), StratagemType::None);

  const std::string beforePause = SlotText(0, "Cooldown/Time");
  battle->PauseGame(true);
  // Longer than the whole 3 s cooldown, so one that ran on through the pause would be over by now.
  RunSeconds(5);
  EXPECT_EQ(SlotText(0, "Cooldown/Time"), beforePause) << "a paused battle holds the cooldown";
  battle->PauseGame(false);
  RunSeconds(3);
  EXPECT_TRUE(Ready(0));
}

TEST_F(StratagemButtonsTest, DeploymentCalledOffLeavesTheButtonReady) {
  struct Case {
    const char* name;
    bool byMoving;  // else by touching the next stratagem
  };
  // Both rounds share one battle. In the second the stratagems are already on the bar, so taking
  // them again upgrades them and leaves their slots as they are.
  for (const Case c : {Case{"the soldier moved", true}, Case{"another stratagem was touched", false}}) {
    SCOPED_TRACE(c.name);
    Take(StratagemType::Sentry);
    Take(StratagemType::Barricade);
    TapSlot(0);
    // Halfway through the 2 s deployment, so there is still something to call off.
    RunSeconds(1);
    if (c.byMoving) {
      Hold(engine::Key::Right);
      RunSeconds(0.5);
      Release(engine::Key::Right);
    } else {
      TapSlot(1);
    }
    // Enough for the barricade's own 2 s deployment to finish, so its cooldown can be seen below.
    RunSeconds(3);
    EXPECT_TRUE(Ready(0));
    EXPECT_FALSE(Slot(0).IsCoolingDown());
    EXPECT_EQ(Slot(1).IsCoolingDown(), !c.byMoving) << "the replacing stratagem cools down once placed";
    RunSeconds(25);
  }
}

TEST_F(StratagemButtonsTest, RefillKeepsEachStratagemOnItsSlotAndItsCooldown) {
  DeploySentry();
  Take(StratagemType::Barricade);
  Take(StratagemType::Sentry);  // an upgrade refills the bar too
  Take(StratagemType::Mine);
  RunFrames(1);  // replaced icon copies go at the end of the frame

  const StratagemType expected[] = {StratagemType::Sentry, StratagemType::Barricade, StratagemType::Mine,
                                    StratagemType::None};
  for (int i = 0; i < SLOTS; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Slot(i).StratagemType(), expected[i]);
    EXPECT_EQ(IconsOn(SlotPath(i)).size(), i < 3 ? 1u : 0u) << "one icon copy; the old ones are gone";
  }
  // Children are drawn in order, so the first child lies beneath the rest.
  EXPECT_EQ(world.Find(SlotPath(0))->GetTransform().Children().front(), &IconsOn(SlotPath(0))[0]->GetTransform())
      << "the icon is drawn behind the cooldown";
  EXPECT_TRUE(Slot(0).IsCoolingDown()) << "the refill does not cut the sentry's cooldown short";
  // The refill put a new icon copy on the slot, and it has to be dimmed like the one it replaced.
  EXPECT_FLOAT_EQ(IconsOn(SlotPath(0))[0]->CanvasGroup()->Alpha(), game::ButtonStratagem::COOLDOWN_ICON_ALPHA);
  RunSeconds(3);
  EXPECT_TRUE(Ready(0));
}

TEST_F(StratagemButtonsTest, AmountCircleShowsTheCountInForceAndHidesAtZero) {
  Take(StratagemType::Barricade);
  Take(StratagemType::AcidPool);
  Take(StratagemType::Mine, 2);
  EXPECT_TRUE(SlotPartShown(0, "Amount"));
  EXPECT_EQ(SlotText(0, "Amount/Count"), "2") << "the base count at level 1";
  EXPECT_FALSE(SlotPartShown(1, "Amount")) << "a count of 0";
  // The base count of 2 plus 3 gives 5.
  EXPECT_EQ(SlotText(2, "Amount/Count"), "5") << "level 2 adds the step's 3";
}

// A key taps the middle of its slot: what covers the bar (the card overlay's
// backdrop) takes the tap instead.
TEST_F(StratagemButtonsTest, KeysOneToFourTapTheirSlotsUnlessCovered) {
  Take(StratagemType::Sentry);
  Take(StratagemType::Barricade);
  PressKey(engine::Key::Num2);
  EXPECT_EQ(Deploying(), StratagemType::Barricade);

  // The fixture's overlay has no picture of its own to catch a touch. Anchors from corner to
  // corner with no extra size stretch this one over the whole canvas, the bar included.
  auto& backdrop = world.Find("HUD/Overlay")->AddComponent<engine::Image>();
  backdrop.Rect()->SetAnchors({0, 0}, {1, 1});
  backdrop.Rect()->SetSizeDelta({0, 0});
  ShowCards();
  PressKey(engine::Key::Num1);
  EXPECT_EQ(Deploying(), StratagemType::Barricade) << "the sentry's slot lies under the cards";
}

}  // namespace
