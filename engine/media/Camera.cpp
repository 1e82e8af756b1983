#include "engine/media/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/media/Screen.h"

namespace engine {
namespace {

// The engine's forward is +z; the view space of a projection looks down -z.
const glm::mat4 kFlipZ = glm::scale(glm::mat4(1), glm::vec3(1, 1, -1));

// The world's enabled cameras, in the order they were enabled: bars facing
// the camera ask for it every frame, so it is not searched for among all objects.
struct EnabledCameras {
  std::vector<Ref<Camera>> cameras;
};

std::vector<Ref<Camera>>& CamerasEnabled() { return Lasting<EnabledCameras>().cameras; }

}  // namespace

Camera* Camera::Main() {
  if (!World::Exists()) return nullptr;
  for (const Ref<Camera>& camera : CamerasEnabled()) {
    if (camera && camera->GetGameObject().CompareTag(kMainCameraTag)) return camera.Get();
  }
  return nullptr;
}

void Camera::OnEnable() { CamerasEnabled().emplace_back(*this); }

void Camera::OnDisable() {
  std::erase_if(CamerasEnabled(), [this](const Ref<Camera>& camera) { return !camera || camera == this; });
}

glm::mat4 Camera::CameraToWorld() const {
  const Transform& t = GetTransform();
  return glm::translate(glm::mat4(1), t.Position()) * glm::mat4_cast(t.Rotation());
}

glm::mat4 Camera::ViewMatrix() const { return kFlipZ * glm::inverse(CameraToWorld()); }

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

const glm::mat4& Camera::WorldToClip() const {
  KeptClip& kept = clip_.value;
  const Lens lens{fieldOfView, nearClipPlane, farClipPlane, Screen::Aspect()};
  if (!kept.known || !(kept.lens == lens) || GetTransform().MovedSince(kept.poseCount)) {
    kept.worldToClip = ProjectionMatrix(lens.aspect) * ViewMatrix();
    kept.poseCount = Transform::PoseClock();
    kept.lens = lens;
    kept.known = true;
  }
  return kept.worldToClip;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec4 clip = WorldToClip() * glm::vec4(world, 1);
  // clip.w is the distance in front of the camera; keep it off zero.
  const float depth = clip.w;
  const float divisor = std::abs(depth) < 1e-6f ? (depth < 0 ? -1e-6f : 1e-6f) : depth;
  const glm::vec2 ndc = glm::vec2(clip) / divisor;
  const glm::vec2 pixels = (ndc * 0.5f + 0.5f) * Screen::Dimensions();
  return {pixels, depth};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  const glm::vec2 ndc = screen / Screen::Dimensions() * 2.0f - 1.0f;
  const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
  // A point one metre in front of the camera, in the camera's own frame.
  const glm::vec3 local(ndc.x * halfHeight * Screen::Aspect(), ndc.y * halfHeight, 1.0f);
  const glm::mat4 toWorld = CameraToWorld();
  const glm::vec3 direction = glm::normalize(glm::vec3(toWorld * glm::vec4(local, 0)));
  const glm::vec3 origin = glm::vec3(toWorld * glm::vec4(local * nearClipPlane, 1));
  return {origin, direction};
}

void Camera::Reflect(Reflector& r) {
  r.Field("fieldOfView", fieldOfView);
  r.Field("nearClipPlane", nearClipPlane);
  r.Field("farClipPlane", farClipPlane);
  r.Field("backgroundColor", backgroundColor);
}

}  // namespace engine
