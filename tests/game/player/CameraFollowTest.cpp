/*
 * The tests build a small camera rig around the fixture's soldier and check where it settles, how
 * much of the gap one physics step closes, and how the shake fades. The rig moves its own
 * transform to follow, while the shake moves the camera child's local position, so the two can be
 * measured apart. Frames must run after MakeRig before a test drives FixedUpdate by hand, and
 * tests that build several rigs switch the old one off before making the next.
 */
#include <gtest/gtest.h>

#include "SoldierFixture.h"
#include "engine/media/Camera.h"
#include "engine/media/Light.h"
#include "game/camera/CameraFollow.h"

using engine::Key;
using game::CameraFollow;

namespace {

constexpr glm::vec3 kCameraLocal{0, 24, -14};
constexpr glm::vec3 kLightStart{0, 6, -6};
constexpr float kLead = 1.5f;
constexpr float kZoomStanding = 2.0f;
constexpr float kZoomRunning = 0.5f;
constexpr float kLerpSpeed = 5.0f;  // a tenth of the gap per physics step

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Where the rig heads with the soldier at `p` (he started at START and the
// rig at the origin), with this lead and height.
glm::vec3 Target(const glm::vec3& p, const glm::vec3& lead, float zoom) {
  return {p.x + lead.x, zoom, p.z + lead.z - CameraFollow::ZOOM_PULL_BACK * zoom};
}

class CameraFollowTest : public ::testing::Test, protected SoldierFixture {
 protected:
  // A rig at the origin whose camera child is made only when asked.
  void MakeRig(bool withCamera = true) {
    engine::GameObject& rigObject = world.CreateObject("CameraRig");
    engine::GameObject& cameraObject = world.CreateObject("Main Camera", &rigObject.GetTransform());
    cameraObject.GetTransform().SetLocalPosition(kCameraLocal);
    // The child and its transform exist either way. Without the component the rig still has a
    // valid _mainCameraTransform but no camera to steer.
    if (withCamera) cameraObject.AddComponent<engine::Camera>();
    camera = &cameraObject.GetTransform();
    engine::GameObject& lightObject = world.CreateObject("FollowLight");
    lightObject.GetTransform().SetPosition(kLightStart);
    light = &lightObject.GetTransform();
    rig = &rigObject.AddComponent<CameraFollow>();
    FieldSetter::Set(*rig, "_joystickImpactMultiplier", kLead);
    FieldSetter::Set(*rig, "_lerpSpeed", kLerpSpeed);
    FieldSetter::Set(*rig, "_zoomStanding", kZoomStanding);
    FieldSetter::Set(*rig, "_zoomRunning", kZoomRunning);
    FieldSetter::Set(*rig, "_cameraShakeMultiplier", 1.0f);
    FieldSetter::Set(*rig, "_followLight", lightObject.AddComponent<engine::Light>());
    FieldSetter::Set(*rig, "_mainCameraTransform", *camera);
  }

  glm::vec3 RigPosition() const { return rig->GetTransform().Position(); }
  // Taken in local space, so the rig's own movement never counts as shake.
  glm::vec3 Shake() const { return camera->LocalPosition() - kCameraLocal; }

  CameraFollow* rig = nullptr;
  engine::Transform* camera = nullptr;
  engine::Transform* light = nullptr;
};

// Ten seconds of play: the rig has long since arrived.
constexpr int kSettleFrames = 600;

TEST_F(CameraFollowTest, ItSettlesOnTheSoldierWithTheLeadAndHeightOfHisGait) {
  MakeRig();
  struct Case {
    const char* gait;
    Key key;
    glm::vec3 at;
    glm::vec3 lead;
    float zoom;
  };
  const Case cases[] = {
      {"standing where he started", Key::None, START, {0, 0, 0}, kZoomStanding},
      {"standing after a walk", Key::None, {-4, 0, 3}, {0, 0, 0}, kZoomStanding},
      {"running right", Key::D, {-4, 0, 3}, {kLead, 0, 0}, kZoomRunning},
      {"running up", Key::W, {6, 0, -9}, {0, 0, kLead}, kZoomRunning},
      {"standing again", Key::None, {6, 0, -9}, {0, 0, 0}, kZoomStanding},
  };
  Key held = Key::None;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gait);
    // The previous key is let go before the next is pressed, so that one direction at most is held
    // and the lead has a single axis.
    if (held != Key::None) Release(held);
    if (c.key != Key::None) Hold(c.key);
    held = c.key;
    soldier->GetTransform().SetPosition(c.at);
    // The expectations use the case's position after all these frames, so a held key may change
    // gait and lead but must not carry the soldier away.
    world.RunFrames(kSettleFrames);
    ExpectNear(RigPosition(), Target(c.at, c.lead, c.zoom));
    ExpectNear(camera->Position(), RigPosition() + kCameraLocal);
    // The light keeps the offset it had from the soldier's start, whatever the gait: it gets
    // neither the lead nor the zoom of the rig.
    ExpectNear(light->Position(), c.at - START + kLightStart);
  }
}

// Each physics step closes a fixed share of the gap, never more than all of it.
TEST_F(CameraFollowTest, EachPhysicsStepClosesItsShareOfTheGap) {
  struct Case {
    float lerpSpeed;
    float share;
  };
  // At speed 500 the product of speed and step is far above 1, so the share is capped and the rig
  // lands on the target instead of overshooting. At a tenth, a height of 10 heading for 2 becomes
  // 9.2.
  for (const Case& c : {Case{kLerpSpeed, kLerpSpeed * engine::Time::kFixedStep}, Case{500, 1}}) {
    SCOPED_TRACE(c.lerpSpeed);
    MakeRig();
    FieldSetter::Set(*rig, "_lerpSpeed", c.lerpSpeed);
    world.RunFrames(2);
    const glm::vec3 target = Target(START, {0, 0, 0}, kZoomStanding);
    const glm::vec3 before{10, 10, 10};
    rig->GetTransform().SetPosition(before);
    // Called directly, with no frame since the rig was moved, so exactly one step is measured.
    rig->FixedUpdate();
    ExpectNear(RigPosition(), before + (target - before) * c.share, 1e-4f);
    // The next pass builds another rig in the same world, and this one must not keep running
    // beside it.
    rig->GetGameObject().SetActive(false);
  }
}

TEST_F(CameraFollowTest, TheShakeFadesWithinHalfASecondAndANewOneStartsOver) {
  MakeRig();
  world.RunFrames(2);
  ASSERT_EQ(CameraFollow::Current(), rig);
  // The extra FixedUpdate applies the shake for the present moment, so the result does not depend
  // on when the last physics step fell. With 0 frames it shows the shake right after it was
  // started.
  const auto shakeAfter = [this](uint64_t frames) {
    world.RunFrames(frames);
    rig->FixedUpdate();
    return glm::length(Shake());
  };
  rig->StartCameraShake();
  EXPECT_GT(shakeAfter(0), 0) << "a hit shakes at once";
  // Twelve frames are 0.2 s. With a duration of half a second and a multiplier of 1 the offset may
  // be at most 1 - 0.4 = 0.6 long.
  EXPECT_LE(shakeAfter(12), 1 - 0.2f / CameraFollow::SHAKE_DURATION + 1e-3f) << "fading";
  rig->StartCameraShake();  // 0.2 s after the first
  // The first shake alone would have ended at 0.5 s, so movement at 0.6 s proves that the second
  // call restarted the clock.
  EXPECT_GT(shakeAfter(24), 0) << "0.6 s after the first, 0.4 s into the second";
  // 24 + 7 frames are about 0.52 s, just past the end of the second shake. The offset must be
  // exactly zero, with no remainder left on the camera.
  EXPECT_EQ(shakeAfter(7), 0) << "half a second after the second";
  EXPECT_EQ(camera->LocalPosition(), kCameraLocal);
}

TEST_F(CameraFollowTest, ARigWithoutACameraNeitherFollowsNorShakes) {
  MakeRig(false);
  world.RunFrames(60);
  rig->StartCameraShake();
  world.RunFrames(2);
  // A rig that followed would have climbed toward kZoomStanding, so staying at the origin shows
  // that it never moved.
  EXPECT_EQ(RigPosition(), glm::vec3(0));
  EXPECT_EQ(camera->LocalPosition(), kCameraLocal);
}

// In the first battle the camera is carried to the soldier's start: it
// frames him as it does in any other battle.
TEST_F(CameraFollowTest, TheTutorialFramesTheSoldierAsAnyBattleDoes) {
  for (int32_t tutorialDone : {0, 1}) {
    SCOPED_TRACE(tutorialDone);
    game::PlayerPrefsManager::SetIsTutorial(tutorialDone);
    // The first pass leaves him at {5, 0, -1}, so he is put back before the new rig and light are
    // made around his start.
    soldier->GetTransform().SetPosition(START);
    MakeRig();
    world.RunFrames(2);
    soldier->GetTransform().SetPosition({5, 0, -1});
    world.RunFrames(kSettleFrames);
    // Standing gives no lead, so the rig adds just its height and the pull back that goes with it:
    // the camera ends at 24 + 2 = 26 high.
    const glm::vec3 height{0, kZoomStanding, -CameraFollow::ZOOM_PULL_BACK * kZoomStanding};
    ExpectNear(camera->Position(), glm::vec3(5, 0, -1) + kCameraLocal + height);
    rig->GetGameObject().SetActive(false);
    light->GetGameObject().SetActive(false);
  }
}

}  // namespace
