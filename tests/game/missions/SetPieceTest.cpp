/*
 * Drives the scripted pieces of a mission: the satellite with its three terminals, the exit with
 * its ship, the blinking light and the trigger volumes that start them. Tests either call a
 * controller directly or use Enter, which hands a trigger volume a tagged body and lets it call
 * its controller. Results are read from which child objects are shown, which animator triggers are
 * set and whether the objective is still active. A battle of level 1 is running beneath each test,
 * as the exit acts on its LevelManager.
 */
#include <gtest/gtest.h>

#include <string>

#include "LevelFixture.h"
#include "engine/data/DataError.h"
#include "engine/media/Animator.h"
#include "engine/media/MeshRenderer.h"
#include "engine/physics/SphereCollider.h"
#include "game/missions/BlinkingController.h"
#include "game/missions/ExitController.h"
#include "game/missions/SateliteProtectionController.h"
#include "game/missions/TriggerController.h"

namespace {

using game::SateliteProtectionController;

class SetPieceTest : public LevelFixture {
 protected:
  SetPieceTest() { StartBattle(1, 0); }

  // Something of `tag` walks into the trigger volume at `path`.
  void Enter(engine::Transform& root, const char* path, const char* tag = "Player") {
    // The walker is never moved to the volume: the trigger's handler is called by hand, so only
    // its tag matters, not physics or position. Each call leaves one more walker in the scene.
    engine::GameObject& walker = world.CreateObject(std::string("Walker") + tag);
    walker.SetTag(tag);
    engine::Collider& body = walker.AddComponent<engine::SphereCollider>();
    root.Find(path)->GetGameObject().GetComponent<game::TriggerController>()->OnTriggerEnter(body);
  }
  // Looks at the object's own switch only, so a child can count as shown while its parent is
  // hidden.
  bool Shown(engine::Transform& root, const char* path) { return root.Find(path)->GetGameObject().ActiveSelf(); }

  SateliteProtectionController& MakeSatellite() {
    engine::GameObject& made = engine::Instantiate(*store.Template("TestSatellite"));
    // A frame passes before the satellite is handed over, so tests meet it as it stands after its
    // first frame.
    world.Frame();
    return *made.GetComponent<SateliteProtectionController>();
  }
};

TEST_F(SetPieceTest, SatelliteIsSetUpWithBothSideTerminalsLit) {
  SateliteProtectionController& satellite = MakeSatellite();
  engine::Transform& root = satellite.GetTransform();
  // The groups and the main terminal start hidden because the side terminals reveal them.
  for (const char* hidden : {"Vfx", "GroupLeft", "GroupRight", "MainTerminal"}) EXPECT_FALSE(Shown(root, hidden)) << hidden;
  EXPECT_TRUE(Shown(root, "LeftBeacon"));
  EXPECT_TRUE(Shown(root, "RightBeacon"));
  EXPECT_EQ(satellite.Stage(), 0);
}

// Either order; each side terminal once; the second enables the main one,
// which completes the objective.
TEST_F(SetPieceTest, SatelliteStagesFollowTheTerminalsInEitherOrder) {
  struct Order {
    bool leftFirst;
  };
  for (const Order order : {Order{true}, Order{false}}) {
    SCOPED_TRACE(order.leftFirst ? "left first" : "right first");
    SateliteProtectionController& satellite = MakeSatellite();
    engine::Transform& root = satellite.GetTransform();
    engine::Animator& dish = *root.Find("Dish")->GetGameObject().GetComponent<engine::Animator>();
    // Pointers to the two methods let one body of checks serve both orders; the names of the
    // children are built from the side in the same way.
    const auto first = order.leftFirst ? &SateliteProtectionController::TriggerLeftTerminal
                                       : &SateliteProtectionController::TriggerRightTerminal;
    const auto second = order.leftFirst ? &SateliteProtectionController::TriggerRightTerminal
                                        : &SateliteProtectionController::TriggerLeftTerminal;
    const char* firstSide = order.leftFirst ? "Left" : "Right";
    (satellite.*first)();
    (satellite.*first)();
    EXPECT_EQ(satellite.Stage(), 1) << "the same terminal twice moves the satellite once";
    // No frame runs between the calls and these checks, so what they see are immediate effects of
    // the terminal.
    EXPECT_TRUE(dish.IsTriggerSet("stage_1"));
    EXPECT_TRUE(Shown(root, order.leftFirst ? "GroupLeft" : "GroupRight"));
    EXPECT_FALSE(Shown(root, (std::string(firstSide) + "Red").c_str()));
    EXPECT_TRUE(Shown(root, (std::string(firstSide) + "Green").c_str()));
    EXPECT_FALSE(Shown(root, (std::string(firstSide) + "Beacon").c_str()));
    EXPECT_FALSE(Shown(root, "MainTerminal"));
    (satellite.*second)();
    EXPECT_EQ(satellite.Stage(), 2);
    EXPECT_TRUE(dish.IsTriggerSet("stage_2"));
    EXPECT_TRUE(Shown(root, "MainTerminal"));
    // The main terminal appears with its red light on; it turns green only when someone enters it
    // below.
    EXPECT_TRUE(Shown(root, "CylinderRed"));
    EXPECT_FALSE(Shown(root, "CylinderGreen"));
    game::ObjectiveController& objective = *satellite.GetComponent<game::ObjectiveController>();
    // Both side terminals together do not complete the objective; it stays active until the main
    // one is entered.
    EXPECT_TRUE(objective.IsActive());
    Enter(root, "MainTerminal");
    EXPECT_FALSE(objective.IsActive());
    EXPECT_TRUE(Shown(root, "Vfx"));
    EXPECT_FALSE(Shown(root, "CylinderRed"));
    EXPECT_TRUE(Shown(root, "CylinderGreen"));
  }
}

// While the objective is not active a side terminal still releases its group
// and turns green, once, but the satellite stays where it is.
TEST_F(SetPieceTest, InactiveSatelliteKeepsItsStage) {
  SateliteProtectionController& satellite = MakeSatellite();
  engine::Transform& root = satellite.GetTransform();
  satellite.GetComponent<game::ObjectiveController>()->ActivateObjective(false);
  satellite.TriggerLeftTerminal();
  EXPECT_EQ(satellite.Stage(), 0);
  EXPECT_TRUE(satellite.IsLeftTerminalActivated());
  EXPECT_TRUE(Shown(root, "GroupLeft"));
  EXPECT_TRUE(Shown(root, "LeftGreen"));
  satellite.GetComponent<game::ObjectiveController>()->ActivateObjective(true);
  // The terminal was used up while the objective was inactive. Making the objective active again
  // does not give it a second use, nor is the missed stage made up.
  satellite.TriggerLeftTerminal();
  EXPECT_EQ(satellite.Stage(), 0) << "that terminal has fired";
}

// Closed, the exit neither lands nor boards; open, it boards once and moves
// the level on 2.5 s later.
TEST_F(SetPieceTest, ExitBoardsOnceAndOnlyWhenOpen) {
  engine::Transform& exit = Objective("Exit").GetTransform();
  EXPECT_FALSE(Shown(exit, "Ship"));
  Enter(exit, "Landing");
  Enter(exit, "Boarding");
  EXPECT_FALSE(Shown(exit, "Ship"));
  // Longer than the 2.5 s between boarding and leaving, so a boarding wrongly accepted while
  // closed would have counted by now.
  RunSeconds(3);
  EXPECT_EQ(game::LevelManager::LastResult().exits, 0u);

  // Completing the main objective opens the exit in the same call, so the landing can be tried
  // without running a frame.
  Objective("Main").CompleteObjective();
  Enter(exit, "Landing", "Enemy");
  EXPECT_FALSE(Shown(exit, "Ship")) << "only the soldier lands it";
  Enter(exit, "Landing");
  EXPECT_TRUE(Shown(exit, "Ship"));
  engine::Animator& ship = *exit.Find("Ship")->GetGameObject().GetComponent<engine::Animator>();
  Enter(exit, "Boarding");
  EXPECT_TRUE(ship.IsTriggerSet("LiftOff"));
  // Boarding closes the exit at once, well before the level moves on.
  EXPECT_FALSE(Objective("Exit").IsActive());
  // A second boarding that got through would show as a second exit in the count below.
  Enter(exit, "Boarding");
  RunSeconds(2.4);
  EXPECT_EQ(game::PlayerPrefsManager::CurrentMission(), 0);
  // 2.4 s and then 2.6 s after boarding, either side of the 2.5 s. By now the battle is being
  // replaced, so the checks read only the save and the last result, not `exit` or `ship`.
  RunSeconds(0.2);
  EXPECT_EQ(game::LevelManager::LastResult().exits, 1u) << "boarded once";
  EXPECT_EQ(game::PlayerPrefsManager::CurrentMission(), 1);
}

// Off for 2 s, on until 2.1 s, then off again from a fresh start.
TEST_F(SetPieceTest, BlinkingLightShowsFromTwoToTwoPointOneSeconds) {
  engine::GameObject& light = world.CreateObject("Light");
  engine::MeshRenderer& renderer = light.AddComponent<engine::MeshRenderer>();
  light.AddComponent<game::BlinkingController>();
  std::vector<std::pair<int, int>> onRuns;  // first frame, frames on
  // 270 frames are 4.5 s: on at 2.0 and off at 2.1, then on at 4.1 and off at 4.2. A third flash
  // would come at 6.2 s, so exactly two are expected.
  for (int frame = 1; frame <= 270; ++frame) {
    world.Frame();
    if (!renderer.Enabled()) continue;
    // A run continues if its first frame plus its length is this frame: one from 120 with 6 frames
    // covers 120 to 125 and goes on at 126. Any other frame starts a new run.
    if (onRuns.empty() || onRuns.back().first + onRuns.back().second != frame) onRuns.push_back({frame, 0});
    ++onRuns.back().second;
  }
  ASSERT_EQ(onRuns.size(), 2u);
  // Within a frame of 2.0 s and 2.1 s: the timer adds up frame times.
  EXPECT_NEAR(onRuns[0].first, 120, 1) << "on at 2.0 s";
  EXPECT_NEAR(onRuns[0].second, 6, 1) << "until 2.1 s";
  EXPECT_NEAR(onRuns[1].first - (onRuns[0].first + onRuns[0].second), 120, 1) << "2 s after the reset";
  // The timer starts again from zero, so the second flash adds up the same frame times and lasts
  // exactly as long.
  EXPECT_EQ(onRuns[1].second, onRuns[0].second);
}

TEST_F(SetPieceTest, TriggerNamingAnUnknownOperationIsRefused) {
  engine::GameObject& exit = engine::Instantiate(*store.Template("TestExit"));
  game::TriggerController& trigger =
      *exit.GetTransform().Find("Boarding")->GetGameObject().GetComponent<game::TriggerController>();
  // One letter short of TriggerPlayerBoarding. The name is checked when the trigger is loaded, so
  // a slip in the data fails there and not when the soldier walks in.
  trigger.MyUnityEvent[0].call = "TriggerPlayerBording";
  EXPECT_THROW(trigger.OnLoaded(), std::invalid_argument);
}

}  // namespace
