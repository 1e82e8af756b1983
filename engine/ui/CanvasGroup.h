#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Fades and locks a whole branch of the UI: its alpha multiplies into every
// group below it, and a group that is not interactable or does not block
// raycasts makes its whole branch so.
class CanvasGroup final : public Component {
  ENGINE_COMPONENT(CanvasGroup)

 public:
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

  // What the groups on `object` and above it add up to; disabled groups
  // count for nothing.
  static float AlphaAt(const GameObject& object);
  static bool InteractableAt(const GameObject& object);
  static bool BlocksRaycastsAt(const GameObject& object);

  void Reflect(Reflector& r) override;

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace engine
