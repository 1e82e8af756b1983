/*
 * Loads the basic fixture folder and checks the prototypes and assets that come out of it: field
 * values, references between files, copies made from prototypes, and nested instances with
 * overrides. The fixture class holds direct references to the Scorpion prototype and its Mover,
 * which the tests compare with copies or change in place. Those references belong to the current
 * load and end with it. The expected numbers are those in the fixture's files, so the two have to
 * change together.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "DataFolderFixture.h"
#include "TestTypes.h"

using namespace engine;
using datatest::Body;
using datatest::Mover;
using datatest::Probe;
using datatest::WaveTable;

namespace {

// The quaternions q and -q are the same rotation, hence the absolute value. For unit quaternions
// the dot product is the cosine of half the angle between them, so the limit of 0.99999 allows
// about half a degree.
bool Near(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 1 - 1e-5f; }

class TemplateLoadTest : public DataFolderFixture {
 protected:
  // Members are initialised in the order they are declared, and the two below read from this one,
  // so it has to stay first.
  ResourceStore& store = Load();
  GameObject& scorpion = *store.Template("Scorpion");
  Mover& mover = *scorpion.GetComponent<Mover>();
};

TEST_F(TemplateLoadTest, FieldsOfEveryKindTakeTheirValues) {
  EXPECT_TRUE(scorpion.IsPrototype());
  EXPECT_EQ(scorpion.Tag(), "Enemy");
  EXPECT_EQ(scorpion.Layer(), Layers::NameToLayer("Enemy"));
  EXPECT_EQ(scorpion.GetTransform().LocalPosition(), glm::vec3(0, 0.5f, 0));
  EXPECT_TRUE(Near(scorpion.GetTransform().LocalRotation(), Transform::FromEuler({0, 90, 0})));
  EXPECT_EQ(scorpion.GetTransform().LocalScale(), glm::vec3(2));
  EXPECT_EQ(scorpion.GetComponent<Body>()->radius, 0.75f);

  EXPECT_TRUE(mover.armed);
  EXPECT_EQ(mover.count, 3);
  EXPECT_EQ(mover.speed, 4);
  EXPECT_EQ(mover.label, "scorpion");
  EXPECT_EQ(mover.gait, datatest::Gait::Run);
  EXPECT_EQ(mover.aim, glm::vec2(1, 2));
  EXPECT_EQ(mover.offset, glm::vec3(1, 2, 3));
  EXPECT_EQ(mover.color, glm::vec4(1, 0.5f, 0, 1));
  EXPECT_TRUE(Near(mover.tilt, Transform::FromEuler({0, 0, 90})));
  EXPECT_EQ(mover.flags, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(mover.stage.health, 30);
  EXPECT_EQ(mover.stage.counts, (std::vector<int32_t>{1, 2}));
  ASSERT_EQ(mover.stages.size(), 2u);
  EXPECT_EQ(mover.stages[0].health, 10);
  // The first stage in the file gives no counts, and a list left out stays empty.
  EXPECT_TRUE(mover.stages[0].counts.empty());
  EXPECT_EQ(mover.stages[1].counts, (std::vector<int32_t>{4}));

  // Find reaches the tail although it is switched off, as the next check shows.
  GameObject& tail = scorpion.GetTransform().Find("Visual/Tail")->GetGameObject();
  EXPECT_FALSE(tail.ActiveSelf());
  EXPECT_EQ(mover.body.Get(), tail.GetComponent<Body>()) << "a path picks the field's component on that object";
  EXPECT_EQ(mover.target.Get(), &scorpion) << "\".\" is the template's root";
}

TEST_F(TemplateLoadTest, TemplatesAndAssetsNameEachOtherInAnyOrder) {
  GameObject& egg = *store.Template("Egg");
  EXPECT_EQ(mover.spawn.Get(), &egg);
  EXPECT_EQ(mover.spawn.Name(), "Egg");
  // Scorpion spawns Egg and Egg spawns Scorpion, so neither order of reading the files could
  // resolve both at once; references need the prototypes of both to exist.
  EXPECT_EQ(egg.GetComponent<Mover>()->spawn.Get(), &scorpion);
  EXPECT_EQ(mover.spawnBody.Get(), scorpion.GetComponent<Body>()) << "a template may name itself";

  std::shared_ptr<WaveTable> waves = store.Asset<WaveTable>("Waves");
  ASSERT_TRUE(waves);
  EXPECT_EQ(mover.waves.Get(), waves.get());
  EXPECT_EQ(waves->AssetName(), "Waves");
  EXPECT_EQ(waves->counts, (std::vector<int32_t>{10, 20, 40}));
  EXPECT_EQ(waves->enemy.Get(), scorpion.GetComponent<Body>());
  EXPECT_EQ(waves->next.Get(), waves.get());
  // The asset notes the store's folder while it is being loaded, so the store must already report
  // the new folder at that point.
  EXPECT_EQ(waves->loadedFrom, folder.string()) << "an asset reads its own files from the folder being loaded";
  EXPECT_EQ(store.Asset<datatest::Note>("Waves"), nullptr) << "an asset asked for as another type";
  EXPECT_EQ(store.Asset<WaveTable>("Nowhere"), nullptr);
}

TEST_F(TemplateLoadTest, FieldsTheFileLeavesOutKeepTheirDefaults) {
  Mover& eggMover = *store.Template("Egg")->GetComponent<Mover>();
  EXPECT_EQ(eggMover.speed, 1);
  EXPECT_EQ(eggMover.gait, datatest::Gait::Walk);
  EXPECT_FALSE(eggMover.waves) << "null names no asset";
  EXPECT_EQ(store.Template("Egg")->Tag(), "Untagged");
  EXPECT_EQ(store.Template("Egg")->Layer(), 0);
  EXPECT_FALSE(store.Template("Egg")->GetComponent<Body>()->Enabled()) << "listed switched off";
  EXPECT_TRUE(mover.Enabled());
}

TEST_F(TemplateLoadTest, EachCopyRefersIntoItself) {
  GameObject& first = Instantiate(scorpion);
  GameObject& second = Instantiate(scorpion);
  // Body and target point inside the template, so a copy must point to its own parts. The spawn
  // field names another template and keeps pointing to that shared prototype.
  for (GameObject* copy : {&first, &second}) {
    Mover& copied = *copy->GetComponent<Mover>();
    EXPECT_FALSE(copy->IsPrototype());
    EXPECT_EQ(copied.body.Get(), copy->GetTransform().Find("Visual/Tail")->GetGameObject().GetComponent<Body>());
    EXPECT_EQ(copied.target.Get(), copy);
    EXPECT_EQ(copied.spawn.Get(), store.Template("Egg")) << "a template field stays on the prototype";
  }
  EXPECT_NE(first.GetComponent<Mover>()->body.Get(), second.GetComponent<Mover>()->body.Get());
}

TEST_F(TemplateLoadTest, PrototypeChangesReachLaterCopies) {
  GameObject& before = Instantiate(scorpion);
  mover.speed = 9;
  // Instantiating a component copies the whole object it sits on and returns the matching
  // component of the copy, which is why the copy's Mover can be read below.
  GameObject& after = Instantiate(*mover.spawnBody).GetGameObject();
  EXPECT_EQ(before.GetComponent<Mover>()->speed, 4);
  EXPECT_EQ(after.GetComponent<Mover>()->speed, 9);
}

TEST_F(TemplateLoadTest, InstanceOverridesAndAdditions) {
  GameObject& nest = *store.Template("Nest");
  GameObject& guard = nest.GetTransform().Find("Guard")->GetGameObject();
  Mover& guardMover = *guard.GetComponent<Mover>();
  EXPECT_TRUE(guard.IsPrototype());
  EXPECT_EQ(guard.GetTransform().LocalPosition(), glm::vec3(5, 0, 0)) << "the instance's transform";
  EXPECT_EQ(guard.GetTransform().LocalScale(), glm::vec3(2)) << "what the instance leaves out comes from the template";
  EXPECT_EQ(guard.Tag(), "Enemy");
  EXPECT_EQ(guardMover.speed, 6) << "overridden";
  EXPECT_EQ(guardMover.count, 3) << "not overridden";

  // Paths are checked from three starting points: an override on the instance, a child added to
  // the instance, and the outer template's own root. They all have to end at this instance's parts
  // and not at those of the Scorpion prototype.
  Transform& visual = *guard.GetTransform().Find("Visual");
  GameObject& tail = visual.Find("Tail")->GetGameObject();
  EXPECT_EQ(guardMover.target.Get(), &visual.GetGameObject()) << "an override's path starts inside the instance";
  EXPECT_EQ(guardMover.body.Get(), tail.GetComponent<Body>()) << "the template's own path, in the instance";
  EXPECT_EQ(tail.GetComponent<Body>()->radius, 0.3f);
  EXPECT_EQ(tail.GetTransform().LocalPosition(), glm::vec3(0, 0, -1));

  ASSERT_TRUE(guard.GetComponent<Probe>()) << "an added component";
  EXPECT_EQ(guard.GetComponent<Probe>()->label, "guard");
  Mover& crown = *guard.GetTransform().Find("Crown")->GetGameObject().GetComponent<Mover>();
  EXPECT_EQ(crown.target.Get(), &tail) << "an added child's path starts inside the instance";
  EXPECT_EQ(crown.body.Get(), guard.GetComponent<Body>());
  EXPECT_EQ(nest.GetComponent<Mover>()->target.Get(), &tail) << "the outer template's path";

  // The guard's tail has radius 0.3 by override, while the prototype it was copied from still has
  // 0.1.
  EXPECT_EQ(scorpion.GetTransform().Find("Visual/Tail")->GetGameObject().GetComponent<Body>()->radius, 0.1f)
      << "overrides change the instance, never the template";
  EXPECT_EQ(mover.speed, 4);
}

TEST_F(TemplateLoadTest, LoadingAgainReplacesEverything) {
  // A Ref turns false once its object is destroyed, whereas the fixture's plain references dangle
  // after the second load. From there on the test reads through the store.
  Ref<GameObject> old(&scorpion);
  // Keeps a Body, because the Waves asset names Scorpion as its enemy and needs one on the root.
  // Nest and Arena are replaced as well, since they override a Mover that this version no longer
  // has.
  WriteFile("templates/Scorpion.json", R"({"name": "Scorpion", "components": [{"type": "Body", "radius": 2}]})");
  WriteFile("templates/units/Egg.json", R"({"name": "Egg"})");
  WriteFile("templates/Nest.json", R"({"name": "Nest"})");
  WriteFile("scenes/Arena.json", R"({"objects": []})");
  WriteFile("physics.json", R"({"layers": ["Default", "Sky"]})");
  store.Load(folder);
  EXPECT_FALSE(old) << "the old prototype is gone";
  EXPECT_EQ(store.Template("Scorpion")->GetComponent<Body>()->radius, 2);
  // Layer numbers follow the order of the list, so Default is 0 and Sky is 1. A name not listed
  // gives -1.
  EXPECT_EQ(Layers::NameToLayer("Sky"), 1);
  EXPECT_EQ(Layers::NameToLayer("Enemy"), -1);
}

}  // namespace
