#pragma once

#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Asset.h"
#include "engine/media/MeshModel.h"
#include "engine/media/Renderer.h"

namespace engine {

// Every primitive is one metre across, centred on its object, its axis up
// (y); `size` stretches it. A Plane lies in x-z; a Ring is a flat band in
// x-z whose hole is `ringInnerRatio` of its outer radius.
enum class MeshKind : int32_t { Box, Sphere, Cylinder, Capsule, Cone, Plane, Ring, Model };

template <>
struct EnumNames<MeshKind> {
  static constexpr std::string_view names[] = {"Box", "Sphere", "Cylinder", "Capsule", "Cone", "Plane", "Ring", "Model"};
};

// A lit primitive or a small model, drawn with the object's world pose.
class MeshRenderer final : public Renderer {
  ENGINE_COMPONENT(MeshRenderer)

 public:
  MeshKind mesh = MeshKind::Box;
  glm::vec3 size{1};
  Asset<MeshModel> model;  // drawn when mesh is Model
  int32_t segments = 12;   // sides of round primitives, few for the low-poly look
  float ringInnerRatio = 0.85f;

  // The unit mesh's placement in the world: the object's pose times size.
  glm::mat4 DrawMatrix() const;

  void Reflect(Reflector& r) override;
};

}  // namespace engine
