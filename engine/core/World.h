#pragma once

#include <cassert>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/InstancePool.h"
#include "engine/core/Layers.h"
#include "engine/core/ObjectList.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"

namespace engine {

// The running game: every object, the frame loop, the engine's subsystems
// and the state behind Time, Input, Random and Layers, which (like Ref) speak
// of the current World: the one made last, or the one MakeCurrent chose.
//
// A frame, in order: input; fixed steps (FixedUpdate, physics, contacts);
// Start for newly enabled components, then Update; routines and delayed
// calls, then tweens; LateUpdate; drawing; deferred destruction, then a
// requested scene change.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current() {
    assert(current_ && "no World exists");
    return *current_;
  }
  static bool Exists() { return current_ != nullptr; }
  // Makes this the world that the engine's static calls reach.
  void MakeCurrent() { current_ = this; }

  // A new empty object, active, awake at once (unless a load is under way).
  GameObject& CreateObject(std::string name = "GameObject", Transform* parent = nullptr);
  // A template's root or part: kept apart from the scene, never awake.
  GameObject& CreatePrototype(std::string name, Transform* parent = nullptr);
  void DestroyPrototype(GameObject& prototype);

  // A copy of `original` and its children. References between parts of the
  // original point at the matching parts of the copy.
  GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
  GameObject& Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                          Transform* parent = nullptr);
  template <class T>
    requires std::is_base_of_v<Component, T>
  T& Instantiate(const T& original, Transform* parent = nullptr) {
    return static_cast<T&>(MatchingComponent(original, Instantiate(original.GetGameObject(), parent)));
  }
  template <class T>
    requires std::is_base_of_v<Component, T>
  T& Instantiate(const T& original, const glm::vec3& position, const glm::quat& rotation, Transform* parent = nullptr) {
    return static_cast<T&>(
        MatchingComponent(original, Instantiate(original.GetGameObject(), position, rotation, parent)));
  }

  // Removes a game object (with its children) or a component at the end of
  // this frame, or after `delaySeconds` of scaled time. Refs to it read as
  // empty from then on. A copy of a template that still has the template's
  // shape goes to the pool, and the next copy of that template is made from it.
  void Destroy(Object* object, float delaySeconds = 0);
  // Makes `count` copies of the template `original` in the pool beforehand,
  // so that the battle's first copies make no objects either. They never wake.
  void Prewarm(const GameObject& original, size_t count);
  // How many copies Instantiate has made, from the pool or afresh.
  uint64_t CopiesMade() const { return copiesMade_; }
  // Retired copies of `original` kept in the pool.
  size_t PooledCount(const GameObject& original) const { return pool_.Count(original); }
  // Keeps a root object (or the root above it) through scene changes.
  void DontDestroyOnLoad(GameObject& object);

  // A root object by name, or a descendant by "Root/Child/Leaf".
  GameObject* Find(std::string_view path) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType() const {
    for (const auto& object : objects_) {
      if (!object->ActiveInHierarchy()) continue;
      if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  std::vector<GameObject*> RootObjects() const;
  // The same objects in the same order, without a list: `visit` must make
  // or destroy no object.
  template <class Fn>
  void ForEachRootObject(Fn&& visit) const {
    for (const auto& object : objects_) {
      if (!object->transform_->Parent() && !object->destroyRequested_) visit(*object);
    }
  }
  size_t ObjectCount() const { return objects_.size(); }
  // Every component that is a T (its class, a base or an interface) on an
  // object of the scene, active or not, in no set order; templates and
  // pooled copies are not among them. `visit` must make or destroy nothing.
  template <class T, class Fn>
  void ForEachComponent(Fn&& visit) const {
    for (uint32_t type = 0; type < byType_.size(); ++type) {
      const std::vector<Component*>& ofType = byType_[type];
      if (ofType.empty() || !ComponentCast<T>(ofType.front(), type)) continue;
      for (Component* component : ofType) visit(*ComponentCast<T>(component, type));
    }
  }

  // Objects made between BeginLoad and EndLoad are woken together at
  // EndLoad, so every Awake of a loading scene runs after all its objects
  // exist and before any Start.
  void BeginLoad();
  void EndLoad();
  // At the end of this frame: destroy every object not kept across loads,
  // then build the next scene with `build`.
  void RequestSceneChange(std::function<void()> build);
  bool IsSceneChangePending() const { return static_cast<bool>(pendingScene_); }

  // Queues input for the next frame.
  void PushInput(const InputEvent& event);
  // Takes back what is queued for the next frame, in the order it came.
  std::vector<InputEvent> TakeQueuedInput();
  // Sees every event as it is taken for a frame, for recording.
  void SetInputRecorder(std::function<void(uint64_t frame, const InputEvent&)> recorder);

  // Runs one frame of 1/60 s.
  void Frame();
  void RunFrames(uint64_t count) {
    for (uint64_t i = 0; i < count; ++i) Frame();
  }

  // The subsystem of type T, made on first use.
  template <class T>
  T& GetSubsystem() {
    for (auto& entry : subsystems_) {
      if (entry.type == std::type_index(typeid(T))) return static_cast<T&>(*entry.system);
    }
    auto system = std::make_unique<T>();
    T& result = *system;
    AddSubsystem(std::type_index(typeid(T)), std::move(system));
    return result;
  }
  // The living things, collections and shared values of the game; see Registry.
  Registry& GetRegistry() { return registry_; }

  template <class T>
  T* FindSubsystem() const {
    for (auto& entry : subsystems_) {
      if (entry.type == std::type_index(typeid(T))) return static_cast<T*>(entry.system.get());
    }
    return nullptr;
  }

 private:
  friend class GameObject;
  friend class Component;
  friend class Object;
  friend class Time;
  friend class Input;
  friend class Random;
  friend class Layers;

  struct Entry {
    uint64_t order;
    Component* component;
    // On the timed list, the game time its component is next due (kept
    // here so a waiting component is passed over without reading it).
    double wake = -std::numeric_limits<double>::infinity();
  };
  enum ListId { kUpdate, kFixed, kLate, kTimed, kListCount };
  struct CallList {
    std::vector<Entry> entries;
    std::vector<Entry> pending;  // added while the list was being walked
    bool walking = false;
    bool holes = false;
  };
  struct TimedDestroy {
    Handle target;
    double dueTime;
  };
  struct SubsystemEntry {
    std::type_index type;
    std::unique_ptr<Subsystem> system;
  };

  GameObject& MakeObject(std::string name, Transform* parent, bool prototype);
  void AddSubsystem(std::type_index type, std::unique_ptr<Subsystem> system);
  static Component& MatchingComponent(const Component& original, GameObject& copy);
  // Instantiate's copy of `from` and all below it, under `to`.
  GameObject& CopyTree(const GameObject& from, Transform* to);
  // Makes the retired `copy` a copy of `from` again, as CopyTree would.
  void RenewTree(const GameObject& from, GameObject& copy);
  void RetireCopies(GameObject& part);
  void Retire(GameObject& root);
  // Takes the retired and the doomed objects out of the world's list.
  void SweepObjects();
  // Shelves the copies retired since the last flush, once they have left the list.
  void PoolRetired();
  void MakeRoomForCopies(const std::vector<GameObject*>& parts, size_t count);

  // Activation.
  void OnComponentAdded(Component& component);
  void OnComponentEnabledChanged(Component& component);
  void OnObjectActiveChanged(GameObject& object, bool nowActive);
  void WakeComponent(Component& component);
  void SleepComponent(Component& component, bool objectDeactivated);
  void ListComponent(Component& component);
  void UnlistComponent(Component& component);
  void AddTimedWork(Component& component);
  // The scene's components by class, for ForEachComponent.
  void ListByType(Component& component);
  void UnlistByType(Component& component);

  // Call lists.
  void AddToList(ListId list, Component& component);
  void RemoveFromList(ListId list, const Component& component);
  template <class Fn>
  void WalkList(ListId list, Fn&& call);

  // Destruction.
  void FlushDestroyed();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) const;
  class SubtreeWalk;
  void ChangeScene();

  void RunStarts();

  static inline World* current_ = nullptr;
  static inline uint32_t worldsMade_ = 0;  // serial numbers tell one world's handles from another's

  // Declared first, so it outlives every object of this world.
  ObjectRegistry objectRegistry_;
  Time::State time_;
  Input::State input_;
  Random::State random_;
  Layers::Table layers_;
  uint64_t nextRoutineId_ = 0;
  ObjectList objects_;
  std::vector<std::unique_ptr<GameObject>> prototypes_;
  CallList lists_[kListCount];
  std::vector<Component*> pendingStart_;
  std::vector<std::vector<Component*>> byType_;  // by ComponentTypeId, see Component::typeSlot_
  std::vector<Component*> startingRoom_;  // RunStarts' room, kept between rounds
  std::vector<Object*> destroyQueue_;
  std::vector<TimedDestroy> timedDestroys_;
  std::vector<GameObject*> loadingObjects_;
  std::vector<Handle> loadingHandles_;  // EndLoad's, kept for the next
  // Subtree lists kept for the walks over an object and all below it, one
  // per depth (a Destroy inside an OnDisable nests), so that destroying or
  // showing an object allocates nothing once the battle runs.
  std::vector<std::unique_ptr<std::vector<GameObject*>>> subtrees_;
  // Instantiate's lists: each part of the original with its copy, and the
  // objects copied.
  std::vector<std::pair<const Object*, Object*>> copies_;
  std::vector<std::pair<const GameObject*, GameObject*>> copiedObjects_;
  // Objects leaving the list at this end of frame, and the roots of those
  // going to the pool.
  std::vector<GameObject*> leaving_;
  std::vector<GameObject*> retired_;
  std::vector<GameObject*> retiredParts_;
  InstancePool pool_;
  uint64_t copiesMade_ = 0;
  size_t subtreeDepth_ = 0;
  int loadDepth_ = 0;
  std::function<void()> pendingScene_;
  std::vector<Component::DelayedCall> dueCalls_;  // a component's calls being made, kept between frames
  std::vector<SubsystemEntry> subsystems_;
  Registry registry_;
  std::function<void(uint64_t, const InputEvent&)> inputRecorder_;
  uint64_t nextOrder_ = 1;
  double fixedAccumulator_ = 0;
  bool tearingDown_ = false;
};

// Shorthands for the current world.
inline GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr) {
  return World::Current().Instantiate(original, parent);
}
inline GameObject& Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent = nullptr) {
  return World::Current().Instantiate(original, position, rotation, parent);
}
template <class T>
  requires std::is_base_of_v<Component, T>
T& Instantiate(const T& original, Transform* parent = nullptr) {
  return World::Current().Instantiate(original, parent);
}
template <class T>
  requires std::is_base_of_v<Component, T>
T& Instantiate(const T& original, const glm::vec3& position, const glm::quat& rotation, Transform* parent = nullptr) {
  return World::Current().Instantiate(original, position, rotation, parent);
}
inline void Destroy(Object* object, float delaySeconds = 0) { World::Current().Destroy(object, delaySeconds); }
inline void Destroy(Object& object, float delaySeconds = 0) { World::Current().Destroy(&object, delaySeconds); }
inline void DontDestroyOnLoad(GameObject& object) { World::Current().DontDestroyOnLoad(object); }

// Makes `self` the living T unless another living one holds that place; a
// later one destroys its own object (at the end of the frame, so the
// caller's remaining steps still run). True when `self` holds it.
template <class T>
  requires std::is_base_of_v<Component, T>
bool ClaimLiving(T& self) {
  Ref<T>& living = Living<T>();
  if (living && living.Get() != &self) {
    Destroy(self.GetGameObject());
    return false;
  }
  living.Reset(&self);
  return true;
}

}  // namespace engine
