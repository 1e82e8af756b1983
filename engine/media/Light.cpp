/*
 * Works out how a light fades with distance and reflects its settings.
 */
#include "engine/media/Light.h"

#include <algorithm>

namespace engine {

float Light::Attenuation(float distance) const {
  if (lightType == LightType::Directional) return 1.0f;
  if (range <= 0) return 0.0f;
  // At range 10, distance 5 gives 0.5 squared, 0.25. Without the clamp, squaring would brighten
  // points beyond the range again.
  const float falloff = std::clamp(1.0f - distance / range, 0.0f, 1.0f);
  return falloff * falloff;
}

void Light::Reflect(Reflector& r) {
  r.Field("lightType", lightType);
  r.Field("color", color);
  r.Field("intensity", intensity);
  r.Field("range", range);
  r.Field("castShadows", castShadows);
}

}  // namespace engine
