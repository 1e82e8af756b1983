/*
 * Steps a soldier through frames of a small world and checks when he idles, runs, shoots, deploys,
 * throws and dies. WeaponFixture supplies the world, layers and gun; this fixture adds the soldier
 * and joins the parts through FieldSetter. Tests steer him with key events, enemies put into the
 * shared Creatures set, and direct calls. The fake battle, deployment and nest record what he asks
 * of them, so the tests can count the calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FieldSetter.h"
#include "WeaponFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/enemies/Enemy.h"
#include "game/player/BattleLink.h"
#include "game/player/CollectablesCollider.h"
#include "game/player/Granade.h"
#include "game/player/MapTriggers.h"
#include "game/player/Player.h"
#include "game/player/StratagemDeploymentLink.h"
#include "game/progression/MetaUpgradeEffects.h"

using engine::Key;
using game::CharacterType;
using game::Player;
using game::PlayerState;

namespace {

// The battle as the soldier sees it: running or not, and told of its end.
class FakeBattle final : public engine::Component, public game::BattleLink {
  ENGINE_COMPONENT(FakeBattle)

 public:
  bool on = true;
  int gameOvers = 0;

  bool IsGameOn() const override { return on; }
  void GameOver() override { ++gameOvers; }
  void HideRangeCircle() override {}
  void StartCameraShake() override {}
  // With no catalogue, the soldier's first frame sets his upgrade factors back to 1. Tests that
  // apply upgrades must allow for that order.
  const game::MetaUpgradeListSO* MetaUpgradeCatalogue() const override { return nullptr; }
};

// A deployment that is stopped as soon as the soldier moves.
class FakeDeployment final : public engine::Component, public game::StratagemDeploymentLink {
  ENGINE_COMPONENT(FakeDeployment)

 public:
  engine::Ref<Player> player;
  int interruptions = 0;

  float DeploymentFinishedRatio() const override { return 0.5f; }
  bool IsDeployingRedSkill() const override { return false; }
  const engine::Asset<engine::Sprite>& DeployingSkillIcon() const override { return noIcon; }
  // Kept as a member so that the reference handed out by DeployingSkillIcon stays valid as long as
  // the component lives.
  engine::Asset<engine::Sprite> noIcon;
  // Calls straight back into the soldier, so the frame in which he moves already ends with him
  // idle.
  void DeploymentInterrupted() override {
    ++interruptions;
    player->StopDeployingStratagem();
  }
};

// Notes the delay of each collapse request, so one vector shows both how many grenades were thrown
// and with what timing.
class FakeNest final : public engine::Component, public game::GrenadeTarget {
  ENGINE_COMPONENT(FakeNest)

 public:
  std::vector<float> collapses;
  engine::Transform* GranadeThrowTarget() const override { return &GetTransform(); }
  void DestroyCave(float timeToDestroy) override { collapses.push_back(timeToDestroy); }
};

class PlayerTest : public ::testing::Test, protected WeaponFixture {
 protected:
  // The base class has already configured the layers and made the gun when this body runs, and
  // NameToLayer("Player") relies on that. The links are set before any frame, so the soldier has
  // them all when he starts.
  PlayerTest() {
    battle = &world.CreateObject("Battle").AddComponent<FakeBattle>();
    game::BattleLink::Register(*battle);
    auto& joystick = world.CreateObject("Joystick").AddComponent<engine::FloatingJoystick>();
    engine::GameObject& soldier = world.CreateObject("Soldier");
    soldier.SetLayer(engine::Layers::NameToLayer("Player"));
    auto& body = soldier.AddComponent<engine::Rigidbody>();
    // There is no ground in this world; with gravity the soldier would fall and his velocity would
    // no longer come from his run alone.
    body.SetUseGravity(false);
    pickup = &world.CreateObject("Pickup", &soldier.GetTransform()).AddComponent<game::CollectablesCollider>();
    player = &soldier.AddComponent<Player>();
    gun->GetTransform().SetParent(&soldier.GetTransform());
    FieldSetter::Set(*gun, "_player", *player);
    FieldSetter::Set(*player, "floatingJoystick", joystick);
    FieldSetter::Set(*player, "rb", body);
    FieldSetter::Set(*player, "_gun", *gun);
    FieldSetter::Set(*player, "_collectablesCollider", *pickup);
    FieldSetter::Set(*player, "_defaultHealth", 100.0f);
  }

  // A creature on the soldier's list; asleep, so only its place counts.
  game::Enemy& AddEnemy(const glm::vec3& position) {
    engine::GameObject& object = world.CreateObject("Enemy");
    // Must come before the component is added, so that the enemy never wakes and runs its own
    // behaviour. That is also why it is put on the list by hand.
    object.SetActive(false);
    object.GetTransform().SetPosition(position);
    auto& enemy = object.AddComponent<game::Enemy>();
    game::CharacterBase::Creatures().insert(&enemy);
    return enemy;
  }

  // The key counts as down in all later frames until Release is called.
  void Hold(Key key) { world.PushInput({engine::InputEventType::KeyDown, 0, {}, key}); }
  void Release(Key key) { world.PushInput({engine::InputEventType::KeyUp, 0, {}, key}); }

  FakeBattle* battle = nullptr;
  Player* player = nullptr;
  game::CollectablesCollider* pickup = nullptr;
};

TEST_F(PlayerTest, WithNoEnemyHeStandsIdleAndHoldsFire) {
  world.RunFrames(2);
  EXPECT_TRUE(player->IsIdle());
  EXPECT_EQ(player->NearestEnemyDistance(), std::numeric_limits<float>::infinity());
  EXPECT_FALSE(gun->IsShooting());
}

// Ranges are squared distances measured on the ground plane. At x = 6 the square is 36, just in
// range; 6.01 gives about 36.12 and is out. The enemy at (0, 3, -6) would be at 45 if height
// counted, yet is shot at.
TEST_F(PlayerTest, AnEnemyAtExactlyTheRangeIsShotAt) {
  FieldSetter::Set(*player, "_shootingRangeRunning", 36.0f);
  // Equal to the running range, so the limit stays at 36 while he stands instead of growing.
  FieldSetter::Set(*player, "_shootingRangeStanding", 36.0f);
  struct Case {
    glm::vec3 at;
    bool shot;
  };
  for (const Case& c : {Case{{6, 0, 0}, true}, Case{{0, 3, -6}, true}, Case{{6.01f, 0, 0}, false}}) {
    game::Enemy& enemy = AddEnemy(c.at);
    world.Frame();
    EXPECT_EQ(player->IsShooting(), c.shot) << c.at.x << "," << c.at.y << "," << c.at.z;
    EXPECT_EQ(gun->IsShooting(), c.shot);
    // Taken off the list so that the next case is judged by its own enemy alone.
    game::CharacterBase::Creatures().erase(&enemy);
  }
}

TEST_F(PlayerTest, TheNearestOfSeveralIsTheTarget) {
  game::Enemy& first = AddEnemy({0, 0, 5});
  game::Enemy& near = AddEnemy({-2, 0, -2});
  AddEnemy({30, 0, 0});
  EXPECT_EQ(player->GetNearestEnemy(), &near);
  // Squared distance: (-2, 0, -2) gives 4 + 4 = 8, and the first enemy at z = 5 gives 25.
  EXPECT_FLOAT_EQ(player->NearestEnemyDistance(), 8);
  // One leaving from the middle takes its place with it: the rest keep theirs.
  game::CharacterBase::Creatures().erase(&near);
  EXPECT_EQ(player->GetNearestEnemy(), &first);
  EXPECT_FLOAT_EQ(player->NearestEnemyDistance(), 25);
}

TEST_F(PlayerTest, RangeGrowsWhileStandingAndDropsOnTheFirstRunningFrame) {
  // Two seconds of standing bring the range from 35 close to 60 without reaching it. Running, by
  // contrast, puts it back to exactly 35 within one frame, with no gradual fall.
  world.RunFrames(120);
  EXPECT_GT(player->CurrShootingRange(), 55);
  EXPECT_LT(player->CurrShootingRange(), 60);
  Hold(Key::D);
  world.Frame();
  EXPECT_EQ(player->CurrShootingRange(), 35);
  EXPECT_EQ(player->currentSpeed, 5.0f);
  EXPECT_TRUE(player->HasMoved());
  EXPECT_NEAR(player->LookDirection().x, 1, 1e-5f) << "without a target he turns to his run";
}

// The enemy lies along z and the run goes along x, so the look direction and the velocity can be
// told apart. While shooting he runs at 3.2 instead of 5.
TEST_F(PlayerTest, ShootingWhileRunningStrafesFacingTheTarget) {
  AddEnemy({0, 0, 4});
  Hold(Key::D);
  world.RunFrames(2);
  EXPECT_TRUE(player->IsShooting());
  EXPECT_EQ(player->currentSpeed, 3.2f);
  EXPECT_GT(player->LookDirection().z, 0.9f);
  EXPECT_NEAR(player->rb->Velocity().x, 3.2f, 1e-4f);
}

// Over, or paused: time stands still, and the battle stays on.
TEST_F(PlayerTest, WhileTheBattleIsPausedOrOverHeDoesNothing) {
  for (const bool over : {true, false}) {
    SCOPED_TRACE(over ? "over" : "paused");
    battle->on = !over;
    engine::Time::SetTimeScale(over ? 1.0f : 0.0f);
    // An enemy in range and a held key give him reasons both to shoot and to run, so staying idle
    // can only come from the battle's state.
    AddEnemy({0, 0, 2});
    Hold(Key::W);
    world.RunFrames(5);
    EXPECT_TRUE(player->IsIdle());
    EXPECT_FALSE(gun->IsShooting());
    EXPECT_EQ(player->currentSpeed, 0);
    EXPECT_FALSE(player->HasMoved());
  }
  // The time scale is shared by all tests in the process. The checks above are EXPECTs, which do
  // not leave the test on failure, so this line is still reached.
  engine::Time::SetTimeScale(1);
}

// Of 100 health the first hit leaves 40, the hit from his own side is refused, and the third
// brings him to 0. The fourth is refused because he is already dead, which keeps the game-over
// count at one.
TEST_F(PlayerTest, DyingEndsTheBattleOnceAndStopsEverything) {
  world.Frame();
  // Started by hand, as there is no enemy about; otherwise the gun would be silent anyway and the
  // later check would prove nothing.
  gun->StartShooting(0);
  EXPECT_TRUE(player->TakeDamage(60, CharacterType::Enemy, std::nullopt, false));
  EXPECT_FALSE(player->TakeDamage(40, CharacterType::Player, std::nullopt, false)) << "no friendly fire";
  EXPECT_TRUE(player->TakeDamage(40, CharacterType::Enemy, std::nullopt, false));
  EXPECT_FALSE(player->TakeDamage(40, CharacterType::Enemy, std::nullopt, false));
  EXPECT_EQ(battle->gameOvers, 1);
  EXPECT_TRUE(player->HasDied());
  EXPECT_FALSE(player->Enabled());
  EXPECT_FALSE(gun->IsShooting());
  EXPECT_FALSE(gun->Enabled());
  EXPECT_FALSE(pickup->GetGameObject().ActiveSelf()) << "no crystal is collected after death";
}

TEST_F(PlayerTest, MovingInterruptsADeploymentAndStandingKeepsIt) {
  auto& deployment = world.CreateObject("Deployment").AddComponent<FakeDeployment>();
  deployment.player.Reset(player);
  game::StratagemDeploymentLink::Register(deployment);
  // Within range, so he would be shooting if the deployment did not hold his fire.
  AddEnemy({0, 0, 2});
  world.Frame();
  player->StartDeployingStratagem();
  world.RunFrames(10);
  EXPECT_TRUE(player->IsDeployingStratagem());
  EXPECT_FALSE(gun->IsShooting()) << "no shooting while calling in";
  Hold(Key::A);
  world.Frame();
  EXPECT_EQ(deployment.interruptions, 1);
  EXPECT_TRUE(player->IsIdle());

  // He must be standing again before the second deployment, or the held key would interrupt that
  // one too. This time it ends by completion, which also returns him to idle.
  Release(Key::A);
  world.Frame();
  player->StartDeployingStratagem();
  player->OnStratagemDeployed();
  EXPECT_TRUE(player->IsIdle());
}

TEST_F(PlayerTest, StandingTwoSecondsInAGrenadeAreaThrows) {
  engine::GameObject& granadeObject = world.CreatePrototype("Granade");
  granadeObject.AddComponent<game::Granade>();
  FieldSetter::Set(*player, "_granadePrefab", granadeObject);
  auto& nest = world.CreateObject("Nest").AddComponent<FakeNest>();
  nest.GetTransform().SetPosition({0, 0, 8});
  // The tag and collider sit on the child and the grenade target on its parent, so the soldier has
  // to get from the area to the nest.
  engine::GameObject& area = world.CreateObject("Area", &nest.GetTransform());
  area.SetTag("AreaGranade");
  auto& volume = area.AddComponent<engine::SphereCollider>();
  volume.SetIsTrigger(true);
  world.Frame();

  // Called directly, so the test does not depend on the physics step finding an overlap.
  player->OnTriggerEnter(volume);
  world.RunFrames(60);
  Hold(Key::S);
  world.Frame();
  EXPECT_EQ(player->GranadeReady(), 0) << "one running frame empties the charge";
  Release(Key::S);
  // The charge needs 120 unbroken standing frames, 2 s at 60 fps. After 119 nothing may have
  // happened; two more pass the mark with a frame to spare for rounding in the summed time. The 60
  // frames before the run must not count.
  world.RunFrames(119);
  EXPECT_TRUE(nest.collapses.empty());
  world.RunFrames(2);
  // Exactly one entry: the nest is told once, at the throw, to collapse 2.5 s later.
  EXPECT_EQ(nest.collapses, std::vector<float>{2.5f});
  EXPECT_EQ(player->CurrPlayerState(), PlayerState::IsThrowingGrenade);
  world.RunFrames(13);
  EXPECT_TRUE(player->IsIdle());
  EXPECT_NE(world.Find("Granade"), nullptr);
}

// The soldier's damage and fire rate upgrades; his gun's bullets carry the
// damage factor, the shared bullet template keeps its own.
TEST_F(PlayerTest, MetaUpgradesSetTheSoldiersGunAndLeaveTheBulletTemplate) {
  std::vector<game::UpgradeNodeData> track(6);
  const game::UpgradeNodeType kinds[] = {game::UpgradeNodeType::BaseHealth, game::UpgradeNodeType::PlayerDamage,
                                         game::UpgradeNodeType::PlayerFireRate};
  for (size_t i = 0; i < track.size(); ++i) {
    auto kind = std::make_shared<game::MetaUpgradeSO>();
    // The kinds repeat every three nodes: damage is at 1 and 4, fire rate at 2 and 5. With
    // progress at node 5 both of each count, so damage is 1 + 2 x 0.25 = 1.5 and fire rate reaches
    // 1.1.
    kind->Data.Type = kinds[i % 3];
    track[i].ID = static_cast<int32_t>(i);
    track[i].MetaUpgradeSO = engine::Asset<game::MetaUpgradeSO>(kind);
  }
  player->ApplyMetaUpgrades(game::MetaUpgradeEffects(track, 5));
  EXPECT_FLOAT_EQ(gun->DamageUpgradePercentage(), 1.5f);
  EXPECT_FLOAT_EQ(gun->FireRateUpgradePercentage(), 1.1f);
  EXPECT_FLOAT_EQ(bulletPrototype->DamageUpgradePercentage(), 1.0f);
  world.Frame();  // with no catalogue at start-up nothing is owned
  EXPECT_FLOAT_EQ(gun->DamageUpgradePercentage(), 1.0f);
  EXPECT_FLOAT_EQ(gun->FireRateUpgradePercentage(), 1.0f);
}

// The upgrade is the soldier's damage: a sentry firing the same bullet
// template does not get it.
TEST_F(PlayerTest, ASentryFiringTheSameBulletKeepsItsOwnDamage) {
  // Start-up has to be over before the upgrade is applied, since it would set the factor back to
  // 1.
  world.Frame();
  auto kind = std::make_shared<game::MetaUpgradeSO>();
  kind->Data.Type = game::UpgradeNodeType::PlayerDamage;
  std::vector<game::UpgradeNodeData> track(1);
  track[0].MetaUpgradeSO = engine::Asset<game::MetaUpgradeSO>(kind);
  // Progress 0 includes node 0 itself, so the single damage node counts and gives 1.25.
  player->ApplyMetaUpgrades(game::MetaUpgradeEffects(track, 0));
  engine::GameObject& mount = world.CreateObject("Sentry Gun");
  mount.GetTransform().SetPosition({5, 0, 0});
  auto& sentryGun = mount.AddComponent<game::Gun>();
  FieldSetter::Set(sentryGun, "_bulletPrefab", bulletPrototype->GetGameObject());

  // A start with no delay makes the bullet within the call, so both can be inspected before a
  // frame moves them.
  gun->StartShooting(0);
  sentryGun.StartShooting(0);
  std::vector<std::pair<float, float>> factorsByX;
  for (engine::GameObject* root : world.RootObjects()) {
    if (const auto* bullet = root->GetComponent<game::KelvoProjectileScript>()) {
      factorsByX.emplace_back(root->GetTransform().Position().x, bullet->DamageUpgradePercentage());
    }
  }
  // Pairs sort by x first: the soldier's bullet starts near 0 and the sentry's near 5, which fixes
  // who owns which entry.
  std::ranges::sort(factorsByX);
  ASSERT_EQ(factorsByX.size(), 2u);
  EXPECT_FLOAT_EQ(factorsByX[0].second, 1.25f) << "the soldier's bullet";
  EXPECT_FLOAT_EQ(factorsByX[1].second, 1.0f) << "the sentry's bullet";
  EXPECT_EQ(bulletPrototype->HitDamage(), 10);
}

}  // namespace
