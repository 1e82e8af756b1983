/*
 * Checks the small number formatters, the frame counter, the scaling button and the debugging
 * panel, from plain functions up to the shipped scene. The formatters run through tables of edge
 * values, with no world at all. The counter and the scaling button each get a bare world and are
 * called directly, with no input and no frames run. The debugging panel uses the shipped battle,
 * because there the flag, the scene load and the button wiring have to work together.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/ui/Button.h"
#include "game/ShippedBattleFixture.h"
#include "game/ui/DebuggingButtons.h"
#include "game/ui/FormatNumber.h"
#include "game/ui/FormatOrdinalIndicator.h"
#include "game/ui/FpsCounter.h"
#include "game/ui/ScaleButton.h"

namespace {

// The last digit picks the suffix except for 11, 12 and 13, behind a hundred too: 111 gives "th"
// while 101 gives "st". Places start at 1, so 0 and negative numbers give an empty text.
TEST(FormatOrdinalIndicatorTest, GivesTheEnglishSuffixOfAPlace) {
  const std::pair<int32_t, const char*> cases[] = {
      {1, "st"},   {2, "nd"},   {3, "rd"},   {4, "th"},   {10, "th"},  {11, "th"},      {12, "th"},
      {13, "th"},  {21, "st"},  {22, "nd"},  {23, "rd"},  {101, "st"}, {111, "th"},     {112, "th"},
      {1001, "st"}, {0, ""},    {-1, ""},    {-21, ""},   {INT32_MIN, ""}, {INT32_MAX, "th"}};
  for (const auto& [position, suffix] : cases) EXPECT_EQ(game::FormatOrdinalIndicator::Format(position), suffix) << position;
}

// The minus sign is not counted as a digit, so -100000 gets no comma right after it. INT32_MIN is
// in the table because its positive value does not fit in an int32_t.
TEST(FormatNumberTest, GroupsPricesInThrees) {
  const std::pair<int32_t, const char*> cases[] = {
      {0, "0"},           {7, "7"},
      {999, "999"},       {1000, "1,000"},
      {12345, "12,345"},  {100000, "100,000"},
      {1234567, "1,234,567"}, {-5, "-5"},
      {-1234, "-1,234"},  {-100000, "-100,000"},
      {INT32_MAX, "2,147,483,647"}, {INT32_MIN, "-2,147,483,648"}};
  for (const auto& [price, text] : cases) EXPECT_EQ(game::FormatNumber::FormatPrice(price), text) << price;
}

// The label shows the frames a second the window draws, over the last 20;
// the slots not yet filled count as nothing, and a frame that showed
// nothing (headless) is no sample.
TEST(FpsCounterTest, AveragesTheLastTwentyShownFrames) {
  engine::World world;
  game::FpsCounter& counter = world.CreateObject("Fps").AddComponent<game::FpsCounter>();
  counter.AddFrame(1.0 / 60);
  EXPECT_EQ(counter.AverageFps(), 3) << "one sample of 60 among twenty slots";
  counter.AddFrame(0);
  EXPECT_EQ(counter.AverageFps(), 3);
  // Together with the first sample these fill the twenty slots, which brings the average up to the
  // true 60.
  for (int i = 0; i < 19; ++i) counter.AddFrame(1.0 / 60);
  EXPECT_EQ(counter.AverageFps(), 60);
  // Ten samples of 60 and ten of 30 give (600 + 300) / 20 = 45. The rates are averaged, not the
  // times: twenty frames in 0.5 s would give 40.
  for (int i = 0; i < 10; ++i) counter.AddFrame(1.0 / 30);
  EXPECT_EQ(counter.AverageFps(), 45) << "the oldest samples make way";
}

// Records the presses that reach it from a child.
class PressLog final : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
  ENGINE_COMPONENT(PressLog)

 public:
  void OnPointerDown(const engine::PointerEventData&) override { ++downs; }
  void OnPointerUp(const engine::PointerEventData&) override { ++ups; }
  int downs = 0, ups = 0;
};

TEST(ScaleButtonTest, GrowsWhilePressedAndPassesThePressOnUnlessItTakesNoTouches) {
  engine::World world;
  engine::GameObject& panel = world.CreateObject("Panel");
  // The log sits on the parent, so it counts a press only when the scale button hands it on.
  PressLog& log = panel.AddComponent<PressLog>();
  engine::GameObject& object = world.CreateObject("Button", &panel.GetTransform());
  engine::Button& button = object.AddComponent<engine::Button>();
  game::ScaleButton& scale = object.AddComponent<game::ScaleButton>();
  // Starting at 2 tells a factor from a fixed size: the press gives 2 x 1.1 = 2.2, and the release
  // must go back to 2, not to 1.
  object.GetTransform().SetLocalScale(glm::vec3(2));

  scale.OnPointerDown({});
  EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 2.2f);
  scale.OnPointerUp({});
  EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 2.0f);
  EXPECT_EQ(log.downs, 1);
  EXPECT_EQ(log.ups, 1);

  button.SetInteractable(false);
  scale.OnPointerDown({});
  scale.OnPointerUp({});
  EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 2.0f);
  EXPECT_EQ(log.downs, 1) << "a button that takes no touches passes nothing on";
}

using DebuggingButtonsShippedTest = ShippedBattleFixture;

TEST_F(DebuggingButtonsShippedTest, HiddenWithoutTheFlagAndEachDoesItsWork) {
  EXPECT_FALSE(world.Find("HUD/DebugPanel/Content")->ActiveSelf()) << "a player never sees them";
  // The panel of the scene already loaded stays hidden, so the flag is set first and the scene is
  // loaded again.
  game::DebuggingButtons::ShowInThisRun();
  engine::SceneManager::LoadScene("GameScene");
  world.RunFrames(2);
  EXPECT_TRUE(world.Find("HUD/DebugPanel/Content")->ActiveSelf());
  // The load built a new battle, and the fixture's pointer was taken from the old one.
  manager = game::StratagemManager::Instance();
  auto& debug = *world.Find("HUD/DebugPanel")->GetComponent<game::DebuggingButtons>();

  debug.AddSkill(9);
  EXPECT_EQ(manager->GetSkillLevel(game::StratagemType::Barricade), 1) << "any other index takes a barricade";
  debug.AddSkill(0);
  EXPECT_EQ(manager->GetSkillLevel(game::StratagemType::OrbitalStrike), 1);

  engine::Time::SetTimeScale(0);
  debug.SpeedIncrease();
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1) << "from a pause, back to 1";
  debug.SpeedIncrease();
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 2);
  debug.SpeedIncrease();
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);

  const int32_t mission = game::PlayerPrefsManager::CurrentMission();
  const int32_t level = game::PlayerPrefsManager::CurrentLevel();
  debug.NextMission();
  EXPECT_TRUE(game::PlayerPrefsManager::CurrentMission() != mission || game::PlayerPrefsManager::CurrentLevel() != level)
      << "the saved progress moves on";
  EXPECT_TRUE(world.IsSceneChangePending());
  // Lets this scene change happen, or the last check below would pass because of it and not
  // because of the tutorial button.
  world.RunFrames(3);

  game::PlayerPrefsManager::SetIsTutorial(0);
  // Clicks the shipped button instead of calling the component, so the scene's wiring is tested
  // too.
  world.Find("HUD/DebugPanel/Content/Buttons/SkipTutorial")->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(game::PlayerPrefsManager::IsTutorial(), 1);
  EXPECT_TRUE(world.IsSceneChangePending()) << "the battle starts again";
}

}  // namespace
