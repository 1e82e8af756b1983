#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Camera;
class Light;
class ShaderProgram;

// How the scene is lit beyond its Light components: the ambient from the
// sky and the ground, the tint of blob shadows, and the haze far away.
struct SceneLook {
  glm::vec3 skyAmbient{0.38f, 0.43f, 0.55f};
  glm::vec3 groundAmbient{0.27f, 0.22f, 0.19f};
  glm::vec3 shadowColor{0.10f, 0.06f, 0.08f};
  float shadowStrength = 0.7f;
  float hazeStart = 45.0f;  // metres from the camera
  float hazeEnd = 140.0f;
};

// The lights of one frame as the lit shader reads them: the first
// directional light as the sun, the brightest point lights near the camera.
class SceneLighting {
 public:
  static constexpr int kMaxPointLights = 8;

  SceneLighting(const std::vector<const Light*>& lights, const Camera& camera);

  // Towards the sun, for shading and for where shadows fall.
  glm::vec3 SunDirection() const { return sunDirection_; }
  void Apply(ShaderProgram& program, const SceneLook& look, const glm::vec3& fogColor) const;

 private:
  glm::vec3 cameraPosition_{0};
  glm::vec3 sunDirection_{0.3f, 0.8f, -0.5f};
  glm::vec3 sunColor_{0};
  std::vector<glm::vec4> pointPositions_;
  std::vector<glm::vec3> pointColors_;
};

}  // namespace engine
