#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/media/Ray.h"
#include "engine/physics/Unshared.h"

namespace engine {

// A perspective view along the object's forward (+z), drawn to the whole
// Screen. Screen points are pixels from the bottom-left corner.
class Camera final : public Component {
  ENGINE_COMPONENT(Camera)

 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  glm::vec4 backgroundColor{0.1f, 0.1f, 0.12f, 1.0f};

  // The first enabled camera tagged "MainCamera"; nullptr when there is none.
  static Camera* Main();

  // Pixels (x, y) and the depth in metres in front of the camera (z);
  // a point behind the camera has a negative z.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // From the near plane through the pixel (x, y).
  Ray ScreenPointToRay(const glm::vec2& screen) const;

  // World to view space, looking down the view's -z (OpenGL convention).
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(float aspect) const;

  void OnEnable() override;
  void OnDisable() override;
  void Reflect(Reflector& r) override;

 private:
  // The camera's pose without scale: its local space is the view frame.
  glm::mat4 CameraToWorld() const;
  // Projection times view for the screen's shape, worked out again only when
  // the camera has moved or its lens or the screen's shape has changed.
  const glm::mat4& WorldToClip() const;

  struct Lens {
    float fieldOfView, nearClipPlane, farClipPlane, aspect;
    bool operator==(const Lens&) const = default;
  };
  struct KeptClip {
    bool known = false;
    uint64_t poseCount = 0;  // Transform::PoseClock() when worked out
    Lens lens{};
    glm::mat4 worldToClip{1};
  };
  mutable Unshared<KeptClip> clip_;
};

}  // namespace engine
