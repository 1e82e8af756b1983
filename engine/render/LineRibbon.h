#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/MeshData.h"

namespace engine {

// A polyline as a flat band `width` wide that turns to face the eye, as
// triangles. UVs: u counts widths along the line (a texture tiles in squares),
// v runs 0..1 across. A looped line joins its end to its start.
MeshData BuildLineRibbon(const std::vector<glm::vec3>& points, float width, bool loop, const glm::vec3& eye);

}  // namespace engine
