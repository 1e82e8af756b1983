#pragma once

#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class LightType : int32_t { Directional, Point };

template <>
struct EnumNames<LightType> {
  static constexpr std::string_view names[] = {"Directional", "Point"};
};

// A directional light shines along its object's forward; a point light
// from its position, fading to nothing at `range`.
class Light final : public Component {
  ENGINE_COMPONENT(Light)

 public:
  LightType lightType = LightType::Directional;  // "type" names the component in data
  glm::vec3 color{1};
  float intensity = 1.0f;
  float range = 10.0f;  // point lights only
  bool castShadows = false;

  // The light's colour times its intensity.
  glm::vec3 Radiance() const { return color * intensity; }
  // How much of the light reaches `distance` metres away: 1 for a
  // directional light, a smooth fall to 0 at range for a point light.
  float Attenuation(float distance) const;

  void Reflect(Reflector& r) override;
};

}  // namespace engine
