#include <string>

#include "engine/media/Camera.h"
#include "engine/media/Screen.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ShippedBattleFixture.h"
#include "game/defence/LevelWaveController.h"
#include "game/defence/TowerDefenseManager.h"
#include "game/flow/GameManager.h"
#include "game/missions/LevelController.h"
#include "game/missions/LevelManager.h"
#include "game/missions/MissionController.h"
#include "game/missions/ObjectiveController.h"
#include "game/ui/GameSpeedButton.h"
#include "game/ui/GameUI.h"
#include "game/ui/KeyPress.h"
#include "game/ui/NavigationArrowController.h"
#include "game/ui/NavigationPanelController.h"

namespace {

// The battle HUD's speed button, the early call with the wave preview, and
// the arrows toward what is off screen, as a player meets them.
class HudWidgetsShippedTest : public ShippedBattleFixture {
 protected:
  game::TowerDefenseManager& Director() const { return *game::TowerDefenseManager::Instance(); }
  game::GameManager& Battle() const { return *game::GameManager::Instance(); }
  game::NavigationPanelController& Panel() const { return *game::GameUI::Instance()->NavigationPanelController(); }
  std::string TextAt(const std::string& path) const { return world.Find(path)->GetComponent<engine::Text>()->GetText(); }
  bool Shown(const std::string& path) const { return world.Find(path)->ActiveInHierarchy(); }
  bool Tap(const std::string& path) const { return game::PressLikeAFinger(*world.Find(path)->GetComponent<engine::Button>()); }
  // An arrow toward a bare object at `at`, placed by a frame.
  game::NavigationArrowController& ArrowToward(const glm::vec3& at, game::ArrowDangerScale danger) {
    engine::GameObject& target = world.CreateObject("Target");
    target.GetTransform().SetPosition(at);
    game::GameUI::Instance()->CreateNewObjective(target.GetTransform(), danger);
    world.RunFrames(1);
    return *Panel().Arrows().back().Get();
  }
};

TEST_F(HudWidgetsShippedTest, TheSpeedButtonDoublesThePaceOfPlayOnlyAndIsKept) {
  EXPECT_EQ(engine::Time::PlaySpeed(), 1);
  EXPECT_EQ(TextAt("HUD/SpeedButton/Label"), "\u00d71");
  ASSERT_TRUE(Tap("HUD/SpeedButton"));
  world.RunFrames(1);
  EXPECT_EQ(engine::Time::PlaySpeed(), 2);
  EXPECT_EQ(TextAt("HUD/SpeedButton/Label"), "\u00d72");
  EXPECT_EQ(engine::SettingsStore::GetInt(game::GameSpeedButton::GAME_SPEED_KEY), 2);
  EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), engine::Time::kFrameSeconds) << "every frame stays 1/60 s";

  Battle().PauseGame(true);  // the cards, a pause: read at the player's pace
  world.RunFrames(1);
  EXPECT_EQ(engine::Time::PlaySpeed(), 1);
  Battle().PauseGame(false);
  world.RunFrames(1);
  EXPECT_EQ(engine::Time::PlaySpeed(), 2);

  // The next battle starts at the speed chosen.
  engine::SceneManager::LoadScene("GameScene");
  world.RunFrames(2);
  EXPECT_EQ(engine::Time::PlaySpeed(), 2);
  EXPECT_EQ(TextAt("HUD/SpeedButton/Label"), "\u00d72");
  PressKey(engine::Key::F);
  EXPECT_EQ(engine::Time::PlaySpeed(), 1);
  EXPECT_EQ(engine::SettingsStore::GetInt(game::GameSpeedButton::GAME_SPEED_KEY), 1);

  Battle().GameOver();
  world.RunFrames(1);
  EXPECT_EQ(engine::Time::PlaySpeed(), 1);
}

// Beside the countdown the next wave's kinds and counts, in the order they
// come; the call button comes once this wave is all out, with the money for
// the seconds it skips.
TEST_F(HudWidgetsShippedTest, TheNextWaveIsPreviewedAndCalledEarlyForMoney) {
  const auto expectPreviewOf = [this](int32_t wave) {
    std::vector<game::EnemySpawnGroup> kinds;
    Director().CurrentWaveController()->WaveCreatures(wave, kinds);
    ASSERT_FALSE(kinds.empty());
    float lastX = -1e9f;
    for (const game::EnemySpawnGroup& kind : kinds) {
      const std::string entry = std::string("HUD/WavePreview/Content/Kinds/") +
                                (kind.enemyType == game::EnemyType::Enemy_01_Scorpion    ? "Scorpion"
                                 : kind.enemyType == game::EnemyType::Enemy_02_Arachnoid ? "Arachnoid"
                                                                                        : "Mantis");
      EXPECT_TRUE(Shown(entry)) << entry;
      EXPECT_EQ(TextAt(entry + "/Count"), std::to_string(kind.numberOfEnemies)) << entry;
      const float x = world.Find(entry)->GetComponent<engine::RectTransform>()->WorldCenter().x;
      EXPECT_GT(x, lastX) << entry << " reads after the kind before it";
      lastX = x;
    }
  };
  EXPECT_TRUE(Shown("HUD/WavePreview/Content"));
  expectPreviewOf(1);
  EXPECT_FALSE(Shown("HUD/CallWaveEarly/Button")) << "this wave has still to come out";

  // Until the first wave has all come out, which each map's table times its own way.
  for (int step = 0; step < 240 && !Director().CanCallNextWaveEarly(); ++step) RunSeconds(0.25);
  ASSERT_TRUE(Director().CanCallNextWaveEarly());
  EXPECT_TRUE(Shown("HUD/CallWaveEarly/Button"));
  const int32_t secondsLeft = Director().SecondsLeft();
  EXPECT_EQ(TextAt("HUD/CallWaveEarly/Button/Bonus/Amount"), "+" + std::to_string(secondsLeft));

  const int32_t money = Battle().GetMoneyCount();
  ASSERT_TRUE(Tap("HUD/CallWaveEarly/Button"));
  EXPECT_EQ(Director().CurrWaveIndex(), 1);
  EXPECT_EQ(Battle().GetMoneyCount(), money + secondsLeft);
  world.RunFrames(1);
  EXPECT_FALSE(Shown("HUD/CallWaveEarly/Button")) << "the called wave has still to come out";
  expectPreviewOf(2);
}

// The arrow sits where the line from the screen's centre to the target
// leaves the panel, and points at the target: a target behind the camera
// too, which a plain projection would throw to the wrong side.
struct EdgeCase {
  const char* where;
  glm::vec3 fromSoldier;
  int edge;  // 0 left, 1 top, 2 right, 3 bottom
};
void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.where; }

class ArrowEdgeShippedTest : public HudWidgetsShippedTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(ArrowEdgeShippedTest, AnOffScreenTargetGetsAnArrowOnItsEdgePointingAtIt) {
  const engine::Transform& eye = engine::Camera::Main()->GetTransform();
  const bool behind = GetParam().where == std::string("BehindTheCamera");
  // Behind: on the ground far south of the camera, which looks north and down.
  const glm::vec3 at = behind ? glm::vec3(eye.Position().x, 0, eye.Position().z - 60)
                              : soldier->GetTransform().Position() + GetParam().fromSoldier;
  ASSERT_EQ(glm::dot(eye.Forward(), at - eye.Position()) < 0, behind);
  const game::NavigationArrowController& arrow = ArrowToward(at, game::ArrowDangerScale::None);
  const std::array<glm::vec3, 4> corners = Panel().GetComponent<engine::RectTransform>()->WorldCorners();
  const glm::vec3 placed = arrow.GetTransform().Position();
  const float onEdge[] = {placed.x - corners[0].x, placed.y - corners[1].y, placed.x - corners[2].x, placed.y - corners[0].y};
  EXPECT_NEAR(onEdge[GetParam().edge], 0, 0.5f) << "at " << placed.x << ", " << placed.y;
  // Its up points from the screen's centre toward the arrow's place, and on to the target.
  const glm::vec2 up(arrow.GetTransform().Up());
  const glm::vec2 outward = glm::normalize(glm::vec2(placed) - engine::Screen::Dimensions() * 0.5f);
  EXPECT_GT(glm::dot(up, outward), 0.99f);
}

INSTANTIATE_TEST_SUITE_P(Targets, ArrowEdgeShippedTest,
                         ::testing::Values(EdgeCase{"FarNorth", {0, 0, 60}, 1}, EdgeCase{"FarEast", {40, 0, 0}, 2},
                                           EdgeCase{"FarWest", {-40, 0, 0}, 0}, EdgeCase{"BehindTheCamera", {}, 3}),
                         [](const auto& target) { return std::string(target.param.where); });

// A target in view hides its arrow: it sits on the target and fades, in
// game time; an enemy group's arrow then goes for good, and an arrow whose
// target is gone goes the next frame.
TEST_F(HudWidgetsShippedTest, ATargetInViewHidesItsArrowAndAGoneTargetTakesItsArrowAlong) {
  game::NavigationArrowController& seen = ArrowToward(soldier->GetTransform().Position(), game::ArrowDangerScale::Small);
  const glm::vec2 onScreen(engine::Camera::Main()->WorldToScreenPoint(soldier->GetTransform().Position()));
  EXPECT_NEAR(seen.GetTransform().Position().x, onScreen.x, 1.0f);
  EXPECT_NEAR(seen.GetTransform().Position().y, onScreen.y, 1.0f);
  EXPECT_LT(seen.Alpha(), 1.0f);
  const engine::Ref<game::NavigationArrowController> fading(seen);
  Battle().PauseGame(true);
  const float paused = seen.Alpha();
  world.RunFrames(30);
  EXPECT_FLOAT_EQ(seen.Alpha(), paused) << "no fading while the battle stands";
  Battle().PauseGame(false);
  const size_t before = Panel().Arrows().size();
  world.RunFrames(61);
  EXPECT_FALSE(fading) << "an enemy group's arrow goes once faded out";
  EXPECT_EQ(Panel().Arrows().size(), before - 1);

  game::NavigationArrowController& far = ArrowToward(soldier->GetTransform().Position() + glm::vec3(40, 0, 0),
                                                     game::ArrowDangerScale::None);
  const engine::Ref<game::NavigationArrowController> following(far);
  engine::Destroy(far.ObjectiveTransform->GetGameObject());
  world.RunFrames(2);
  EXPECT_FALSE(following);
  EXPECT_EQ(Panel().Arrows().size(), before - 1);
}

TEST_F(HudWidgetsShippedTest, AHighDangerArrowPulsesItsIcon) {
  game::NavigationArrowController& arrow = ArrowToward(soldier->GetTransform().Position() + glm::vec3(40, 0, 0),
                                                       game::ArrowDangerScale::High);
  const engine::Transform& icon = *arrow.GetTransform().Find("Icon");
  float low = 10, high = 0;
  for (int frame = 0; frame < 60; ++frame) {
    world.RunFrames(1);
    low = std::min(low, icon.LocalScale().x);
    high = std::max(high, icon.LocalScale().x);
  }
  EXPECT_NEAR(low, 0.88f, 0.01f);
  EXPECT_NEAR(high, 1.32f, 0.01f);
  EXPECT_TRUE(arrow.GetTransform().Find("AlertCircle")->GetGameObject().ActiveSelf());
}

// The mission's objectives get their arrows at the start, the secondary
// ones first, then the main one, then the exit; an objective's arrow shows
// only while that objective is to be done, so the exit's waits for it to open.
TEST_F(HudWidgetsShippedTest, TheMissionsObjectivesHaveArrowsWhileTheyAreToBeDone) {
  const game::MissionController& mission = *game::LevelManager::Instance()->CurrentLevel()->CurrentMission();
  std::vector<const game::ObjectiveController*> expected;
  for (const auto& secondary : mission.SecondaryObjectives()) expected.push_back(secondary.Get());
  expected.push_back(mission.MainObjective());
  expected.push_back(mission.ExitObjective());
  std::vector<const game::ObjectiveController*> shown;
  for (const auto& arrow : Panel().Arrows()) {
    if (arrow && arrow->Objective) shown.push_back(arrow->Objective.Get());
  }
  EXPECT_EQ(shown, expected);

  for (const auto& arrow : Panel().Arrows()) {
    if (!arrow || !arrow->Objective) continue;
    EXPECT_EQ(arrow->GetGameObject().ActiveSelf(), arrow->Objective->IsActive()) << arrow->Objective->GetGameObject().Name();
  }
  game::ObjectiveController& exit = *mission.ExitObjective();
  ASSERT_FALSE(exit.IsActive()) << "the exit opens once the main objective is done";
  exit.ActivateObjective(true);
  world.RunFrames(1);
  const auto exitArrow = std::find_if(Panel().Arrows().begin(), Panel().Arrows().end(),
                                      [&exit](const auto& arrow) { return arrow && arrow->Objective.Get() == &exit; });
  ASSERT_NE(exitArrow, Panel().Arrows().end());
  EXPECT_TRUE((*exitArrow)->GetGameObject().ActiveSelf());
}

}  // namespace
