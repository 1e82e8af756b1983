/*
 * Works out the combined effect of canvas groups by walking from an object up to the root on every
 * query. Nothing is cached, so a changed group or a new parent shows in the next call.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Visits the object's own groups first, then each parent's. A group switched off is skipped, but
// the walk goes on above it.
template <class Fn>
void ForEachGroupAbove(const GameObject& object, Fn&& visit) {
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
    for (const auto& component : t->GetGameObject().Components()) {
      const CanvasGroup* group = component->As<CanvasGroup>();
      if (group && group->Enabled()) visit(*group);
    }
  }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

float CanvasGroup::AlphaAt(const GameObject& object) {
  float alpha = 1;
  // Clamped again because Reflect exposes alpha_ directly, past SetAlpha. Two nested groups at 0.5
  // give 0.25.
  ForEachGroupAbove(object, [&](const CanvasGroup& group) { alpha *= std::clamp(group.alpha_, 0.0f, 1.0f); });
  return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
  bool interactable = true;
  ForEachGroupAbove(object, [&](const CanvasGroup& group) { interactable = interactable && group.interactable_; });
  return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
  bool blocks = true;
  ForEachGroupAbove(object, [&](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts_; });
  return blocks;
}

void CanvasGroup::Reflect(Reflector& r) {
  r.Field("alpha", alpha_);
  r.Field("interactable", interactable_);
  r.Field("blocksRaycasts", blocksRaycasts_);
}

}  // namespace engine
