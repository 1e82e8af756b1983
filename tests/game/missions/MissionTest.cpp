/*
 * Checks how the saved level and mission numbers choose what is played, and how finished
 * objectives move a battle on. StartBattle writes the save and loads the scene, CompleteObjective
 * plays the part of the soldier's deed, and the mission's messages collect in `messages` with
 * their game time. Messages come after a delay, so tests step the clock to just before and just
 * after the moment they expect. LevelManager::LastResult is read without an instance and carries
 * the count of exits across reloads.
 */
#include <gtest/gtest.h>

#include "LevelFixture.h"

namespace {

using game::MissionMessage;
using game::ObjectiveType;
using game::PlayerPrefsManager;

class MissionTest : public LevelFixture {};

TEST_F(MissionTest, LevelTemplateIsTheSavedLevelModuloTheTemplates) {
  struct Case {
    int32_t level;
    const char* map;
  };
  // With four templates, level 1 takes index 1 (LevelB), 4 wraps to 0 (LevelA), 6 gives 2 (LevelC)
  // and 7 gives 3 (LevelD).
  for (const Case c : {Case{1, "LevelB"}, Case{4, "LevelA"}, Case{6, "LevelC"}, Case{7, "LevelD"}}) {
    SCOPED_TRACE(c.level);
    StartBattle(c.level, 0);
    EXPECT_EQ(Levels().CurrentLevelName(), c.map);
    EXPECT_EQ(Levels().GetTransform().Children().size(), 1u) << "what the scene put there has gone";
  }
  EXPECT_EQ(game::LevelManager::LevelTemplateIndex(6, 4), 2u);
}

TEST_F(MissionTest, OnlyTheSavedMissionModuloTheMissionsIsShown) {
  // With three missions, a saved 3 wraps to 0 and 7 to 1; 0 and 2 stay as they are.
  for (const int32_t saved : {0, 2, 3, 7}) {
    SCOPED_TRACE(saved);
    StartBattle(4, saved);
    const game::LevelController& level = *Levels().CurrentLevel();
    EXPECT_EQ(level.CurrentMissionIndex(), saved % 3);
    for (size_t m = 0; m < level.Missions().size(); ++m) {
      EXPECT_EQ(level.Missions()[m]->GetGameObject().ActiveSelf(), static_cast<int32_t>(m) == saved % 3);
    }
  }
}

// The guided first battle keeps its map's mission out of play: no nest
// bites before the stick has been shown.
TEST_F(MissionTest, TheFirstBattleHasNoMission) {
  StartBattle(1, 0, true);
  const game::LevelController& level = *Levels().CurrentLevel();
  // Asks about the whole chain of parents, so a mission also counts as out of play when something
  // above it is switched off.
  for (const auto& mission : level.Missions()) EXPECT_FALSE(mission->GetGameObject().ActiveInHierarchy());
  StartBattle(1, 0);
  EXPECT_TRUE(Levels().CurrentLevel()->CurrentMission()->GetGameObject().ActiveInHierarchy());
}

// Three missions, CurrentMission 2: the exit saves 3 and keeps the level;
// the next battle plays mission 0 (3 mod 3) and its exit moves the level on.
TEST_F(MissionTest, ExitMovesTheMissionOnAndTheLevelAfterNPlusOneExits) {
  struct Step {
    int32_t missionBefore;
    int32_t playedIndex;
    int32_t missionAfter;
    int32_t levelAfter;
  };
  // The save is set only here. Each later step plays from what the exit before it saved, which the
  // assertion on missionBefore checks.
  StartBattle(5, 2);
  for (const Step step : {Step{2, 2, 3, 5}, Step{3, 0, 0, 6}, Step{0, 0, 1, 6}}) {
    SCOPED_TRACE(step.missionBefore);
    ASSERT_EQ(PlayerPrefsManager::CurrentMission(), step.missionBefore);
    EXPECT_EQ(Levels().CurrentLevel()->CurrentMissionIndex(), step.playedIndex);
    Levels().CompleteCurrentLevel();
    EXPECT_EQ(PlayerPrefsManager::CurrentMission(), step.missionAfter);
    EXPECT_EQ(PlayerPrefsManager::CurrentLevel(), step.levelAfter);
    // The reload replaces the level, so the loop fetches it anew through Levels() and keeps no
    // reference from one step to the next.
    world.Frame();  // the reload
  }
  EXPECT_EQ(game::LevelManager::LastResult().exits, 3u);
}

TEST_F(MissionTest, MainObjectiveOpensTheExitAtOnceAndAnnouncesItLater) {
  StartBattle(1, 0);
  game::ObjectiveController& exit = Objective("Exit");
  EXPECT_FALSE(exit.IsActive()) << "the exit starts closed";
  const double done = engine::Time::GameTime();
  Objective("Main").CompleteObjective();
  EXPECT_TRUE(exit.IsActive());
  // 0.55 s is 33 frames and the message is due at 0.6 s, frame 36; the 0.1 s that follow bring the
  // clock to frame 39.
  RunSeconds(0.55);
  EXPECT_TRUE(messages.empty());
  RunSeconds(0.1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].message, MissionMessage::MissionCompleted);
  // A message can only come on a frame, so it may be up to one frame away from the exact 0.6 s.
  EXPECT_NEAR(messages[0].at - done, 0.6, 1.0 / 60 + 1e-6);
  EXPECT_FLOAT_EQ(messages[0].duration, 3);
}

// The same words for each nest, 2.2 s after each.
TEST_F(MissionTest, EachNestAnnouncesNestsDestroyedOneOfTwo) {
  StartBattle(1, 0);
  Objective("NestA").CompleteObjective();
  // NestA's message is due at 2.2 s and NestB's at 3.2 s. The clock is read at 2.15 s (none), 2.25
  // s (one) and 3.25 s (two), so neither nest delays or replaces the other's message.
  RunSeconds(1);
  Objective("NestB").CompleteObjective();
  RunSeconds(1.15);
  EXPECT_TRUE(messages.empty());
  RunSeconds(0.1);
  ASSERT_EQ(messages.size(), 1u);
  RunSeconds(1);
  ASSERT_EQ(messages.size(), 2u);
  for (const Shown& shown : messages) EXPECT_EQ(shown.message, MissionMessage::NestsDestroyed);
  EXPECT_NEAR(messages[1].at - messages[0].at, 1.0, 1.0 / 60 + 1e-6);
}

TEST_F(MissionTest, CountsSideObjectivesOfAType) {
  StartBattle(1, 0);
  // x holds the number completed and y the number there are.
  EXPECT_EQ(Mission().GetSecondaryObjectiveCompletedVersusAvailable(ObjectiveType::Cave), glm::vec2(0, 2));
  Objective("NestB").CompleteObjective();
  Objective("Sample").CompleteObjective();
  EXPECT_EQ(Mission().GetSecondaryObjectiveCompletedVersusAvailable(ObjectiveType::Cave), glm::vec2(1, 2));
  EXPECT_EQ(Mission().GetSecondaryObjectiveCompletedVersusAvailable(ObjectiveType::Sample), glm::vec2(1, 1));
  // Nests already destroyed are listed too: NestB is done and still counts among the two.
  const std::vector<game::ObjectiveController*> nests = Mission().GetSecondaryObjectivesOfType(ObjectiveType::Cave);
  ASSERT_EQ(nests.size(), 2u);
  EXPECT_EQ(nests[0], &Objective("NestA")) << "in list order";
  EXPECT_EQ(Mission().ObjectivesDone(), 2);
  // The main objective, two nests and the sample make four; the exit is not counted.
  EXPECT_EQ(Mission().ObjectivesCount(), 4);
}

// An objective outside the mission's lists (a hidden mission's) completes
// without a message; one completed twice calls its callbacks twice.
TEST_F(MissionTest, CallbacksRunPerCompletionAndOnlyForTheShownMission) {
  StartBattle(1, 0);
  const game::LevelController& level = *Levels().CurrentLevel();
  // Mission 0 is the one shown, so this nest belongs to a mission that is not being played.
  game::ObjectiveController* hiddenNest =
      level.Missions()[1]->GetTransform().Find("NestA")->GetGameObject().GetComponent<game::ObjectiveController>();
  hiddenNest->CompleteObjective();
  // Longer than the 2.2 s a nest's message takes, so an empty list means that none is on its way.
  RunSeconds(3);
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(hiddenNest->IsActive());
  Objective("NestA").CompleteObjective();
  Objective("NestA").CompleteObjective();
  RunSeconds(3);
  EXPECT_EQ(messages.size(), 2u);
}

}  // namespace
