/*
 * These tests run the camera rig and the range ring under a real GameManager, to check that the
 * battle drives them and not just that they work alone. The constructor lays out the scene and
 * runs two frames, after which BattleLink has a current battle that passes a shake on to the rig.
 */
#include <gtest/gtest.h>

#include "engine/media/Camera.h"
#include "engine/media/Light.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/flow/BattleSceneFixture.h"
#include "game/flow/GameManager.h"
#include "game/flow/MetaManager.h"
#include "game/player/BattleLink.h"
#include "game/camera/CameraFollow.h"
#include "game/player/Player.h"
#include "game/player/RangeCircle.h"

namespace {

constexpr glm::vec3 kCameraLocal{0, 24, -14};

// The battle's manager with the soldier, the camera rig and the range ring
// laid out as in the battle scene.
class CameraInBattleTest : public BattleSceneFixture {
 protected:
  CameraInBattleTest() {
    game::PlayerPrefsManager::SetIsTutorial(1);
    Add<game::MetaManager>("Meta");  // the main menu was passed through
    soldier = &Add<game::Player>("Player", R"({"_shootingRangeRunning": 35, "_shootingRangeStanding": 60})");
    Object("Player").GetTransform().SetPosition({0, 0, -6});
    Add<engine::Camera>("CameraRig/Main Camera");
    Object("CameraRig/Main Camera").GetTransform().SetLocalPosition(kCameraLocal);
    Add<engine::Light>("FollowLight");
    rig = &Add<game::CameraFollow>("CameraRig", R"({"_lerpSpeed": 3, "_cameraShakeMultiplier": 0.5,
        "_followLight": "FollowLight", "_mainCameraTransform": "CameraRig/Main Camera"})");
    ring = &Add<game::RangeCircle>("RangeRing");
    // Added last, because its fields refer to the soldier and the ring by name.
    Add<game::GameManager>("GameManager", R"({"_player": "Player", "_rangeCircle": "RangeRing"})");
    world.RunFrames(2);
  }

  // The local position leaves out the rig's following, so a difference from kCameraLocal is the
  // shake alone.
  glm::vec3 CameraLocal() const { return rig->GetTransform().Find("Main Camera")->LocalPosition(); }

  game::Player* soldier = nullptr;
  game::CameraFollow* rig = nullptr;
  game::RangeCircle* ring = nullptr;
};

TEST_F(CameraInBattleTest, AHitOnTheSoldierShakesTheCameraThroughTheBattle) {
  ASSERT_NE(game::BattleLink::Current(), nullptr);
  game::BattleLink::Current()->StartCameraShake();
  // Stepped by hand so that the offset is there to see before any time passes.
  rig->FixedUpdate();
  EXPECT_NE(CameraLocal(), kCameraLocal);
  // Longer than the half second a shake lasts, so the camera must be back exactly in its place.
  RunSeconds(0.6);
  EXPECT_EQ(CameraLocal(), kCameraLocal);
}

TEST_F(CameraInBattleTest, TheRingLiesUnderTheSoldierUntilHeBoardsTheSpaceship) {
  EXPECT_EQ(ring->GetTransform().Position(), glm::vec3(0, game::RangeCircle::HEIGHT_ABOVE_SOLDIER, -6));
  soldier->MovePlayerToTheSpaceship(Object("Spaceship/Seat").GetTransform());
  // No frame runs after the call, so boarding itself has to hide the ring.
  EXPECT_FALSE(ring->GetGameObject().ActiveSelf());
}

}  // namespace
