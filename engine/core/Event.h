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
    RemoveAllListeners();
    return *this;
  }

  ListenerId AddListener(std::function<void(Args...)> call) { return Add(Handle{}, false, std::move(call)); }
  ListenerId AddListener(const Object& owner, std::function<void(Args...)> call) {
    return Add(owner.GetHandle(), true, std::move(call));
  }
  void RemoveListener(ListenerId id) {
    Remove([id](const Listener& l) { return l.id == id; });
  }
  void RemoveListeners(const Object& owner) {
    Remove([&](const Listener& l) { return l.hasOwner && l.owner == owner.GetHandle(); });
  }
  void RemoveAllListeners() {
    Remove([](const Listener&) { return true; });
  }
  // Room for `count` listeners, for an event that many come and go on.
  void Reserve(size_t count) { listeners_.reserve(count); }
  size_t ListenerCount() const {
    size_t count = added_.size();
    for (const Listener& listener : listeners_) count += listener.removed ? 0 : 1;
    return count;
  }

  // Calls the listeners there were when the call began, those removed during
  // it included; listeners added during the call are not called this time.
  void Invoke(Args... args) {
    if (invoking_ > 0) {
      InvokeNested(args...);
      return;
    }
    // The list stays put while it is walked: additions wait in `added_`,
    // removals only mark, so a steady call copies and allocates nothing.
    ++invoking_;
    bool anyGone = false;
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count; ++i) {
      const Listener& listener = listeners_[i];
      if (listener.hasOwner && !Object::IsLive(listener.owner)) {
        anyGone = true;
        continue;
      }
      listener.call(args...);
    }
    --invoking_;
    if (anyGone) {
      std::erase_if(listeners_, [](const Listener& l) { return l.hasOwner && !Object::IsLive(l.owner); });
    }
    FinishCall();
  }

 private:
  struct Listener {
    ListenerId id;
    Handle owner;
    bool hasOwner;
    std::function<void(Args...)> call;
    bool removed = false;
  };

  ListenerId Add(Handle owner, bool hasOwner, std::function<void(Args...)> call) {
    // A list that would grow first lets go of the listeners whose owners
    // have gone, so that owners coming and going keep it at its size.
    if (invoking_ == 0 && listeners_.size() == listeners_.capacity()) {
      std::erase_if(listeners_, [](const Listener& l) { return l.hasOwner && !Object::IsLive(l.owner); });
    }
    (invoking_ > 0 ? added_ : listeners_).push_back(Listener{++nextId_, owner, hasOwner, std::move(call)});
    return nextId_;
  }

  template <class Match>
  void Remove(Match match) {
    std::erase_if(added_, match);
    if (invoking_ == 0) {
      std::erase_if(listeners_, match);
      return;
    }
    for (Listener& listener : listeners_) listener.removed = listener.removed || match(listener);
  }

  // Drops what was removed during a call and takes in what was added.
  void FinishCall() {
    std::erase_if(listeners_, [](const Listener& l) { return l.removed; });
    for (Listener& listener : added_) listeners_.push_back(std::move(listener));
    added_.clear();
  }

  // A listener that raises the same event again: rare, so it may copy.
  void InvokeNested(Args... args) {
    std::vector<Listener> snapshot;
    for (const Listener& listener : listeners_) {
      if (!listener.removed) snapshot.push_back(listener);
    }
    snapshot.insert(snapshot.end(), added_.begin(), added_.end());
    for (const Listener& listener : snapshot) {
      if (!listener.hasOwner || Object::IsLive(listener.owner)) listener.call(args...);
    }
  }

  std::vector<Listener> listeners_;
  std::vector<Listener> added_;  // during a call
  int invoking_ = 0;
  ListenerId nextId_ = 0;
};

}  // namespace engine
