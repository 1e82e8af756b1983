#pragma once

#include <cstdint>

#include "engine/core/Engine.h"

namespace engine {
class Text;
}

namespace game {

// Calls the next wave before its countdown ends, for money that grows with
// the seconds skipped; the button shows how much. It is up while the next
// wave may be called: its countdown runs and this wave has all come out.
class CallWaveEarlyButton final : public engine::Component {
  ENGINE_COMPONENT(CallWaveEarlyButton)

 public:
  // The money for skipping `secondsSkipped` seconds, rounded down.
  int32_t Bonus(int32_t secondsSkipped) const;
  // Starts the next wave now and pays the bonus; nothing when it may not.
  void CallNextWave();

  void Awake() override;
  void Update() override;
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Ref<engine::GameObject> _content;  // the button itself, shown when it may be used
  engine::Ref<engine::Text> _bonusText;
  float _moneyPerSecondSkipped = 1;
  int32_t _shownSeconds = -1;  // what the bonus text was made from
};

}  // namespace game
