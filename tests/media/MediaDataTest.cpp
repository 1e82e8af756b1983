/*
 * Loads media assets and templates from JSON in a temporary data folder and checks what the engine
 * makes of them. The fixture writes the minimum a store needs and copies in the shipped materials;
 * a test adds its own files and then calls Load, so every file has to be written before that call.
 * One test carries a whole template through to a running instance, and another checks that broken
 * data is reported with its file, JSON path and expectation.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/data/ResourceStore.h"
#include "engine/media/Animator.h"
#include "engine/media/Light.h"
#include "engine/media/MediaTypes.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/ParticleSystem.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// A small data folder with the shipped materials and whatever a test adds.
class MediaDataTest : public ::testing::Test {
 protected:
  MediaDataTest() {
    RegisterMediaTypes();
    // One empty scene and two layers are the base data; the Enemy layer is there because the
    // scorpion template names it.
    Write("scenes.json", R"({"scenes": ["Empty"]})");
    Write("scenes/Empty.json", R"({"objects": []})");
    Write("physics.json", R"({"layers": ["Default", "Enemy"]})");
    fs::create_directories(folder / "assets");
    fs::copy(fs::path(OUTPOST_DATA_DIR) / "assets/materials", folder / "assets/materials", fs::copy_options::recursive);
  }
  // Layers are reached through static calls and are not part of the world, so they are put back
  // before the next test.
  ~MediaDataTest() override { Layers::Reset(); }

  void Write(const std::string& relative, const std::string& json) {
    fs::create_directories((folder / relative).parent_path());
    WriteFile(folder / relative, json);
  }
  // Bad data surfaces here as a DataError. The returned store is a subsystem of the world and
  // lives no longer than it.
  ResourceStore& Load() {
    ResourceStore& store = world.GetSubsystem<ResourceStore>();
    store.Load(folder.Path());
    return store;
  }

  // Declared before the world, so it is destroyed after it and the files outlast the store that
  // read them.
  TempFolder folder;
  World world;
};

TEST_F(MediaDataTest, EveryShippedMaterialLoads) {
  ResourceStore& store = Load();
  size_t materials = 0;
  // Walks the source folder rather than a fixed list, so a newly shipped material is covered
  // without touching the test. The file name without its extension is the asset name.
  for (const auto& entry : fs::directory_iterator(fs::path(OUTPOST_DATA_DIR) / "assets/materials")) {
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_NE(store.Asset<Material>(entry.path().stem().string()), nullptr);
    ++materials;
  }
  // An empty folder would skip the loop and pass without testing anything.
  EXPECT_GT(materials, 0u);
  auto shield = store.Asset<Material>("Shield");
  ASSERT_NE(shield, nullptr);
  EXPECT_EQ(shield->Shader(), "Shield");
  EXPECT_TRUE(shield->HasColor("rimColor"));
  EXPECT_LT(shield->Color().a, 1.0f) << "the dome is see-through";
}

TEST_F(MediaDataTest, ATemplateOfMediaComponentsLoadsUnderTheirDataNames) {
  // The keys are listed with time 1 before time 0 on purpose, so that Evaluate(0) below returns 1
  // only if loading sorts them.
  Write("assets/curves/Shrink.json", R"({"type": "AnimationCurve",
    "keys": [{"time": 1, "value": 0}, {"time": 0, "value": 1, "outTangent": -1}]})");
  Write("assets/models/Wedge.json", R"({"type": "MeshModel",
    "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1, 2]})");
  // Bindings refer to other objects of the template by name or by path, such as Visual/Jaws. Jaws
  // starts inactive and Blood does not play on awake, so any change seen in them later comes from
  // the animator.
  Write("templates/Scorpion.json", R"({
    "name": "Scorpion", "layer": "Enemy",
    "components": [
      {"type": "Animator", "idleClip": "Bob", "bindings": [
        {"parameter": "IsBiting", "condition": "True", "action": "Show", "target": "Visual/Jaws"},
        {"parameter": "Hit", "condition": "Trigger", "action": "PlayParticles", "particles": "Blood"},
        {"parameter": "Stage", "condition": "Greater", "value": 1, "action": "PlayClip",
         "clip": "Lunge", "clipDuration": 0.4, "clipWrap": "Loop"}]},
      {"type": "Light", "lightType": "Point", "range": 4}
    ],
    "children": [
      {"name": "Visual", "components": [
         {"type": "MeshRenderer", "mesh": "Model", "model": "Wedge", "material": "ScorpionAmber",
          "size": [1.2, 0.5, 1.6], "castShadows": false}],
       "children": [{"name": "Jaws", "active": false}]},
      {"name": "Blood", "components": [
         {"type": "ParticleSystem", "playOnAwake": false, "simulationSpace": "Local",
          "bursts": [{"time": 0, "count": 12}], "collisionLayers": ["Enemy"],
          "sizeOverLifetime": {"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]},
          "colorOverLifetime": {"keys": [{"time": 0, "color": [1, 0, 0, 1]}, {"time": 1, "color": [1, 0, 0, 0]}]}}]}
    ]})");
  ResourceStore& store = Load();
  EXPECT_FLOAT_EQ(store.Asset<AnimationCurve>("Shrink")->Evaluate(0), 1) << "keys are put in time order";

  GameObject& scorpion = Instantiate(*store.Template("Scorpion"));
  Animator& animator = *scorpion.GetComponent<Animator>();
  ASSERT_EQ(animator.bindings.size(), 3u);
  // The reference must lead to the Jaws of this instance, not to an object of the template it was
  // made from.
  EXPECT_EQ(animator.bindings[0].target.Get(), &scorpion.GetTransform().Find("Visual/Jaws")->GetGameObject());
  ParticleSystem& blood = *scorpion.GetComponentInChildren<ParticleSystem>();
  EXPECT_EQ(animator.bindings[1].particles.Get(), &blood);
  EXPECT_EQ(animator.bindings[2].clip, ClipKind::Lunge);
  EXPECT_EQ(animator.bindings[2].clipWrap, ClipWrap::Loop);
  EXPECT_EQ(blood.simulationSpace, SimulationSpace::Local);
  // The size runs from 1 to 0, so it is 0.5 halfway; the alpha runs from 1 to 0, so a quarter of
  // the way it is 0.75.
  EXPECT_FLOAT_EQ(blood.sizeOverLifetime.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(blood.colorOverLifetime.Evaluate(0.25f).a, 0.75f);

  const MeshRenderer& body = *scorpion.GetComponentInChildren<MeshRenderer>();
  EXPECT_EQ(body.mesh, MeshKind::Model);
  EXPECT_EQ(body.model->TriangleCount(), 1u);
  EXPECT_EQ(body.SharedMaterial(), store.Asset<Material>("ScorpionAmber").get());
  EXPECT_FALSE(body.castShadows);
  EXPECT_EQ(scorpion.GetComponent<Light>()->lightType, LightType::Point);

  // The bool drives the Show binding and the trigger drives PlayParticles, whose burst at time 0
  // supplies the 12 particles counted below.
  animator.SetBool("IsBiting", true);
  animator.SetTrigger("Hit");
  world.RunFrames(3);
  EXPECT_TRUE(scorpion.GetTransform().Find("Visual/Jaws")->GetGameObject().ActiveSelf());
  EXPECT_EQ(blood.ParticleCount(), 12u);
}

TEST_F(MediaDataTest, BrokenMediaDataNamesTheFileAndField) {
  struct Case {
    const char* file;
    const char* json;
    const char* path;
    const char* expected;
  } cases[] = {
      {"assets/materials/Toon.json", R"({"type": "Material", "shader": "Toon"})", "/shader",
       "one of Lit, Unlit, Transparent, Additive, Shield (there is no \"Toon\")"},
      {"assets/materials/Glow.json",
       R"({"type": "Material", "floats": [{"name": "glow", "value": 1}, {"name": "glow", "value": 2}]})",
       "/floats/1/name", "a name not listed before (\"glow\" is listed twice)"},
      {"assets/models/Broken.json", R"({"type": "MeshModel", "vertices": [[0, 0, 0]], "triangles": [0, 0, 1]})",
       "/triangles/2", "a vertex index from 0 to 0, got 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Write(c.file, c.json);
    try {
      Load();
      ADD_FAILURE() << "loaded";
    } catch (const DataError& error) {
      EXPECT_EQ(error.File(), c.file);
      EXPECT_EQ(error.JsonPath(), c.path);
      EXPECT_EQ(error.Expected(), c.expected);
    }
    // The broken file has to go, or the next Load would read it as well and could report it
    // instead of the next case's file.
    fs::remove(folder / c.file);
  }
}

}  // namespace
