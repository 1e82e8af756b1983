#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Engine.h"

namespace engine {
class Button;
}

namespace game {

// The privacy notice's choice, kept in the settings: accepted, the notice
// is not asked again and the game goes straight on to `sceneName`; declined,
// the game sends no analytics events, and the notice asks again at the
// next start. The buttons move on to the next scene themselves.
class ConsentChoice final : public engine::Component {
  ENGINE_COMPONENT(ConsentChoice)

 public:
  static constexpr const char* CONSENT_KEY = "AnalyticsConsent";
  static constexpr int32_t NOT_ASKED = 0;
  static constexpr int32_t ACCEPTED = 1;
  static constexpr int32_t DECLINED = 2;

  std::string sceneName;

  void Awake() override;
  void Reflect(engine::Reflector& r) override;

 private:
  void Choose(int32_t choice);

  engine::Ref<engine::Button> _accept;
  engine::Ref<engine::Button> _decline;
};

}  // namespace game
