#pragma once

#include "engine/core/Engine.h"

namespace game {

// The main menu's "Resume battle": shown only while a battle can be resumed;
// a click takes the offer (see ResumeOffer).
class ResumeBattleButton final : public engine::Component {
  ENGINE_COMPONENT(ResumeBattleButton)

 public:
  void Awake() override;
  void Reflect(engine::Reflector&) override {}
};

}  // namespace game
