#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

// What a world knows of the game's shared state, one entry per type: "the
// living T", collections of a kind (all creatures, all placed sentries),
// values for the scene's time (a class's events) and values for the world's.
// Each entry is made on first use. When a scene unloads, the living things
// that outlive it (kept across loads) and the world's values stay, and
// everything else goes; all of it goes with the world.
class Registry {
 public:
  // "The living T": empty until set, and once its target is destroyed.
  template <class T>
  Ref<T>& Living() { return Entry<Ref<T>>(Kind::kLiving); }
  // A collection of a kind; ClearCollections empties it.
  template <class T>
  T& Collection() { return Entry<T>(Kind::kCollection); }
  // Any other shared value, for the scene's time.
  template <class T>
  T& Shared() { return Entry<T>(Kind::kShared); }
  // A shared value for the world's time, kept through scene changes.
  template <class T>
  T& Lasting() { return Entry<T>(Kind::kLasting); }

  // Forgets every collection of a kind; the things they named stay in the scene.
  void ClearCollections();
  // Keeps only the living things that survive the scene change.
  void OnSceneUnloaded();

 private:
  enum class Kind { kLiving, kCollection, kShared, kLasting };
  struct Value {
    virtual ~Value() = default;
    virtual bool Lives() const = 0;
    virtual void Clear() = 0;
  };
  template <class T>
  struct Held final : Value {
    T value{};
    bool Lives() const override {
      if constexpr (requires { value.GetObject(); }) return value.GetObject() != nullptr;
      return false;
    }
    // In place where it can, so a walk over it that clears it stays sound.
    void Clear() override {
      if constexpr (requires { value.clear(); }) value.clear();
      else value = T{};
    }
  };
  struct Slot {
    std::unique_ptr<Value> value;
    Kind kind = Kind::kShared;
  };

  // A small number per type, the same for every world of the process.
  static inline size_t nextTypeId_ = 0;
  template <class T>
  static size_t TypeId() {
    static const size_t id = nextTypeId_++;
    return id;
  }

  template <class T>
  T& Entry(Kind kind) {
    const size_t id = TypeId<T>();
    if (id >= slots_.size()) slots_.resize(id + 1);
    if (!slots_[id].value) slots_[id] = Slot{std::make_unique<Held<T>>(), kind};
    return static_cast<Held<T>*>(slots_[id].value.get())->value;
  }

  std::vector<Slot> slots_;
};

// The current world's registry, and its entries.
Registry& CurrentRegistry();
template <class T>
Ref<T>& Living() { return CurrentRegistry().Living<T>(); }
template <class T>
T& Collection() { return CurrentRegistry().Collection<T>(); }
template <class T>
T& Shared() { return CurrentRegistry().Shared<T>(); }
template <class T>
T& Lasting() { return CurrentRegistry().Lasting<T>(); }

// For a class with one living instance in the running scene: the latest to
// register is the one.
template <class T>
class LivingSlot {
 public:
  static void Register(T& living) { Living<T>().Reset(&living); }
  static T* Current() { return Living<T>().Get(); }
};

}  // namespace engine
