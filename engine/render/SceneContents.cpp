/*
 * Collects what a frame draws by walking the active objects from the roots down, sorting enabled
 * components into lists by type. Animators become pose matrices instead, which have to be indexed
 * after the walk and before Apply is used. The lists hold plain pointers into the world, so they
 * are good just as long as those components live.
 */
#include "engine/render/SceneContents.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/media/Animator.h"
#include "engine/media/Light.h"
#include "engine/media/LineRenderer.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/ParticleSystem.h"

namespace engine {

void ClipPoses::Add(const Animator& animator) {
  if (animator.CurrentClip() == ClipKind::None) return;
  const Transform& target = animator.ClipTransform();
  const glm::mat4 world = target.LocalToWorld();
  // Read from the right: into the target's frame, pose there, and back to the world. The result
  // can be multiplied straight onto a world matrix.
  posed_.emplace_back(&target, world * animator.CurrentPose().Matrix() * glm::inverse(world));
}

void ClipPoses::Index() {
  // By target, keeping the order of the poses of one target.
  std::stable_sort(posed_.begin(), posed_.end(),
                   [](const Posed& a, const Posed& b) { return std::less<const Transform*>()(a.first, b.first); });
}

glm::mat4 ClipPoses::Apply(const Transform& at, const glm::mat4& world) const {
  if (posed_.empty()) return world;
  glm::mat4 result = world;
  // Innermost first: each pose is taken about its target's unposed frame.
  for (const Transform* t = &at; t; t = t->Parent()) {
    // Finds the first pose of this transform; it relies on the order Index made.
    const auto first = std::lower_bound(posed_.begin(), posed_.end(), t,
                                        [](const Posed& posed, const Transform* target) {
                                          return std::less<const Transform*>()(posed.first, target);
                                        });
    // Later poses go on the left. With P1 and P2 on the object and Q on its parent, the result is
    // Q * P2 * P1 * world.
    for (auto it = first; it != posed_.end() && it->first == t; ++it) result = it->second * result;
  }
  return result;
}

SceneContents SceneContents::Gather(const World& world) {
  SceneContents contents;
  world.ForEachRootObject([&](const GameObject& root) {
    if (root.ActiveSelf()) contents.Visit(root);
  });
  contents.poses.Index();
  return contents;
}

void SceneContents::Visit(const GameObject& object) {
  for (const auto& component : object.Components()) {
    const Component* c = component.get();
    if (!c->Enabled()) continue;
    if (auto* mesh = dynamic_cast<const MeshRenderer*>(c)) {
      meshes.push_back(mesh);
    } else if (auto* line = dynamic_cast<const LineRenderer*>(c)) {
      lines.push_back(line);
    } else if (auto* system = dynamic_cast<const ParticleSystem*>(c)) {
      particles.push_back(system);
    } else if (auto* light = dynamic_cast<const Light*>(c)) {
      lights.push_back(light);
    } else if (auto* animator = dynamic_cast<const Animator*>(c)) {
      poses.Add(*animator);
    }
  }
  for (const Transform* child : object.GetTransform().Children()) {
    const GameObject& childObject = child->GetGameObject();
    // An inactive child cuts off its whole subtree, even where objects below it are active
    // themselves.
    if (childObject.ActiveSelf()) Visit(childObject);
  }
}

}  // namespace engine
