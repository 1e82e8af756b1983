/*
 * Reduces the scene's lights to one sun and a short list of point lights, then hands them to a
 * shader program as uniforms. The choice is made once in the constructor, so Apply can serve
 * several programs with the same lights.
 */
#include "engine/render/SceneLighting.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/media/Camera.h"
#include "engine/media/Light.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

SceneLighting::SceneLighting(const std::vector<const Light*>& lights, const Camera& camera)
    : cameraPosition_(camera.GetTransform().Position()) {
  // Without a directional light this default direction stays in use for shadows, while the sun's
  // colour remains black.
  sunDirection_ = glm::normalize(sunDirection_);
  bool haveSun = false;
  std::vector<std::pair<float, const Light*>> points;
  for (const Light* light : lights) {
    if (light->lightType == LightType::Directional) {
      if (haveSun) continue;
      haveSun = true;
      sunDirection_ = -glm::normalize(light->GetTransform().Forward());
      sunColor_ = light->Radiance();
    } else if (light->range > 0 && light->intensity > 0) {
      const float distance = glm::distance(light->GetTransform().Position(), cameraPosition_);
      // A lower rank is better: intensity 5 at distance 10 ranks 2 and beats intensity 1 at
      // distance 4, which ranks 4. The check for positive intensity keeps the division valid.
      points.emplace_back(distance / light->intensity, light);
    }
  }
  std::sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  if (points.size() > kMaxPointLights) points.resize(kMaxPointLights);
  for (const auto& [rank, light] : points) {
    // The range travels in w beside the position.
    pointPositions_.emplace_back(light->GetTransform().Position(), light->range);
    pointColors_.push_back(light->Radiance());
  }
}

void SceneLighting::Apply(ShaderProgram& program, const SceneLook& look, const glm::vec3& fogColor) const {
  program.Set("uCameraPosition", cameraPosition_);
  program.Set("uSunDirection", sunDirection_);
  program.Set("uSunColor", sunColor_);
  program.Set("uSkyAmbient", look.skyAmbient);
  program.Set("uGroundAmbient", look.groundAmbient);
  program.Set("uPointCount", static_cast<int>(pointPositions_.size()));
  program.SetArray("uPointPositions", pointPositions_.data(), static_cast<int>(pointPositions_.size()));
  program.SetArray("uPointColors", pointColors_.data(), static_cast<int>(pointColors_.size()));
  program.Set("uFogColor", fogColor);
  program.Set("uFogRange", glm::vec2(look.hazeStart, look.hazeEnd));
}

}  // namespace engine
