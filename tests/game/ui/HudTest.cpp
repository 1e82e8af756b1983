/*
 * Drives the countdown, wave banner, stratagem bar and message banner on a small hand-built widget
 * tree and checks what they write to it. The fixture builds the widgets first, then the GameUI and
 * MessageController whose JSON names them by path; the tests call those two and read the widgets
 * back by the same paths. Timed checks make a call, run some seconds of frames and look again.
 * Setting the time scale to zero separates two clocks: the bar's slide goes on, while a message's
 * hide waits.
 */
#include <gtest/gtest.h>

#include "engine/media/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/flow/BattleSceneFixture.h"
#include "game/ui/GameUI.h"
#include "game/ui/MessageController.h"

namespace {

using game::GameUI;
using game::MessageController;
using game::QuickMessageType;

// The battle HUD's wave display and message banner, with only the widgets
// their logic writes to.
class HudTest : public BattleSceneFixture {
 protected:
  HudTest() {
    game::PlayerPrefsManager::SetIsTutorial(1);
    for (const char* label : {"Seconds", "WaveBig", "WaveSmall"}) Add<engine::Text>(std::string("HUD/") + label);
    Add<engine::Image>("HUD/Timer");
    Object("HUD/Banner/FinalExtras");
    Object("HUD/NextWave");
    // The 60 is the bar's resting height, which the slide has to end on.
    Add<engine::RectTransform>("HUD/StratagemBar", R"({"anchoredPosition": [0, 60]})");
    hud = &Add<GameUI>("HUD", R"({"_secondsText": "HUD/Seconds", "_waveBigText": "HUD/WaveBig",
        "_waveSmallText": "HUD/WaveSmall", "_waveLevelContainer": "HUD/Banner", "_filledBar": "HUD/Timer",
        "_nextWave": "HUD/NextWave", "_finalWaveExtras": "HUD/Banner/FinalExtras",
        "_buttonsStratagemContainer": "HUD/StratagemBar"})");

    Add<engine::Text>("Message/Container/Text");
    Object("Message/Container/Warning");
    Object("Message/Container/Mission");
    // The y of -400 is what DefaultPosY reports; the x of 30 has to survive every message, since
    // ShowMessage takes only a y.
    Add<engine::RectTransform>("Message", R"({"anchoredPosition": [30, -400]})");
    // Hiding goes through this binding: the "hide" trigger deactivates the container, so without
    // it a message would stay up.
    Add<engine::Animator>("Message", R"({"bindings": [{"parameter": "hide", "condition": "Trigger",
        "action": "Hide", "target": "Message/Container"}]})");
    messages = &Add<MessageController>("Message", R"({"_messageContainer": "Message/Container",
        "_bcgWarning": "Message/Container/Warning", "_bcgMission": "Message/Container/Mission",
        "_anim": "Message", "_messageTextObject": "Message/Container/Text", "_defaultMessageDuration": 2})");
    world.RunFrames(1);
  }

  std::string TextOf(const std::string& path) { return Object(path).GetComponent<engine::Text>()->GetText(); }
  // Reads the object's own flag and not its parents', so a child can count as shown inside a
  // hidden container.
  bool Shown(const std::string& path) { return Object(path).ActiveSelf(); }
  glm::vec2 MessagePosition() { return Object("Message").GetComponent<engine::RectTransform>()->AnchoredPosition(); }

  GameUI* hud = nullptr;
  MessageController* messages = nullptr;
};

TEST_F(HudTest, CountdownWarnsOfTheNextWaveBelowSixSecondsAndClampsItsBar) {
  // Six is the last value without the next-wave notice, five the first with it. The ratio -0.5
  // must fill the bar to 0, while 1/6 passes through unchanged.
  hud->UpdateSecondsText(6, -0.5f);
  EXPECT_FALSE(Shown("HUD/NextWave"));
  EXPECT_EQ(TextOf("HUD/Seconds"), "6<size=66>s</size>");
  EXPECT_FLOAT_EQ(Object("HUD/Timer").GetComponent<engine::Image>()->FillAmount(), 0) << "a long wave's ratio is negative";
  hud->UpdateSecondsText(5, 1.0f / 6);
  EXPECT_TRUE(Shown("HUD/NextWave"));
  EXPECT_FLOAT_EQ(Object("HUD/Timer").GetComponent<engine::Image>()->FillAmount(), 1.0f / 6);
}

TEST_F(HudTest, WaveBannerNamesTheFinalWaveAndHidesAfterItsTime) {
  struct Case {
    int32_t waveIndex;
    const char* big;
    const char* small;
    bool finalExtras;
  };
  // Wave indices start at 0, so index 5 of 7 reads 6/7 and index 6 is the final wave. Index 8 is
  // past the end: it keeps the final title, but the small text counts on to 9/7.
  const Case cases[] = {{0, "WAVE 1/7", "1/7", false}, {5, "WAVE 6/7", "6/7", false},
                        {6, "FINAL WAVE", "7/7", true}, {8, "FINAL WAVE", "9/7", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.big);
    hud->ShowNewWaveUI(c.waveIndex, 7);
    EXPECT_EQ(TextOf("HUD/WaveBig"), c.big);
    EXPECT_EQ(TextOf("HUD/WaveSmall"), c.small);
    EXPECT_EQ(Shown("HUD/Banner/FinalExtras"), c.finalExtras);
    EXPECT_TRUE(Shown("HUD/Banner"));
    // The banner must be gone by now, so the next case also proves that it is shown again.
    RunSeconds(2.6);
    EXPECT_FALSE(Shown("HUD/Banner"));
  }
}

TEST_F(HudTest, StratagemBarSlidesUpOnlyWhenItWasHidden) {
  auto* bar = Object("HUD/StratagemBar").GetComponent<engine::RectTransform>();
  EXPECT_FALSE(Shown("HUD/StratagemBar")) << "hidden until the first card";
  hud->ButtonsStratagemEnable(true);
  // No frame has run yet: enabling the bar puts it at its hidden height at once, and the slide
  // starts from there.
  EXPECT_FLOAT_EQ(bar->AnchoredPosition().y, GameUI::STRATAGEM_BAR_HIDDEN_Y);
  engine::Time::SetTimeScale(0);  // a card choice pauses the battle; the slide goes on
  RunSeconds(0.6);
  EXPECT_FLOAT_EQ(bar->AnchoredPosition().y, 60);
  // A restarted slide would drop the bar to its hidden height within this call, as the first one
  // did, so no frame is needed to notice it.
  hud->ButtonsStratagemEnable(true);
  EXPECT_FLOAT_EQ(bar->AnchoredPosition().y, 60) << "an active bar does not slide again";
}

TEST_F(HudTest, MessageDefaultsAreTheDesignersDurationAndStartPosition) {
  EXPECT_FALSE(Shown("Message/Container"));
  EXPECT_FLOAT_EQ(messages->DefaultPosY(), -400);

  messages->ShowMessage(QuickMessageType::Mission, "Mission Completed", MessageController::USE_DEFAULT,
                        MessageController::USE_DEFAULT);
  EXPECT_TRUE(Shown("Message/Container"));
  EXPECT_TRUE(Shown("Message/Container/Mission"));
  EXPECT_FALSE(Shown("Message/Container/Warning"));
  EXPECT_EQ(MessagePosition(), glm::vec2(30, -400));
  // 1.9 s and then 0.2 s more bracket the default of 2 s from both sides.
  RunSeconds(1.9);
  EXPECT_TRUE(Shown("Message/Container"));
  RunSeconds(0.2);
  EXPECT_FALSE(Shown("Message/Container")) << "hidden by the animator after the default 2 s";

  messages->ShowMessage(QuickMessageType::Warning, "Base Is Under Attack", 1.5f, -240);
  EXPECT_EQ(TextOf("Message/Container/Text"), "Base Is Under Attack");
  EXPECT_TRUE(Shown("Message/Container/Warning"));
  EXPECT_EQ(MessagePosition(), glm::vec2(30, -240));
}

TEST_F(HudTest, EarlierMessagesHideStillComesAndAPauseHoldsIt) {
  messages->ShowMessage(QuickMessageType::Warning, "first", 2, MessageController::USE_DEFAULT);
  RunSeconds(1.5);
  messages->ShowMessage(QuickMessageType::Warning, "second", 10, MessageController::USE_DEFAULT);
  // 1.5 + 0.6 = 2.1 s, just past the first message's 2 s, though the second asked for 10 s and has
  // had only 0.6.
  RunSeconds(0.6);
  EXPECT_FALSE(Shown("Message/Container")) << "the first message's hide is not cancelled";

  messages->ShowMessage(QuickMessageType::Warning, "Select ABILITY", 2, MessageController::USE_DEFAULT);
  engine::Time::SetTimeScale(0);
  // Five seconds of frames would outlast the 2 s message if the pause counted.
  RunSeconds(5);
  EXPECT_TRUE(Shown("Message/Container")) << "game time stands still while paused";
  engine::Time::SetTimeScale(1);
  // The second message's own hide is still several game seconds away, so the one seen here belongs
  // to the third.
  RunSeconds(2.1);
  EXPECT_FALSE(Shown("Message/Container"));
}

}  // namespace
