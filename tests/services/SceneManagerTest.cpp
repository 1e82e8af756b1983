/*
 * Checks when a scene change takes effect, in which order its callbacks run and what happens when
 * the request is refused. Probe components in the fixture scenes and a listener on SceneLoaded
 * write into one shared log, so a single comparison shows the order of Awake, the announcement and
 * Start. Scene changes requested with LoadScene are carried out by World::Frame, which the tests
 * call by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/data/ResourceStore.h"
#include "engine/services/SceneManager.h"

using namespace engine;

namespace {

// The log lives as long as the process, so SetUp empties it before each test.
std::vector<std::string>& CallLog() {
  static std::vector<std::string> log;
  return log;
}

// Notes when each scene object wakes and starts.
class SceneProbe final : public Component {
  ENGINE_COMPONENT(SceneProbe)
 public:
  void Awake() override { CallLog().push_back("Awake " + GetGameObject().Name()); }
  void Start() override { CallLog().push_back("Start " + GetGameObject().Name()); }
};

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The probe type is registered before the scenes are loaded, so that it is known when they
    // name it.
    TypeRegistry::Instance().RegisterComponent<SceneProbe>();
    ResourceStore::Current().Load(std::filesystem::path(__FILE__).parent_path() / "fixtures" / "scenes");
    CallLog().clear();
    SceneManager::SceneLoaded().AddListener([](const std::string& name) { CallLog().push_back("loaded " + name); });
  }
  // GoogleTest makes a new fixture for each test, so each one gets a fresh world, built before
  // SetUp runs.
  World world;
};

TEST_F(SceneManagerTest, LoadHappensAtTheEndOfTheFrameAndIsAnnouncedBeforeAnyStart) {
  EXPECT_EQ(SceneManager::ActiveSceneName(), "");
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), -1);
  ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
  auto& keeper = world.CreateObject("MetaManager");
  DontDestroyOnLoad(keeper);
  world.Frame();
  EXPECT_EQ(CallLog(), (std::vector<std::string>{"Awake MenuRoot", "loaded Menu", "Start MenuRoot"}));

  CallLog().clear();
  ASSERT_TRUE(SceneManager::LoadScene("Battle"));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu") << "nothing changes before the frame ends";
  EXPECT_NE(world.Find("MenuRoot"), nullptr);
  // The swap comes at the end of this frame, so BattleRoot exists afterwards. The log is compared
  // only after one more frame, which gives Start its turn.
  world.Frame();
  EXPECT_EQ(world.Find("MenuRoot"), nullptr);
  EXPECT_NE(world.Find("BattleRoot"), nullptr);
  EXPECT_NE(world.Find("Sky"), nullptr);
  EXPECT_NE(world.Find("MetaManager"), nullptr) << "kept across loads";
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Battle");
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
  world.Frame();
  EXPECT_EQ(CallLog(), (std::vector<std::string>{"Awake BattleRoot", "loaded Battle", "Start BattleRoot"}));
}

TEST_F(SceneManagerTest, LoadByListPositionFollowsScenesJson) {
  EXPECT_EQ(SceneManager::SceneCount(), 2);
  ASSERT_TRUE(SceneManager::LoadScene(1));
  world.Frame();
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Battle");
  ASSERT_TRUE(SceneManager::LoadScene(0));
  world.Frame();
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
}

TEST_F(SceneManagerTest, UnknownSceneIsReportedAndTheCurrentSceneStays) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
  // Covers an unknown name, the index just past a list of two, a negative index and a name that
  // differs only in case.
  const std::pair<std::function<bool()>, const char*> requests[] = {
      {[] { return SceneManager::LoadScene("GameScene"); }, "no scene 'GameScene'"},
      {[] { return SceneManager::LoadScene(2); }, "cannot load scene 2: the scene list has 2"},
      {[] { return SceneManager::LoadScene(-1); }, "cannot load scene -1"},
      {[] { return SceneManager::LoadSceneNow("menu"); }, "no scene 'menu'"},
  };
  for (const auto& [request, expected] : requests) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(request());
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find(expected), std::string::npos) << message;
    EXPECT_NE(message.find("the scenes are Menu, Battle"), std::string::npos) << "says what would work: " << message;
    // Running a frame after the refusal shows that no load was left pending.
    world.Frame();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
    EXPECT_NE(world.Find("MenuRoot"), nullptr);
  }
}

}  // namespace
