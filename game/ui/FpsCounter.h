#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Engine.h"

namespace engine {
class Text;
}

namespace game {

// Frames a second the window shows, averaged over the last 20 frames, for
// testers (with --debug). The average counts the empty slots until the
// window has filled once; headless, nothing is shown, so nothing is counted.
class FpsCounter final : public engine::Component {
  ENGINE_COMPONENT(FpsCounter)

 public:
  static constexpr int32_t sizeOfAverageFpsWindow = 20;

  // Adds one frame that took `frameSeconds`; none at 0 or less.
  void AddFrame(double frameSeconds);
  // The average of the window, rounded to a whole number.
  int32_t AverageFps() const;

  void Update() override;
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Ref<engine::Text> _fpsText;
  std::array<float, sizeOfAverageFpsWindow> fps{};
  int32_t i = 0;
  int32_t _shownFps = -1;
};

}  // namespace game
