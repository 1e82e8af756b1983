#include "game/common/Timing.h"

namespace game {

Timing& Timing::Instance() {
  engine::Ref<Timing>& living = engine::Living<Timing>();
  if (!living) {
    engine::GameObject& object = engine::World::Current().CreateObject("Timing Object");
    engine::DontDestroyOnLoad(object);
    living = &object.AddComponent<Timing>();
  }
  return *living;
}

void Timing::CallAction(float delay, engine::InlineFunction<void()> handler) {
  actions.push_back(DelayedAction{delay, 0, std::move(handler), nullptr});
}

void Timing::CallAction(float delay, engine::InlineFunction<void(Timing& sender)> handler) {
  actions.push_back(DelayedAction{delay, 0, nullptr, std::move(handler)});
}

void Timing::Awake() {
  actions.reserve(kActionRoom);
  actionsToRemove.reserve(kActionRoom);
}

void Timing::Update() {
  const float dt = engine::Time::DeltaTime();
  // Actions added by a callback join this same pass; no record moves until
  // the pass is over, so none is skipped.
  for (size_t i = 0; i < actions.size(); ++i) {
    actions[i].ElapsedTime += dt;
    if (actions[i].Delay > actions[i].ElapsedTime) continue;
    // Taken out first: a callback that schedules may grow the list under it.
    const engine::InlineFunction<void()> handler = std::move(actions[i].Handler);
    const engine::InlineFunction<void(Timing&)> completion = std::move(actions[i].Completion);
    try {
      if (handler) handler();
      if (completion) completion(*this);
    } catch (...) {
      // A failing action is dropped without a word; the next one still runs.
    }
    actionsToRemove.push_back(i);
  }
  for (auto it = actionsToRemove.rbegin(); it != actionsToRemove.rend(); ++it) {
    actions.erase(actions.begin() + static_cast<std::ptrdiff_t>(*it));
  }
  actionsToRemove.clear();
}

}  // namespace game
