#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// A list of listeners. A listener added with an owner is skipped, and
// dropped, once that owner has been destroyed. Copying an event copies no
// listeners: a cloned component starts with nobody listening.
template <class... Args>
class Event {
 public:
  using ListenerId = uint64_t;

  Event() = default;
  Event(const Event&) {}
  Event& operator=(const Event&) {
    listeners_.clear();
    return *this;
  }

  ListenerId AddListener(std::function<void(Args...)> call) { return Add(Handle{}, false, std::move(call)); }
  ListenerId AddListener(const Object& owner, std::function<void(Args...)> call) {
    return Add(owner.GetHandle(), true, std::move(call));
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
  }
  void RemoveListeners(const Object& owner) {
    std::erase_if(listeners_, [&](const Listener& l) { return l.hasOwner && l.owner == owner.GetHandle(); });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size(); }

  // Listeners added during the call are not called this time.
  void Invoke(Args... args) {
    const std::vector<Listener> snapshot = listeners_;
    bool anyGone = false;
    for (const Listener& listener : snapshot) {
      if (listener.hasOwner && !Object::Resolve(listener.owner)) {
        anyGone = true;
        continue;
      }
      listener.call(args...);
    }
    if (anyGone) {
      std::erase_if(listeners_, [](const Listener& l) { return l.hasOwner && !Object::Resolve(l.owner); });
    }
  }

 private:
  struct Listener {
    ListenerId id;
    Handle owner;
    bool hasOwner;
    std::function<void(Args...)> call;
  };

  ListenerId Add(Handle owner, bool hasOwner, std::function<void(Args...)> call) {
    listeners_.push_back(Listener{++nextId_, owner, hasOwner, std::move(call)});
    return nextId_;
  }

  std::vector<Listener> listeners_;
  ListenerId nextId_ = 0;
};

}  // namespace engine
