#pragma once

#include <string_view>

namespace game {

// A set piece whose operations a scene event names, as a trigger volume's
// event does: `{"target": "Exit", "call": "TriggerPlayerBoarding"}`.
class SceneEventTarget {
 public:
  virtual ~SceneEventTarget() = default;
  // Whether `call` names one of its operations.
  virtual bool HasCall(std::string_view call) const = 0;
  // Runs the operation `call` names; an unknown name does nothing.
  virtual void Call(std::string_view call) = 0;
};

}  // namespace game
