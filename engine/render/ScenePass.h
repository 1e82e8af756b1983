#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "engine/render/DrawStats.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/MaterialTextures.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/QuadDrawer.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class Camera;
class LineRenderer;
class Material;
class MeshRenderer;
class ParticleSystem;
struct SceneContents;

// The 3D part of a frame, seen by one camera:
//   1. opaque meshes, lit or unlit, one instanced call per mesh and look;
//   2. blob shadows gathered in the frame's alpha, then laid over the ground;
//   3. see-through things back to front (meshes, the shield, alpha-blended
//      particles, lines), then everything that glows, added on top.
class ScenePass {
 public:
  explicit ScenePass(const std::filesystem::path& shaderDir);
  ~ScenePass();

  void Draw(const SceneContents& contents, const Camera& camera, glm::ivec2 size, DrawStats& stats);
  SceneLook& Look() { return look_; }

 private:
  enum class Surface { Lit, Unlit, Transparent, Additive, Shield };
  // What instances must share to be drawn in one call.
  struct MeshKey {
    const GpuMesh* mesh = nullptr;
    Surface surface = Surface::Lit;
    const Texture* texture = nullptr;
    glm::vec4 uvTransform{1, 1, 0, 0};
    float grain = 0;
    bool operator==(const MeshKey&) const = default;
  };
  struct MeshBatch {
    MeshKey key;
    std::vector<MeshInstance> instances;
  };
  // One see-through thing, drawn in depth order.
  struct Layer {
    enum class Kind { Mesh, Shield, Particles, Line } kind = Kind::Mesh;
    float depth = 0;
    MeshKey key;
    MeshInstance instance;
    const void* source = nullptr;  // the shield's renderer, the particle system, the line
    const Material* material = nullptr;
  };

  static Surface SurfaceOf(const Material* material);
  void Sort(const SceneContents& contents);
  void AddMesh(const MeshRenderer& renderer, const glm::mat4& drawMatrix, float depth);
  void AddParticles(const ParticleSystem& system, float depth);
  void DrawOpaque(DrawStats& stats);
  void DrawShadows(DrawStats& stats);
  void DrawLayers(std::vector<Layer>& layers, bool additive, DrawStats& stats);
  void DrawMeshRun(const std::vector<Layer>& layers, size_t first, size_t last, DrawStats& stats);
  void DrawShield(const Layer& layer, DrawStats& stats);
  void DrawParticleRun(const std::vector<Layer>& layers, size_t first, size_t last, DrawStats& stats);
  void DrawLine(const Layer& layer, DrawStats& stats);
  void UseMeshProgram(ShaderProgram& program, const MeshKey& key);

  SceneLook look_;
  ShaderProgram lit_, unlit_, shield_, blob_, shade_, particle_, line_;
  MeshLibrary meshes_;
  QuadDrawer quads_;
  MaterialTextures textures_;
  GLuint lineArray_ = 0, lineVertices_ = 0, lineIndices_ = 0, emptyArray_ = 0;

  // This frame's.
  glm::mat4 viewProjection_{1};
  glm::vec3 eye_{0};
  glm::vec3 cameraRight_{1, 0, 0}, cameraUp_{0, 1, 0};
  std::unique_ptr<SceneLighting> lighting_;
  glm::vec3 fogColor_{0};
  std::vector<MeshBatch> opaque_;
  std::vector<QuadInstance> blobs_;
  std::vector<Layer> blended_, additive_;
  std::vector<QuadInstance> scratchQuads_;
  std::vector<MeshInstance> scratchMeshes_;
};

}  // namespace engine
