/*
 * Checks what sphere overlaps and raycasts report: which layers and triggers count, and how
 * colliders lie once scale, turn and parents are applied. The tests build a small scene with the
 * PhysicsScene helpers and query it, or step it and read the calls gathered in each object's log.
 * Layers are configured in the QueryTest constructor, so the names exist before a test puts an
 * object on one. The last fixture repeats the trigger checks with triggers held outside Box2D.
 */
#include <cmath>

#include "PhysicsScene.h"

using namespace engine;

namespace {

class QueryTest : public PhysicsScene {
 protected:
  QueryTest() {
    // The second list names the pairs that do not collide: here Player with PlayerBullet, which
    // the two contact tests below rely on.
    Layers::Configure({"Default", "Player", "Enemy", "PlayerBullet"}, {{"Player", "PlayerBullet"}});
  }
  static int32_t Layer(const char* name) { return Layers::NameToLayer(name); }

  // Sorts the names because the tests compare whole lists and should not hang on the order in
  // which colliders are found. An object with two matching colliders would appear twice.
  std::vector<std::string> NamesNear(const glm::vec3& centre, float radius, uint32_t mask,
                                     TriggerQuery triggers = TriggerQuery::Include) {
    std::vector<std::string> names;
    for (Collider* collider : physics.OverlapSphere(centre, radius, mask, triggers)) {
      names.push_back(collider->GetGameObject().Name());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

// Queried right after the layers were set, or after a step has seen them
// (a query on layers of few shapes then looks at those alone).
class OverlapTest : public QueryTest, public ::testing::WithParamInterface<bool> {};

TEST_P(OverlapTest, OverlapSphereReportsCollidersOnTheMaskedLayersWithinReach) {
  // A ball's default radius is 0.5, so a query of radius 1 reaches centres up to 1.5 away: Near
  // and Aura at 1.2 count, Far at 3 does not.
  GameObject& soldier = Ball("Soldier", {0, 0, 0});
  soldier.SetLayer(Layer("Player"));
  Ball("Near", {1.2f, 0, 0}).SetLayer(Layer("Enemy"));
  Ball("Far", {3.0f, 0, 0}, BodyKind::Static).SetLayer(Layer("Enemy"));
  Ball("Aura", {0, 0, 1.2f}, BodyKind::Static, 0.5f, true).SetLayer(Layer("Enemy"));
  if (GetParam()) physics.SyncTransforms();

  const uint32_t enemies = Layers::GetMask({"Enemy"});
  EXPECT_EQ(NamesNear({0, 0, 0}, 1.0f, kAllLayers), (std::vector<std::string>{"Aura", "Near", "Soldier"}));
  EXPECT_EQ(NamesNear({0, 0, 0}, 1.0f, enemies), (std::vector<std::string>{"Aura", "Near"}));
  EXPECT_EQ(NamesNear({0, 0, 0}, 1.0f, enemies, TriggerQuery::Ignore), std::vector<std::string>{"Near"});
  // Centred 5 up, the sphere still finds them, because distance is taken in x and z: 2.6 + 0.5 =
  // 3.1 reaches Far at 3.
  EXPECT_EQ(NamesNear({0, 5, 0}, 2.6f, enemies), (std::vector<std::string>{"Aura", "Far", "Near"}))
      << "heights are not collided";

  // Starts with stale entries, so a query that appended, or overwrote without shrinking, would
  // leave more than the one collider expected.
  std::vector<Collider*> buffer{nullptr, nullptr, nullptr};
  EXPECT_EQ(physics.OverlapSphere({3, 0, 0}, 0.1f, enemies, buffer), 1u);
  EXPECT_EQ(buffer, std::vector<Collider*>{world.Find("Far")->GetComponent<Collider>()}) << "the buffer is cleared first";

  soldier.SetLayer(Layer("Enemy"));
  EXPECT_EQ(NamesNear({0, 0, 0}, 1.0f, enemies, TriggerQuery::Ignore), (std::vector<std::string>{"Near", "Soldier"}))
      << "a layer changed since the last step counts at once";
  EXPECT_TRUE(NamesNear({0, 0, 0}, 1.0f, Layers::GetMask({"Player"})).empty());
}

INSTANTIATE_TEST_SUITE_P(Layers, OverlapTest, ::testing::Bool(),
                         [](const auto& test) { return std::string(test.param ? "Stepped" : "JustSet"); });

TEST_F(QueryTest, OverlapSphereTestsTheExactShapeOfATurnedBox) {
  GameObject& crate = Box("Crate", {0, 0, 0}, {2, 1, 2});
  crate.GetTransform().SetEulerAngles({0, 45, 0});
  physics.SyncTransforms();
  // The turned box reaches sqrt(2) along the axes but not into the corners
  // of its bounding box.
  EXPECT_EQ(physics.OverlapSphere({1.3f, 0, 0}, 0.05f).size(), 1u);
  EXPECT_EQ(physics.OverlapSphere({1.0f, 0, 1.0f}, 0.05f).size(), 0u);
}

TEST_F(QueryTest, ShapesTakeTheScaleAndPlaceOfTheirObjects) {
  GameObject& boulder = world.CreateObject("Boulder");
  boulder.GetTransform().SetPosition({10, 0, 0});
  // The default radius 0.5 times the larger plan scale 3 gives 1.5, so the edge is at x = 11.5:
  // the probe at 11.4 touches and the one at 11.6, reaching back to 11.55, misses.
  boulder.GetTransform().SetLocalScale({2, 1, 3});
  boulder.AddComponent<SphereCollider>();
  GameObject& tank = Bare("Tank", {0, 0, 0}, BodyKind::Dynamic);
  tank.GetTransform().SetEulerAngles({0, 90, 0});
  GameObject& barrel = world.CreateObject("Barrel", &tank.GetTransform());
  barrel.GetTransform().SetLocalPosition({0, 0, 2});  // ahead of the tank, which faces +x
  // The tank's turn lays the barrel's long side along world x, from 1 to 3, and within 0.1 of the
  // axis in z. Had only its place turned, the probe at z = 0.3 would hit.
  barrel.AddComponent<BoxCollider>().SetSize({0.2f, 1, 2});
  physics.SyncTransforms();

  EXPECT_EQ(NamesNear({11.4f, 0, 0}, 0.05f, kAllLayers), std::vector<std::string>{"Boulder"})
      << "the radius grows with the larger of the x and z scales";
  EXPECT_TRUE(NamesNear({11.6f, 0, 0}, 0.05f, kAllLayers).empty());
  EXPECT_EQ(NamesNear({2.9f, 0, 0}, 0.05f, kAllLayers), std::vector<std::string>{"Barrel"});
  EXPECT_TRUE(NamesNear({2, 0, 0.3f}, 0.05f, kAllLayers).empty()) << "the barrel turned with the tank";
}

TEST_F(QueryTest, IgnoredLayerPairsNeverMeet) {
  GameObject& soldier = Ball("Soldier", {0, 0, 0}, BodyKind::Kinematic);
  soldier.SetLayer(Layer("Player"));
  GameObject& bullet = Ball("Bullet", {0.3f, 0, 0}, BodyKind::Kinematic, 0.2f, true);
  bullet.SetLayer(Layer("PlayerBullet"));
  GameObject& scorpion = Ball("Scorpion", {0.6f, 0, 0});
  scorpion.SetLayer(Layer("Enemy"));
  // All three overlap, so distance cannot explain a missing call; the bullet's enter for Scorpion
  // shows that its trigger does work.
  Step();

  EXPECT_EQ(Log(bullet).calls, std::vector<std::string>{"enter Scorpion"});
  EXPECT_EQ(Log(soldier).Count("enter Bullet"), 0);
  EXPECT_EQ(Log(bullet).Count("enter Soldier"), 0);
}

TEST_F(QueryTest, ChangingAnObjectsLayerRefiltersItsContacts) {
  GameObject& soldier = Ball("Soldier", {0, 0, 0}, BodyKind::Kinematic);
  soldier.SetLayer(Layer("Player"));
  GameObject& spit = Ball("Spit", {0.3f, 0, 0}, BodyKind::Kinematic, 0.2f, true);
  spit.SetLayer(Layer("Enemy"));
  Step(2);  // Box2D pairs refiltered fixtures anew at the end of a step
  ASSERT_EQ(Log(soldier).calls, std::vector<std::string>{"enter Spit"});

  // Nothing moves here, so the exit has to come from the new layer pairing being filtered out.
  spit.SetLayer(Layer("PlayerBullet"));
  Step();
  EXPECT_EQ(Log(soldier).calls, (std::vector<std::string>{"enter Spit", "exit Spit"}));
  EXPECT_TRUE(NamesNear({0.3f, 0, 0}, 0.1f, Layers::GetMask({"Enemy"})).empty());
  EXPECT_EQ(NamesNear({0.3f, 0, 0}, 0.1f, Layers::GetMask({"PlayerBullet"})), std::vector<std::string>{"Spit"});

  spit.SetLayer(Layer("Enemy"));
  Step(2);  // Box2D pairs refiltered fixtures anew at the end of a step
  EXPECT_EQ(Log(soldier).Count("enter Spit"), 2);
}

TEST_F(QueryTest, RaycastFindsTheNearestColliderOnTheMaskedLayers) {
  Box("Rock", {5, 0, 0}, {2, 1, 2});
  Ball("Scorpion", {3, 0, 0}).SetLayer(Layer("Enemy"));
  Ball("Zone", {1, 0, 0}, BodyKind::Static, 0.5f, true);

  RaycastHit hit;
  // The direction has length 2 but the distance expected is 2.5 in world units, so it must be
  // normalised. The ray runs at height 1, and the hit point keeps that height.
  ASSERT_TRUE(physics.Raycast({0, 1, 0}, {2, 0, 0}, 10, hit));
  EXPECT_EQ(hit.collider->GetGameObject().Name(), "Scorpion") << "triggers are passed over by default";
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.point.x, 2.5f, 1e-4f);
  EXPECT_FLOAT_EQ(hit.point.y, 1.0f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);

  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 10, hit, Layers::GetMask({"Default"})));
  EXPECT_EQ(hit.collider->GetGameObject().Name(), "Rock");
  EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 3.5f, hit, Layers::GetMask({"Default"}))) << "out of reach";
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 10, hit, kAllLayers, TriggerQuery::Include));
  EXPECT_EQ(hit.collider->GetGameObject().Name(), "Zone");
}

// A crowd's sights stay out of Box2D on a queried layer; the queries still
// find them when they ask for triggers.
class QueriedTriggerTest : public PhysicsScene {
 protected:
  QueriedTriggerTest() { QueryTriggers(); }
  static std::string NameOf(const RaycastHit& hit) { return hit.collider->GetGameObject().Name(); }
};

TEST_F(QueriedTriggerTest, QueriesThatAskForTriggersFindThem) {
  Box("Rock", {5, 0, 0}, {2, 1, 2});
  Ball("Sight", {2, 0, 0}, BodyKind::Dynamic, 0.5f, true);
  EXPECT_EQ(physics.OverlapSphere({2.2f, 0, 0}, 0.1f).size(), 1u);
  EXPECT_TRUE(physics.OverlapSphere({2.2f, 0, 0}, 0.1f, kAllLayers, TriggerQuery::Ignore).empty());
  // The sight sits on the trigger layer, so a mask of Default alone must miss it even though
  // overlaps include triggers by default.
  EXPECT_TRUE(physics.OverlapSphere({2.2f, 0, 0}, 0.1f, Layers::GetMask({"Default"})).empty());

  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 10, hit, kAllLayers, TriggerQuery::Include));
  EXPECT_EQ(NameOf(hit), "Sight");
  EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 10, hit));
  EXPECT_EQ(NameOf(hit), "Rock") << "triggers are passed over by default";
  // From this side Rock's face is 4 away and Sight's is 7.5, so the trigger must not displace the
  // nearer hit from Box2D.
  ASSERT_TRUE(physics.Raycast({10, 0, 0}, {-1, 0, 0}, 10, hit, kAllLayers, TriggerQuery::Include));
  EXPECT_EQ(NameOf(hit), "Rock") << "the nearer of the two";
}

TEST_F(QueriedTriggerTest, ATriggerMovedOffTheQueriedLayerAndBackKeepsItsCallsMatched) {
  GameObject& sight = Ball("Sight", {0, 0, 0}, BodyKind::Kinematic, 1.0f, true);
  GameObject& soldier = Ball("Soldier", {0.5f, 0, 0});
  Step();
  ASSERT_EQ(Log(sight).calls, std::vector<std::string>{"enter Soldier"});

  sight.SetLayer(Layers::NameToLayer("Default"));  // into Box2D
  Step();
  sight.SetLayer(TriggerLayer());
  Step();
  Body(soldier).SetPosition({5, 0, 0});
  Step();
  // Each change of layer ends the contact on the old side and begins it anew on the other, so two
  // changes plus the final departure make three matched stints.
  const std::vector<std::string> twice{"enter Soldier", "exit Soldier"};
  std::vector<std::string> expected;
  for (int stint = 0; stint < 3; ++stint) expected.insert(expected.end(), twice.begin(), twice.end());
  EXPECT_EQ(Log(sight).calls, expected);
  EXPECT_EQ(Log(soldier).Count("enter Sight"), 3);
  EXPECT_EQ(Log(soldier).Count("exit Sight"), 3);
}

}  // namespace
