#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

// A named node of the scene: a transform, a tag, a physics layer, an active
// flag and its components. Made and destroyed only through the World.
class GameObject final : public Object {
 public:
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int32_t Layer() const { return layer_; }
  void SetLayer(int32_t layer);
  // Layer changes counted over the whole process, so that a reader of many
  // objects' layers can tell when none has changed. Never part of play.
  static uint64_t LayerClock() { return layerClock_; }

  Transform& GetTransform() const { return *transform_; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return !prototype_ && activeUpToRoot_; }
  void SetActive(bool active);
  // A template's prototype: never awake, never updated; clones are.
  bool IsPrototype() const { return prototype_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component& AddComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    return Component::FirstOfType<T>(components_);
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
      if (T* match = component->As<T>()) found.push_back(match);
    }
    return found;
  }
  // Depth first, this object first; skips inactive objects unless asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* match = GetComponent<T>()) return match;
    for (Transform* child : transform_->Children()) {
      if (T* match = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return match;
    }
    return nullptr;
  }
  // The same components as GetComponentsInChildren, without a list.
  template <class T, class Fn>
  void ForEachComponentInChildren(bool includeInactive, Fn&& visit) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (const auto& component : components_) {
      if (T* match = component->As<T>()) visit(*match);
    }
    for (Transform* child : transform_->Children()) {
      child->GetGameObject().ForEachComponentInChildren<T>(includeInactive, visit);
    }
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }
  // This object first, then up the parents.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->Parent()) {
      if (T* match = t->GetGameObject().GetComponent<T>()) return match;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class World;
  friend class Transform;
  friend class ObjectList;
  GameObject(std::string name, bool prototype);

  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (const auto& component : components_) {
      if (T* match = component->As<T>()) found.push_back(match);
    }
    for (Transform* child : transform_->Children()) child->GetGameObject().CollectInChildren(found, includeInactive);
  }
  void OnParentChanged();
  // Works out again, for this object and all below it, whether every object
  // up to the root is active; called wherever an active flag or a parent changes.
  void RefreshActive();

  std::string name_;
  std::string tag_ = "Untagged";
  static inline uint64_t layerClock_ = 0;
  int32_t layer_ = 0;
  bool activeSelf_ = true;
  bool prototype_ = false;
  bool activeUpToRoot_ = true;  // this object's and every parent's active flag, see RefreshActive
  bool persistent_ = false;
  bool doomed_ = false;  // being removed at this end of frame
  bool retiring_ = false;  // going to the pool at this end of frame
  uint64_t listSerial_ = 0;  // its place in the world's list, see ObjectList
  // The template this object is a copy of, when it is the root of the copy.
  Ref<const GameObject> instanceOf_;
  bool copiedFrom_ = false;  // the pool may keep copies of it
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
bool RefAccessOf<T>::Assign(Object* object) {
  if (!object) {
    ref_.Reset();
    return true;
  }
  if (T* direct = dynamic_cast<T*>(object)) {
    ref_.Reset(direct);
    return true;
  }
  if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
    if (T* onObject = gameObject->GetComponent<T>()) {
      ref_.Reset(onObject);
      return true;
    }
  }
  return false;
}

// Shows or hides the object a designer field names; an empty field is left alone.
inline void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* target = object.Get()) target->SetActive(shown);
}

}  // namespace engine
