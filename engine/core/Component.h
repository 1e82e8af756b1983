#pragma once

#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// Declares a component's type name and its copy for cloning; put it first in
// the class body. The copy is member-wise, so a component's fields must be
// copyable; engine state (owner, routines, delayed calls) is never copied.
template <class T>
void AssignOrRebuild(T& self, const T& original) {
  if constexpr (std::is_copy_assignable_v<T>) {
    self = original;
  } else {
    std::destroy_at(&self);
    ::new (static_cast<void*>(&self)) T(original);
  }
}

// A pooled copy becomes a copy of `original` (of the same class) again in
// its own place: assigned where the class allows, so that its lists keep
// their room, else destroyed and built anew.
#define ENGINE_COMPONENT(Type)                                                    \
 public:                                                                          \
  static constexpr const char* kTypeName = #Type;                                 \
  const char* TypeName() const override { return #Type; }                         \
  uint32_t TypeId() const override { return ::engine::ComponentTypeId<Type>(); }  \
  std::unique_ptr<::engine::Component> CloneComponent() const override {          \
    return std::make_unique<Type>(*this);                                         \
  }                                                                               \
  void BecomeCopyOf(const ::engine::Component& original) override {               \
    ::engine::AssignOrRebuild(*this, static_cast<const Type&>(original));         \
  }

// A behaviour on a game object. Override only the calls the behaviour needs:
// a component whose Update, FixedUpdate or LateUpdate is not overridden is
// never called for it.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);
  // Takes `other`'s designer state and starts over as never woken; the
  // owner, the place in the call order and the slot stay.
  Component& operator=(const Component& other);
  ~Component() override;

  virtual const char* TypeName() const = 0;
  virtual uint32_t TypeId() const = 0;
  virtual std::unique_ptr<Component> CloneComponent() const = 0;
  virtual void BecomeCopyOf(const Component& original) = 0;
  // The designer fields, under their data names.
  virtual void Reflect(Reflector&) {}
  // Called once a template or scene has set the designer fields, to check
  // them; throw std::invalid_argument("field: expected ...") to reject the file.
  virtual void OnLoaded() {}
  // Called on a copy made ahead for the pool: takes the room its lists will
  // need in play, so that using it later allocates nothing.
  virtual void MakeRoom() {}

  GameObject& GetGameObject() const { return *gameObject_; }
  Transform& GetTransform() const;

  // A disabled component gets no per-frame calls, routines or delayed calls.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool IsActiveAndEnabled() const;

  // The first component of type T on this component's object.
  template <class T>
  T* GetComponent() const {
    return FirstOfType<T>(SiblingComponents());
  }

  // This component as a T (its class, a base or an interface), or null.
  template <class T>
  T* As() {
    return ComponentCast<T>(this, TypeId());
  }

  // The first of `components` that is a T, or null.
  template <class T>
  static T* FirstOfType(const std::vector<std::unique_ptr<Component>>& components) {
    for (const auto& component : components) {
      if (T* match = component->As<T>()) return match;
    }
    return nullptr;
  }

  // Timed routines: the first step runs inside the call.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();
  bool IsRoutineRunning(const RoutineHandle& handle) const;
  // Room for `count` routines at once, for a component that runs more than
  // a few, so that starting them grows no list.
  void KeepRoomForRoutines(size_t count) { routines_.reserve(count); }

  // Delayed calls by name, in scaled time.
  void Invoke(const std::string& name, float seconds, std::function<void()> call);
  void CancelInvoke(const std::string& name);
  void CancelAllInvokes();
  bool IsInvoking(const std::string& name) const;

  // Lifecycle, in engine order.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() { DropHook(kFixedUpdateHook); }
  virtual void Update() { DropHook(kUpdateHook); }
  virtual void LateUpdate() { DropHook(kLateUpdateHook); }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The object was moved under another parent.
  virtual void OnTransformParentChanged() {}

  // Physics and particle callbacks, after each fixed step.
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnParticleCollision(GameObject&) {}

 private:
  friend class World;
  friend class GameObject;
  static constexpr uint8_t kUpdateHook = 1, kFixedUpdateHook = 2, kLateUpdateHook = 4;
  // A frame call the class does not override: the world stops making it.
  void DropHook(uint8_t hook) { hooks_ = static_cast<uint8_t>(hooks_ & ~hook); }

  struct DelayedCall {
    std::string name;
    double dueTime;
    std::function<void()> call;
  };
  // Room taken as the component joins an object (routines) or is made ahead
  // for the pool (both), so that a battle's routines and delayed calls grow
  // no list; the lists never give room back.
  static constexpr size_t kRoutineRoom = 4, kDelayedCallRoom = 2;
  void KeepRoutineRoom() { KeepRoomForRoutines(kRoutineRoom); }
  void KeepTimedRoom() {
    KeepRoutineRoom();
    delayedCalls_.reserve(kDelayedCallRoom);
  }

  // Every component of the owning object, this one included.
  const std::vector<std::unique_ptr<Component>>& SiblingComponents() const;
  void AdvanceRoutines();
  // Runs the calls due by `gameTime`; `due` is the world's scratch list.
  void AdvanceInvokes(double gameTime, std::vector<DelayedCall>& due);
  bool HasTimedWork() const { return !routines_.empty() || !delayedCalls_.empty(); }
  // The game time before which no routine nor delayed call of this one is
  // due; minus infinity when one waits for the next frame or for real time.
  double NextTimedWake() const;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  uint8_t hooks_ = kUpdateHook | kFixedUpdateHook | kLateUpdateHook;
  uint64_t order_ = 0;  // creation order, for a deterministic call order
  static constexpr uint32_t kNotListed = UINT32_MAX;
  uint32_t typeSlot_ = kNotListed;  // its place in the world's list of its class
  std::vector<std::unique_ptr<RoutineState>> routines_;
  std::vector<DelayedCall> delayedCalls_;
};

}  // namespace engine
