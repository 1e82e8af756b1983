#pragma once

#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/data/StringTable.h"
#include "game/ui/QuickMessageType.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace game {

// One short message at a time in a banner near the top of the screen, in
// a warning or a mission style, hidden again after a while. A new message
// replaces the shown one; the earlier one's hide still comes when it is due.
class MessageController final : public engine::Component {
  ENGINE_COMPONENT(MessageController)

 public:
  // Keys of the string table; NESTS_DESTROYED takes {destroyed} and {count},
  // MISSION_RESULT {money}, {done} and {count} (the objectives).
  static constexpr const char* USING_STRATAGEM_INSIDE_MISSION = "MessageInsideTowerArea";
  static constexpr const char* MISSION_COMPLETED = "MessageMissionCompleted";
  static constexpr const char* NESTS_DESTROYED = "MessageNestsDestroyed";
  static constexpr const char* MISSION_RESULT = "MessageMissionResult";
  static constexpr float USE_DEFAULT = -1;
  static constexpr const char* HIDE_TRIGGER = "hide";

  static MessageController* Instance();

  // The text of `messageKey` in the string table, filled with `args`.
  // USE_DEFAULT for the duration or the offset keeps the designer's value.
  void ShowMessage(QuickMessageType messageType, std::string_view messageKey, float messageDuration,
                   float offsetY, engine::TextArgs args = {});
  void HideMessage();
  // Takes the shown message away this frame, without its hide animation
  // (which would wait for time to run again).
  void WithdrawMessage();
  // True when this object is the instance; a duplicate destroys its object.
  bool CreateInstance();

  float DefaultMessageDuration() const { return _defaultMessageDuration; }
  float DefaultPosY() const { return _defaultPosY; }

  void Awake() override;
  void Start() override;
  void Reflect(engine::Reflector& r) override;

 private:
  // What the mission left by the exit gave, once, as the next battle begins.
  void ShowLastMissionResult();

  engine::Ref<engine::GameObject> _messageContainer;
  engine::Ref<engine::GameObject> _bcgWarning;
  engine::Ref<engine::GameObject> _bcgMission;
  engine::Ref<engine::Animator> _anim;
  engine::Ref<engine::Text> _messageTextObject;
  float _defaultMessageDuration = 2;
  float _defaultPosY = 0;
};

}  // namespace game
