/*
 * Builds scenes from a loaded data folder into the fixture's World and checks the objects that
 * result. The store is loaded while the test object is being constructed, after the base class has
 * made the folder. Probe components write to a shared log, from which the order of Awake and Start
 * is read.
 */
#include <gtest/gtest.h>

#include "DataFolderFixture.h"
#include "TestTypes.h"

using namespace engine;
using datatest::Mover;
using datatest::Probe;

namespace {

class SceneBuildTest : public DataFolderFixture {
 protected:
  ResourceStore& store = Load();

  // The log outlives a single test, so entries from an earlier one have to go first.
  void SetUp() override { Probe::Log().clear(); }
};

TEST_F(SceneBuildTest, EveryAwakeRunsBeforeAnyStart) {
  store.BuildScene("Arena");
  EXPECT_EQ(Probe::Log(), (std::vector<std::string>{"player.Awake", "camera.Awake", "boss.Awake"}));
  world.Frame();
  EXPECT_EQ(Probe::Log(), (std::vector<std::string>{"player.Awake", "camera.Awake", "boss.Awake", "player.Start",
                                                    "camera.Start", "boss.Start"}));
  // The player wakes before the camera, so it could not see this label if fields were filled in
  // object by object between the Awake calls.
  EXPECT_EQ(world.Find("Player")->GetComponent<Probe>()->peerLabelAtAwake, "camera")
      << "every field is read before the first Awake";
}

TEST_F(SceneBuildTest, InstancesAreCopiesOfTheLivePrototype) {
  // Changes the prototype in memory and not its file, so a boss with speed 9 must have been copied
  // from the prototype.
  store.Template("Scorpion")->GetComponent<Mover>()->speed = 9;
  store.BuildScene("Arena");
  GameObject& boss = *world.Find("Boss");
  Mover& mover = *boss.GetComponent<Mover>();
  EXPECT_FALSE(boss.IsPrototype());
  EXPECT_EQ(mover.speed, 9) << "a change the game made to the prototype";
  EXPECT_EQ(mover.label, "boss") << "overridden";
  EXPECT_EQ(mover.target.Get(), world.Find("Player")) << "a path not in the instance is a scene path";
  EXPECT_EQ(mover.body.Get(), boss.GetTransform().Find("Visual/Tail")->GetGameObject().GetComponent<datatest::Body>());
  EXPECT_EQ(boss.GetComponent<Probe>()->peer.Get(), world.Find("Camera")->GetComponent<Probe>());
  EXPECT_EQ(world.Find("Player")->Layer(), Layers::NameToLayer("Player"));
  EXPECT_EQ(world.Find("Camera")->GetTransform().Position(), glm::vec3(0, 10, -8));
}

TEST_F(SceneBuildTest, EachBuildMakesNewObjects) {
  store.BuildScene("Arena");
  GameObject* first = world.Find("Boss");
  store.BuildScene("Arena");
  // Arena has three root objects, and a second build adds to the first: 3 + 3 = 6.
  EXPECT_EQ(world.RootObjects().size(), 6u);
  EXPECT_NE(world.FindObjectsWithTag("Enemy").at(1), first);
  EXPECT_EQ(store.SceneNames(), (std::vector<std::string>{"Arena", "Empty"}));
}

TEST_F(SceneBuildTest, UnknownSceneIsAnErrorAndBuildsNothing) {
  try {
    store.BuildScene("Moon");
    FAIL() << "built a scene that does not exist";
  } catch (const DataError& error) {
    EXPECT_STREQ(error.what(),
                 "scenes.json: /scenes: expected the name of a scene (there is no scene \"Moon\"; there are: Arena, "
                 "Empty)");
  }
  // Loaded prototypes are not counted here, so zero means that no scene object was made.
  EXPECT_EQ(world.ObjectCount(), 0u);
}

}  // namespace
