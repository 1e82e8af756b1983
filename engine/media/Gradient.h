#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Reflect.h"

namespace engine {

struct GradientKey {
  float time = 0;  // 0..1
  glm::vec4 color{1};

  void Reflect(Reflector& r);
};

// A colour (with alpha) over 0..1, blended linearly between a few keys and
// held at the end keys outside them.
class Gradient {
 public:
  Gradient() = default;
  explicit Gradient(std::vector<GradientKey> keys);

  // White for a gradient without keys.
  glm::vec4 Evaluate(float time) const;
  const std::vector<GradientKey>& Keys() const { return keys_; }

  void Reflect(Reflector& r);

 private:
  // Ordered by time, whatever order the data lists them in.
  std::vector<GradientKey> keys_;
};

}  // namespace engine
