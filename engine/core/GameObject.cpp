/*
 * Keeps an object's cached active state and component list in step with its place in the tree, and
 * tells the current World, if there is one, of added components and active changes. Active state
 * flows downwards: an object combines its own flag with its parent's cached result, so the parent
 * must be worked out first.
 */
#include "engine/core/GameObject.h"

#include <cassert>

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name, bool prototype) : name_(std::move(name)), prototype_(prototype) {
  auto transform = std::make_unique<Transform>();
  transform->gameObject_ = this;
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
  // Children are separate objects; they are removed by the World.
  if (transform_->Parent()) std::erase(transform_->Parent()->children_, transform_);
  // The parent link goes before RefreshActive, which reads it: a child held inactive only by its
  // parents counts as active again once it is a root.
  for (Transform* child : transform_->children_) {
    child->parent_ = nullptr;
    child->Moved();
    child->GetGameObject().RefreshActive();
  }
}

void GameObject::SetLayer(int32_t layer) {
  layer_ = layer;
  ++layerClock_;
}

void GameObject::RefreshActive() {
  const Transform* parent = transform_->Parent();
  activeUpToRoot_ = activeSelf_ && (!parent || parent->GetGameObject().activeUpToRoot_);
  for (Transform* child : transform_->children_) child->GetGameObject().RefreshActive();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool wasActive = ActiveInHierarchy();
  activeSelf_ = active;
  RefreshActive();
  const bool isActive = ActiveInHierarchy();
  // Under an inactive parent the flag flips but the object stays inactive, so the World hears
  // nothing.
  if (wasActive != isActive && World::Exists()) World::Current().OnObjectActiveChanged(*this, isActive);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component& added = *component;
  // A class that merely inherited its base's number would share the cast offsets ComponentCast
  // remembers for that base.
  assert(typeid(added) == *ComponentTypes()[added.TypeId()] && "each component class declares ENGINE_COMPONENT");
  added.gameObject_ = this;
  added.KeepRoutineRoom();
  components_.push_back(std::move(component));
  if (World::Exists()) World::Current().OnComponentAdded(added);
  return added;
}

void GameObject::OnParentChanged() {
  RefreshActive();
  for (const auto& component : components_) component->OnTransformParentChanged();
  // Moving under an inactive parent, or out from under one, changes what is active.
  if (World::Exists()) World::Current().OnObjectActiveChanged(*this, ActiveInHierarchy());
}

}  // namespace engine
