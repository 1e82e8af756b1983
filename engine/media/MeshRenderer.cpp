/*
 * Builds the matrix a mesh is drawn with and reflects its settings, the shared renderer fields
 * last.
 */
#include "engine/media/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"

namespace engine {

// glm::scale multiplies on the right, so size stretches the mesh along its own axes before the
// pose applies.
glm::mat4 MeshRenderer::DrawMatrix() const { return glm::scale(GetTransform().LocalToWorld(), size); }

void MeshRenderer::Reflect(Reflector& r) {
  r.Field("mesh", mesh);
  r.Field("size", size);
  r.Field("model", model);
  r.Field("segments", segments);
  r.Field("ringInnerRatio", ringInnerRatio);
  ReflectRenderer(r);
}

}  // namespace engine
