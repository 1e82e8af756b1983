/*
 * Checks what Instantiate does with a prototype tree. The fixture builds a Soldier with a child
 * Muzzle, and its Gun refers to that child and to a target outside the tree. Each test clones the
 * Gun and compares the copies with the prototype or with each other.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

// A gun that points at its own muzzle and fires a bullet template.
class Gun : public Component {
  ENGINE_COMPONENT(Gun)
 public:
  Ref<Transform> muzzle;
  Ref<GameObject> outside;
  float damage = 10;
  int awakes = 0;
  void Awake() override { ++awakes; }
  void Reflect(Reflector& r) override {
    r.Field("muzzle", muzzle);
    r.Field("outside", outside);
    r.Field("damage", damage);
  }
};

class CloneTest : public ::testing::Test {
 protected:
  // Comes first because the initialisers below create their objects in it, in the order of
  // declaration.
  World world;
  GameObject& target = world.CreateObject("target");
  GameObject& prototype = world.CreatePrototype("Soldier");
  Gun& gun = prototype.AddComponent<Gun>();

  void SetUp() override {
    auto& muzzle = world.CreatePrototype("Muzzle", &prototype.GetTransform());
    muzzle.GetTransform().SetLocalPosition({0, 1, 0.5f});
    gun.muzzle = Ref<Transform>(&muzzle.GetTransform());
    gun.outside = Ref<GameObject>(&target);
  }
};

TEST_F(CloneTest, ReferencesInsideTheTreePointIntoTheCopy) {
  auto& copy = Instantiate(gun, {5, 0, 0}, glm::quat(1, 0, 0, 0));
  ASSERT_TRUE(copy.muzzle);
  EXPECT_EQ(copy.muzzle.Get(), copy.GetTransform().Find("Muzzle"));
  EXPECT_NE(copy.muzzle.Get(), gun.muzzle.Get());
  EXPECT_EQ(copy.outside.Get(), &target) << "references out of the tree stay as they were";
  // The muzzle's own x offset is 0, so its world x is the 5 given to the copy.
  EXPECT_NEAR(copy.muzzle->Position().x, 5, 1e-5);
  EXPECT_EQ(copy.awakes, 1);
  EXPECT_EQ(gun.awakes, 0) << "a prototype never wakes";
}

TEST_F(CloneTest, PrototypeChangeReachesLaterCopies) {
  auto& before = Instantiate(gun);
  gun.damage = 25;
  auto& after = Instantiate(gun);
  EXPECT_EQ(before.damage, 10);
  EXPECT_EQ(after.damage, 25);
}

TEST_F(CloneTest, CopiesAreIndependentOfEachOther) {
  auto& first = Instantiate(gun);
  auto& second = Instantiate(gun);
  Destroy(first.GetGameObject());
  // Runs a frame after Destroy before looking: the one Gun found must then be the second copy,
  // neither the first nor the prototype's.
  world.Frame();
  EXPECT_TRUE(second.muzzle);
  EXPECT_EQ(world.FindObjectOfType<Gun>(), &second);
}

}  // namespace
