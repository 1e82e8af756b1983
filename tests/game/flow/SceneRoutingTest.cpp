#include <gtest/gtest.h>

#include <filesystem>

#include "BattleSceneFixture.h"
#include "engine/data/ResourceStore.h"
#include "engine/services/SceneManager.h"
#include "game/GameModule.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/flow/MetaManager.h"

namespace {

using engine::SceneManager;
using game::PlayerPrefsManager;

// Found from the path of this source file as it was compiled, so the source tree must be there
// when the tests run.
const std::filesystem::path kRoutingData = std::filesystem::path(__FILE__).parent_path() / "fixtures" / "routing";

// The three scenes, each holding only what decides where the game goes next.
class SceneRoutingTest : public BattleSceneFixture {
 protected:
  SceneRoutingTest() {
    game::RegisterGameTypes();
    engine::ResourceStore::Current().Load(kRoutingData);
  }

  // Builds `scene` as the start-up does and runs the frame that follows it.
  const std::string& StartAt(const char* scene) {
    SceneManager::LoadSceneNow(scene);
    world.RunFrames(2);
    return SceneManager::ActiveSceneName();
  }
};

TEST_F(SceneRoutingTest, MainMenuSendsStraightToBattleUntilTheTutorialIsDoneOrTheLevelIsBroken) {
  struct Case {
    const char* name;
    int32_t isTutorial;
    int32_t level;
    const char* expected;
  };
  const Case cases[] = {
      {"fresh save", 0, 1, "GameScene"},
      {"tutorial done", 1, 1, "MainMenuScene"},
      {"tutorial done, level 0", 1, 0, "GameScene"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the save is fresh in each case; the world is the same one throughout the loop.
    engine::SettingsStore::OpenInMemory();
    PlayerPrefsManager::SetIsTutorial(c.isTutorial);
    PlayerPrefsManager::SetCurrentLevel(c.level);
    EXPECT_EQ(StartAt("MainMenuScene"), c.expected);
  }
}

TEST_F(SceneRoutingTest, BattleOpenedWithoutTheMainMenuGoesToTheConsentScene) {
  EXPECT_EQ(StartAt("GameScene"), "Varnok Games DataPrivacy Scene");
  // The battle was active for one frame before it was left, and that is enough for one report.
  EXPECT_EQ(EventCount("gameplay_started"), 1) << "the battle's start is still reported in its one frame";
}

TEST_F(SceneRoutingTest, ReturningToTheMainMenuKeepsTheFirstMetaManager) {
  PlayerPrefsManager::SetIsTutorial(1);
  StartAt("MainMenuScene");
  // Kept as an address, to be compared after the return: an equal count of managers would not show
  // which of the two had stayed.
  const game::MetaManager* first = game::MetaManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(StartAt("GameScene"), "GameScene") << "with the main menu passed, the battle stays";

  // Unlike LoadSceneNow, this waits for the end of a frame. The first frame below makes the change
  // and the second is the new menu's own.
  SceneManager::LoadScene("MainMenuScene");
  world.RunFrames(2);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenuScene");
  EXPECT_EQ(game::MetaManager::Instance(), first);
  EXPECT_EQ(EventCount("main_menu_loaded"), 2) << "the duplicate reports the menu before it goes";
  int managers = 0;
  // Each comparison adds 0 or 1. The menu scene brings a second manager, which must be gone by
  // now.
  for (const engine::GameObject* object : world.RootObjects()) managers += object->Name() == "MetaManager";
  EXPECT_EQ(managers, 1);
}

}  // namespace
