#pragma once

#include "engine/core/Engine.h"

namespace game {

// Fetches the developer's package page once at start-up and drops the
// answer; the game does not depend on it. Web requests go out only when the
// app is configured with an address.
class GetWebPage final : public engine::Component {
  ENGINE_COMPONENT(GetWebPage)

 public:
  static constexpr const char* PAGE_ADDRESS = "http://wiki.varnokgames.example/packages";

  engine::Routine IGetWebPage();

  void Start() override { StartRoutine(IGetWebPage()); }
};

}  // namespace game
