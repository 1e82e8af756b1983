/*
 * Draws one frame of a scene. Sort first turns the gathered contents into opaque batches, shadow
 * spots and two lists of see-through layers, and the drawing steps then consume those in a fixed
 * order: opaque, shadows, blended, additive. Opaque meshes are grouped by key so that a group
 * takes one call, while blended layers go far to near and join just with like neighbours. The
 * steps share GL state: each relies on the masks, blending and depth settings the one before it
 * leaves behind.
 */
#include "engine/render/ScenePass.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/media/Camera.h"
#include "engine/media/LineRenderer.h"
#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/ParticleSystem.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/LineRibbon.h"
#include "engine/render/SceneContents.h"

namespace engine {
namespace {

// Just above the ground, so the spots win the depth test against it.
constexpr float kShadowHeight = 0.015f;
constexpr int kShieldRipples = 10;

// Scale in xy and offset in zw; without a material the UVs pass unchanged.
glm::vec4 UvTransformOf(const Material* material) {
  if (!material) return {1, 1, 0, 0};
  return {material->TextureScale(), material->TextureOffset()};
}

bool Flat(MeshKind kind) { return kind == MeshKind::Plane || kind == MeshKind::Ring; }

// A shield property the dome may not have yet: its resting value then.
float FloatOr(const Material& material, const char* name, float fallback) {
  return material.HasFloat(name) ? material.GetFloat(name) : fallback;
}

}  // namespace

ScenePass::ScenePass(const std::filesystem::path& shaderDir)
    : lit_(shaderDir, "mesh", "lit"),
      unlit_(shaderDir, "mesh", "unlit"),
      shield_(shaderDir, "mesh", "shield"),
      blob_(shaderDir, "blob", "blob"),
      shade_(shaderDir, "fullscreen", "shade"),
      particle_(shaderDir, "particle", "particle"),
      line_(shaderDir, "line", "line") {
  // The full-screen triangle reads no attributes, but still gets a vertex array of its own to draw
  // with.
  glGenVertexArrays(1, &emptyArray_);
  glGenVertexArrays(1, &lineArray_);
  glBindVertexArray(lineArray_);
  glGenBuffers(1, &lineVertices_);
  glGenBuffers(1, &lineIndices_);
  glBindBuffer(GL_ARRAY_BUFFER, lineVertices_);
  // The vertex array records this element buffer binding, so DrawLine gets the index buffer back
  // by binding the array alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, lineIndices_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
  glBindVertexArray(0);
}

ScenePass::~ScenePass() {
  glDeleteBuffers(1, &lineIndices_);
  glDeleteBuffers(1, &lineVertices_);
  glDeleteVertexArrays(1, &lineArray_);
  glDeleteVertexArrays(1, &emptyArray_);
}

// No material, or a shader name not listed here, counts as Lit.
ScenePass::Surface ScenePass::SurfaceOf(const Material* material) {
  if (!material) return Surface::Lit;
  const std::string& shader = material->Shader();
  if (shader == "Unlit") return Surface::Unlit;
  if (shader == "Transparent") return Surface::Transparent;
  if (shader == "Additive") return Surface::Additive;
  if (shader == "Shield") return Surface::Shield;
  return Surface::Lit;
}

void ScenePass::Draw(const SceneContents& contents, const Camera& camera, glm::ivec2 size, DrawStats& stats) {
  const Transform& eye = camera.GetTransform();
  viewProjection_ = camera.ProjectionMatrix(static_cast<float>(size.x) / static_cast<float>(size.y)) * camera.ViewMatrix();
  eye_ = eye.Position();
  cameraRight_ = eye.Right();
  cameraUp_ = eye.Up();
  // Has to exist before Sort, which asks it where the sun is to place the shadows.
  lighting_ = std::make_unique<SceneLighting>(contents.lights, camera);
  fogColor_ = glm::vec3(camera.backgroundColor);
  Sort(contents);

  // Alpha starts at 0, meaning no shadow. Clearing obeys the colour and depth masks, so both are
  // opened before glClear.
  glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, 0);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  // Alpha holds the shadows until they are laid down.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
  DrawOpaque(stats);
  DrawShadows(stats);
  // See-through layers are tested against the opaque depth but don't write their own, so one layer
  // can't cut out another.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  DrawLayers(blended_, false, stats);
  DrawLayers(additive_, true, stats);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void ScenePass::Sort(const SceneContents& contents) {
  // Batches are emptied but kept, so their keys and storage serve again next frame; DrawOpaque
  // skips those that stay empty.
  for (MeshBatch& batch : opaque_) batch.instances.clear();
  blobs_.clear();
  blended_.clear();
  additive_.clear();
  const glm::vec3 towardsSun = lighting_->SunDirection();
  for (const MeshRenderer* renderer : contents.meshes) {
    // The clips change just this drawn matrix, and both the depth and the shadow follow the posed
    // position.
    const glm::mat4 drawMatrix = contents.poses.Apply(renderer->GetTransform(), renderer->DrawMatrix());
    AddMesh(*renderer, drawMatrix, glm::distance(eye_, glm::vec3(drawMatrix[3])));
    const Surface surface = SurfaceOf(renderer->DrawnMaterial());
    const bool opaque = surface == Surface::Lit || surface == Surface::Unlit;
    // See-through surfaces and flat meshes leave no shadow spot.
    if (!renderer->castShadows || !opaque || Flat(renderer->mesh)) continue;
    if (auto footprint = FootprintOf(drawMatrix, towardsSun, look_.shadowStrength)) {
      blobs_.push_back({glm::vec4(footprint->centre, footprint->radius), glm::vec4(footprint->strength, kShadowHeight, 0, 0)});
    }
  }
  for (const ParticleSystem* system : contents.particles) {
    if (system->ParticleCount() == 0) continue;
    AddParticles(*system, glm::distance(eye_, system->GetTransform().Position()));
  }
  for (const LineRenderer* line : contents.lines) {
    if (line->PositionCount() < 2) continue;
    const std::vector<glm::vec3> points = line->WorldPositions();
    // The point halfway between the two ends stands for the whole line when it is sorted by depth.
    const glm::vec3 middle = (points.front() + points.back()) * 0.5f;
    const Material* material = line->DrawnMaterial();
    Layer layer{Layer::Kind::Line, glm::distance(eye_, middle), {}, {}, line, material};
    (SurfaceOf(material) == Surface::Additive ? additive_ : blended_).push_back(layer);
  }
}

// Splits a renderer into a key, what must be the same within one draw call, and an instance, what
// may differ from copy to copy. Two crates that differ in colour or flash share a batch; a
// different texture, UV transform or grain starts another.
void ScenePass::AddMesh(const MeshRenderer& renderer, const glm::mat4& drawMatrix, float depth) {
  const GpuMesh* mesh = meshes_.MeshFor(renderer);
  if (!mesh) return;
  const Material* material = renderer.DrawnMaterial();
  const Surface surface = SurfaceOf(material);
  const MeshKey key{mesh, surface, material ? textures_.Find(material->Texture()) : nullptr, UvTransformOf(material),
                    material ? material->GetFloat("grain") : 0.0f};
  const MeshInstance instance{drawMatrix, renderer.DrawnColor(), glm::vec4(material ? material->GetFloat("flash") : 0, 0, 0, 0)};
  switch (surface) {
    case Surface::Lit:
    case Surface::Unlit: {
      auto batch = std::find_if(opaque_.begin(), opaque_.end(), [&](const MeshBatch& b) { return b.key == key; });
      // Inserting can move the vector's storage, so the search result is replaced by the iterator
      // insert returns.
      if (batch == opaque_.end()) batch = opaque_.insert(opaque_.end(), MeshBatch{key, {}});
      batch->instances.push_back(instance);
      return;
    }
    case Surface::Transparent: blended_.push_back({Layer::Kind::Mesh, depth, key, instance, &renderer, material}); return;
    case Surface::Additive: additive_.push_back({Layer::Kind::Mesh, depth, key, instance, &renderer, material}); return;
    // Shields are sorted among the blended layers by depth, although DrawShield adds their light.
    case Surface::Shield: blended_.push_back({Layer::Kind::Shield, depth, key, instance, &renderer, material}); return;
  }
}

void ScenePass::AddParticles(const ParticleSystem& system, float depth) {
  // A particle system takes its look from a renderer beside it, if there is one.
  const Renderer* look = system.GetComponent<Renderer>();
  const Material* material = look ? look->DrawnMaterial() : nullptr;
  const bool additive = SurfaceOf(material) == Surface::Additive;
  // The mesh stays unset, so systems with the same surface and texture have equal keys and can be
  // drawn as one run.
  MeshKey key;
  key.surface = additive ? Surface::Additive : Surface::Transparent;
  key.texture = material ? textures_.Find(material->Texture()) : nullptr;
  (additive ? additive_ : blended_).push_back({Layer::Kind::Particles, depth, key, {}, &system, material});
}

void ScenePass::UseMeshProgram(ShaderProgram& program, const MeshKey& key) {
  program.Use();
  program.Set("uViewProjection", viewProjection_);
  program.Set("uUvTransform", key.uvTransform);
  program.Set("uTextured", key.texture ? 1.0f : 0.0f);
  program.Set("uTexture", 0);
  if (key.texture) key.texture->Bind(0);
  program.Set("uGrain", key.grain);
  // The unlit program gets no light or fog uniforms.
  if (&program == &lit_ || &program == &shield_) lighting_->Apply(program, look_, fogColor_);
}

void ScenePass::DrawOpaque(DrawStats& stats) {
  for (const MeshBatch& batch : opaque_) {
    if (batch.instances.empty()) continue;
    UseMeshProgram(batch.key.surface == Surface::Lit ? lit_ : unlit_, batch.key);
    meshes_.Draw(*batch.key.mesh, batch.instances, stats);
  }
}

// Works in two stages: the spots are gathered in the frame's alpha channel, then one full-screen
// triangle darkens the colours by that alpha. With no spots it returns before touching any state.
void ScenePass::DrawShadows(DrawStats& stats) {
  if (blobs_.empty()) return;
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // The maximum keeps overlapping spots from adding up: strengths 0.7 and 0.5 leave 0.7 rather
  // than 1.2. The depth test is still on, so spots behind opaque things stay hidden.
  glBlendEquation(GL_MAX);
  blob_.Use();
  blob_.Set("uViewProjection", viewProjection_);
  quads_.Draw(blobs_, stats);
  // The equation has to return to adding, since the shade triangle and the later layers blend with
  // it.
  glBlendEquation(GL_FUNC_ADD);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
  // The stored alpha is the weight: 0.7 gives 70% of the shade program's colour and 30% of the
  // scene's. Alpha itself is masked off again, so it isn't changed while it is being read.
  glBlendFunc(GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA);
  glDisable(GL_DEPTH_TEST);
  shade_.Use();
  shade_.Set("uShadowColor", look_.shadowColor);
  glBindVertexArray(emptyArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  stats.Count(1);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

// Sorts the layers, then cuts the list into runs of neighbours that one call can draw.
void ScenePass::DrawLayers(std::vector<Layer>& layers, bool additive, DrawStats& stats) {
  if (additive) {
    // Order does not change a sum: group alike things so they draw together.
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
      return std::tie(a.kind, a.key.mesh, a.key.texture) < std::tie(b.kind, b.key.mesh, b.key.texture);
    });
  } else {
    // Far to near, as each layer covers what is behind it; the stable sort keeps hierarchy order
    // at equal depth, so such layers don't swap between frames.
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) { return a.depth > b.depth; });
  }
  for (size_t first = 0; first < layers.size();) {
    // Set again for each run because DrawShield switches to additive blending.
    glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    const Layer& layer = layers[first];
    size_t last = first + 1;
    // Shields and lines go alone, since they have uniforms or geometry of their own. Meshes
    // ordered A, A, B, A make three runs: joining the last A to the first two would break the
    // depth order.
    const bool joins = layer.kind == Layer::Kind::Mesh || layer.kind == Layer::Kind::Particles;
    while (joins && last < layers.size() && layers[last].kind == layer.kind && layers[last].key == layer.key) ++last;
    switch (layer.kind) {
      case Layer::Kind::Mesh: DrawMeshRun(layers, first, last, stats); break;
      case Layer::Kind::Shield: DrawShield(layer, stats); break;
      case Layer::Kind::Particles: DrawParticleRun(layers, first, last, stats); break;
      case Layer::Kind::Line: DrawLine(layer, stats); break;
    }
    first = last;
  }
}

// Blended and additive meshes both use the unlit program; the blend function set by DrawLayers
// makes the difference. The first layer's key speaks for the run.
void ScenePass::DrawMeshRun(const std::vector<Layer>& layers, size_t first, size_t last, DrawStats& stats) {
  scratchMeshes_.clear();
  for (size_t i = first; i < last; ++i) scratchMeshes_.push_back(layers[i].instance);
  UseMeshProgram(unlit_, layers[first].key);
  meshes_.Draw(*layers[first].key.mesh, scratchMeshes_, stats);
}

void ScenePass::DrawShield(const Layer& layer, DrawStats& stats) {
  // A shield layer has a material for certain, because SurfaceOf answers Shield just for a
  // material naming that shader.
  const Material& material = *layer.material;
  UseMeshProgram(shield_, layer.key);
  shield_.Set("uTime", static_cast<float>(Time::GameTime()));
  shield_.Set("uRimColor", material.HasColor("rimColor") ? material.GetColor("rimColor") : glm::vec4(1));
  shield_.Set("uRimPower", FloatOr(material, "rimPower", 2.0f));
  shield_.Set("uPulseSpeed", material.GetFloat("pulseSpeed"));
  shield_.Set("uHitFlash", material.GetFloat("hitFlash"));
  shield_.Set("uGlow", FloatOr(material, "_Glow", 1.0f));
  shield_.Set("uDissolve", FloatOr(material, "_Dissolve", 1.0f));
  shield_.Set("uRecharge", FloatOr(material, "_Recharge", 1.0f));
  glm::vec4 hits[kShieldRipples];
  // The ripples are read from the properties _Hit0 to _Hit9.
  for (int i = 0; i < kShieldRipples; ++i) hits[i] = material.GetVector("_Hit" + std::to_string(i));
  shield_.SetArray("uHits", hits, kShieldRipples);
  // The dome glows: it adds light to what is behind it.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  meshes_.Draw(*layer.key.mesh, std::span(&layer.instance, 1), stats);
}

// Merges the particles of several systems into one upload. The tint isn't part of the key, so it
// is looked up per system and multiplied into the particle colours here.
void ScenePass::DrawParticleRun(const std::vector<Layer>& layers, size_t first, size_t last, DrawStats& stats) {
  scratchQuads_.clear();
  for (size_t i = first; i < last; ++i) {
    // The layer's kind vouches for this cast: Particles layers are made in AddParticles, with the
    // system as their source.
    const auto& system = *static_cast<const ParticleSystem*>(layers[i].source);
    const Renderer* look = system.GetComponent<Renderer>();
    const glm::vec4 tint = look ? look->DrawnColor() : glm::vec4(1);
    for (const Particle& particle : system.GetParticles()) {
      // The size travels in w beside the world position.
      scratchQuads_.push_back({glm::vec4(system.WorldPosition(particle), particle.size), particle.color * tint});
    }
  }
  const Texture* texture = layers[first].key.texture;
  particle_.Use();
  particle_.Set("uViewProjection", viewProjection_);
  particle_.Set("uCameraRight", cameraRight_);
  particle_.Set("uCameraUp", cameraUp_);
  particle_.Set("uTextured", texture ? 1.0f : 0.0f);
  particle_.Set("uTexture", 0);
  if (texture) texture->Bind(0);
  quads_.Draw(scratchQuads_, stats);
}

// The ribbon is rebuilt at each draw because its band turns towards the eye.
void ScenePass::DrawLine(const Layer& layer, DrawStats& stats) {
  const auto& line = *static_cast<const LineRenderer*>(layer.source);
  const MeshData ribbon = BuildLineRibbon(line.WorldPositions(), line.width, line.loop, eye_);
  // A width of 0 or less gives an empty ribbon.
  if (ribbon.indices.empty()) return;
  const Texture* texture = layer.material ? textures_.Find(layer.material->Texture()) : nullptr;
  line_.Use();
  line_.Set("uViewProjection", viewProjection_);
  line_.Set("uUvTransform", UvTransformOf(layer.material));
  line_.Set("uColor", line.DrawnColor());
  line_.Set("uTextured", texture ? 1.0f : 0.0f);
  line_.Set("uTexture", 0);
  if (texture) texture->Bind(0);
  // Has to come before the index upload, which reaches lineIndices_ through this array's element
  // binding.
  glBindVertexArray(lineArray_);
  glBindBuffer(GL_ARRAY_BUFFER, lineVertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ribbon.vertices.size() * sizeof(MeshVertex)), ribbon.vertices.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ribbon.indices.size() * sizeof(uint32_t)),
               ribbon.indices.data(), GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(ribbon.indices.size()), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  stats.Count(ribbon.TriangleCount());
}

}  // namespace engine
