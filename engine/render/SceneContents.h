#pragma once

#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Animator;
class GameObject;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class Transform;
class World;

// The animators' procedural clips, applied where they are drawn: a clip
// turns and moves its target in the target's own frame, and everything
// below the target goes along.
class ClipPoses {
 public:
  void Add(const Animator& animator);
  // After the last Add: makes Apply a search, not a walk of every pose.
  void Index();
  // `world`, the matrix of something drawn at `at`, as the clips above it pose it.
  glm::mat4 Apply(const Transform& at, const glm::mat4& world) const;

 private:
  // Per posed target: its world matrix, pose and inverse world folded into one.
  using Posed = std::pair<const Transform*, glm::mat4>;
  std::vector<Posed> posed_;
};

// Everything drawable in the active part of a world, in hierarchy order.
struct SceneContents {
  std::vector<const MeshRenderer*> meshes;
  std::vector<const LineRenderer*> lines;
  std::vector<const ParticleSystem*> particles;
  std::vector<const Light*> lights;
  ClipPoses poses;

  static SceneContents Gather(const World& world);

 private:
  void Visit(const GameObject& object);
};

}  // namespace engine
