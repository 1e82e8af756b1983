#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A slot index plus a generation, in the registry of one World: a handle to
// an object that may be gone.
struct Handle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never issued, so a default handle is empty
  uint32_t world = 0;       // the serial number of its World; 0 for none
  bool operator==(const Handle&) const = default;
};

// Base of everything a Ref can point at: game objects and components.
// Each live object owns one slot of the registry of the World it was made
// in; destroying it bumps the slot's generation, so every handle to it reads
// as empty from then on.
class ObjectRegistry;

class Object {
 public:
  Object();
  Object(const Object&);  // a copy is a new object with a slot of its own
  // An assigned object keeps its own slot.
  Object& operator=(const Object&) { return *this; }
  virtual ~Object();

  Handle GetHandle() const { return handle_; }
  bool IsDestroyRequested() const { return destroyRequested_; }

  // The live object behind a handle in the current World, or nullptr once
  // it is gone (or when there is no World).
  static Object* Resolve(Handle handle);
  // Whether the object behind a handle is still there: Resolve(handle) != nullptr.
  static bool IsLive(Handle handle);
  static size_t LiveCount();

 private:
  friend class World;
  static ObjectRegistry& CurrentRegistry();
  // A pooled object leaves its slot when it retires (every handle to it
  // reads as empty) and takes a new one when it is used again.
  void Unregister();
  void Reregister();
  ObjectRegistry* registry_;  // of the World it was made in
  Handle handle_;
  bool destroyRequested_ = false;
};

}  // namespace engine
