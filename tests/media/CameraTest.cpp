/*
 * Projects world points to the screen and back and compares the results with values worked out by
 * hand. A screen point holds pixels counted from the bottom left corner in x and y and the depth
 * along the viewing direction in z. The expected numbers rest on the default portrait screen of
 * 1080 by 1920 unless a test sets another size. The projection must also follow later changes of
 * the pose, the lens and the screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/media/Camera.h"
#include "engine/media/Screen.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
 protected:
  // The screen size is shared by all cameras and outlives a test, so one that sets 1920 by 1080
  // would otherwise spoil the pixels the next test expects.
  void TearDown() override { Screen::ResetToDefault(); }

  Camera& MakeCamera(const glm::vec3& position, const glm::vec3& eulerDegrees) {
    GameObject& object = world.CreateObject("Main Camera");
    object.SetTag(Camera::kMainCameraTag);
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetEulerAngles(eulerDegrees);
    return object.AddComponent<Camera>();
  }

  World world;
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, ProjectsPointsInFrontToPixelsWithDepth) {
  Camera& camera = MakeCamera({0, 0, -10}, {0, 0, 0});
  // This comes to about 5.77 m up and, at 1080 / 1920 of that, 3.25 m sideways. A point that far
  // from the axis lies on the edge of the picture, and half of the way sideways is 540 + 270 = 810
  // pixels.
  const float halfHeight = 10 * std::tan(glm::radians(30.0f));  // 60° vertical field at 10 m
  const float halfWidth = halfHeight * 1080.0f / 1920.0f;
  struct Case {
    glm::vec3 world;
    glm::vec3 screen;
  } cases[] = {
      {{0, 0, 0}, {540, 960, 10}},
      {{0, halfHeight, 0}, {540, 1920, 10}},
      {{-halfWidth, -halfHeight, 0}, {0, 0, 10}},
      {{halfWidth / 2, 0, 0}, {810, 960, 10}},
      {{0, halfHeight, 10}, {540, 1440, 20}},  // twice as far, half as high on screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "world (" << c.world.x << ", " << c.world.y << ", " << c.world.z << ")");
    ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, 1e-2f);
  }
}

TEST_F(CameraTest, PointsBehindTheCameraHaveNegativeDepth) {
  Camera& camera = MakeCamera({0, 0, -10}, {0, 0, 0});
  // The camera stands at z = -10 and looks along +z, so the depth is z + 10: -15 gives -5. The
  // shift to the side in the next lines leaves the depth as it is.
  EXPECT_NEAR(camera.WorldToScreenPoint({0, 0, -15}).z, -5.0f, 1e-4f);
  EXPECT_NEAR(camera.WorldToScreenPoint({3, 1, -10.5f}).z, -0.5f, 1e-4f);
  EXPECT_GT(camera.WorldToScreenPoint({3, 1, -9.5f}).z, 0.0f);
}

TEST_F(CameraTest, TiltedCameraCentresWhatItLooksAtAndRaysInvertTheProjection) {
  // The game's view: high behind the soldier, looking down at 55°.
  Camera& camera = MakeCamera({0, 14, -10}, {55, 0, 0});
  const Transform& t = camera.GetTransform();
  // The viewing direction drops by sin 55°, about 0.82, for each metre, so from a height of 14 it
  // meets the ground after about 17.1 m. On the central axis this distance is also the depth.
  const float toGround = 14.0f / -t.Forward().y;
  const glm::vec3 groundCentre = t.Position() + t.Forward() * toGround;
  ExpectNear(camera.WorldToScreenPoint(groundCentre), {540, 960, toGround}, 1e-2f);

  for (glm::vec2 pixel : {glm::vec2(540, 960), glm::vec2(0, 0), glm::vec2(1080, 1920), glm::vec2(200, 1500)}) {
    SCOPED_TRACE(testing::Message() << "pixel (" << pixel.x << ", " << pixel.y << ")");
    const Ray ray = camera.ScreenPointToRay(pixel);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    EXPECT_NEAR(camera.WorldToScreenPoint(ray.origin).z, camera.nearClipPlane, 1e-4f) << "rays start on the near plane";
    // All points along a ray must fall on the pixel it was made from. A near and a far one are
    // tried, since a wrong direction shows more clearly the farther the point is.
    for (float distance : {1.0f, 25.0f}) {
      const glm::vec3 back = camera.WorldToScreenPoint(ray.GetPoint(distance));
      EXPECT_NEAR(back.x, pixel.x, 0.05f);
      EXPECT_NEAR(back.y, pixel.y, 0.05f);
    }
  }
}

TEST_F(CameraTest, FollowsTheScreenSize) {
  Camera& camera = MakeCamera({0, 0, -10}, {0, 0, 0});
  EXPECT_EQ(Screen::Width(), Screen::kDefaultWidth);
  EXPECT_EQ(Screen::Height(), Screen::kDefaultHeight);
  Screen::SetSize(1920, 1080);
  const float halfHeight = 10 * std::tan(glm::radians(30.0f));
  // The vertical field stays the same and the width follows the aspect: 5.77 * 16 / 9, about 10.26
  // m, now reaches the right edge.
  ExpectNear(camera.WorldToScreenPoint({halfHeight * 1920.0f / 1080.0f, halfHeight, 0}), {1920, 1080, 10}, 1e-2f);
  EXPECT_THROW(Screen::SetSize(0, 1080), std::invalid_argument);
  EXPECT_EQ(Screen::Width(), 1920) << "a refused size keeps the old one";
}

TEST_F(CameraTest, MainIsTheActiveCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::Main(), nullptr);
  world.CreateObject("Minimap").AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), nullptr) << "an untagged camera is not the main one";
  Camera& main = MakeCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(Camera::Main(), &main);
  // Main has already returned this camera, so the check also fails if an earlier answer is kept
  // after the camera was switched off.
  main.GetGameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, MatricesAgreeWithTheProjection) {
  Camera& camera = MakeCamera({2, 5, -8}, {30, 20, 0});
  const glm::vec3 point(1, 0, 3);
  // Dividing by w gives -1 to 1 across the screen, which the line below turns into 0 to 1 and then
  // into pixels. With a perspective projection w itself is the depth in front of the camera.
  const glm::vec4 clip = camera.ProjectionMatrix(Screen::Aspect()) * camera.ViewMatrix() * glm::vec4(point, 1);
  const glm::vec3 screen = camera.WorldToScreenPoint(point);
  EXPECT_NEAR((clip.x / clip.w * 0.5f + 0.5f) * 1080, screen.x, 1e-2f);
  EXPECT_NEAR(clip.w, screen.z, 1e-4f);
  EXPECT_LT((camera.ViewMatrix() * glm::vec4(point, 1)).z, 0) << "view space looks down -z";
}

TEST_F(CameraTest, AProjectionReadAgainFollowsThePoseTheLensAndTheScreen) {
  GameObject& rig = world.CreateObject("rig");
  Camera& camera = MakeCamera({0, 3, -10}, {20, 0, 0});
  // As a child of the rig the camera changes its place in the world when the rig moves, though its
  // own local pose stays untouched. The first two changes below depend on this.
  camera.GetTransform().SetParent(&rig.GetTransform());
  const glm::vec3 point(1, 0, 2);
  // What a camera in the same place, never asked before, shows.
  auto fresh = [&] {
    Camera& other = MakeCamera(camera.GetTransform().Position(), camera.GetTransform().EulerAngles());
    // The exact rotation replaces the one built from Euler angles, so rounding on the way through
    // the angles cannot blur the comparison.
    other.GetTransform().SetRotation(camera.GetTransform().Rotation());
    other.fieldOfView = camera.fieldOfView;
    const glm::vec3 shown = other.WorldToScreenPoint(point);
    // The helper carries the main camera's tag as well, so it must not stay behind in the world.
    Destroy(other.GetGameObject());
    return shown;
  };
  // The changes add up: each row starts from the state the one before it left, so the last one is
  // seen through a moved, turned and widened camera.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"the rig moves", [&] { rig.GetTransform().SetPosition({4, 0, 1}); }},
      {"the rig turns", [&] { rig.GetTransform().SetEulerAngles({0, 30, 0}); }},
      {"the camera turns", [&] { camera.GetTransform().SetLocalEulerAngles({35, 0, 0}); }},
      {"the lens widens", [&] { camera.fieldOfView = 75; }},
      {"the screen turns", [] { Screen::SetSize(1920, 1080); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    // This reading must come before the change. It gives the camera a projection it could wrongly
    // hold on to, which the reading afterwards would reveal.
    const glm::vec3 before = camera.WorldToScreenPoint(point);
    change();
    const glm::vec3 after = camera.WorldToScreenPoint(point);
    // Proves that the change moves this point on the screen at all. Without it the comparison with
    // a fresh camera could pass on a change that has no effect.
    EXPECT_NE(after, before);
    ExpectNear(after, fresh(), 1e-3f);
  }
}

}  // namespace
