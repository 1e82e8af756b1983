#include "game/ui/FpsCounter.h"

#include <cmath>
#include <numeric>
#include <string>

#include "engine/ui/Text.h"

namespace game {

void FpsCounter::AddFrame(double frameSeconds) {
  if (frameSeconds <= 0) return;
  fps[static_cast<size_t>(i)] = static_cast<float>(1.0 / frameSeconds);
  i = (i + 1) % sizeOfAverageFpsWindow;
}

int32_t FpsCounter::AverageFps() const {
  const float sum = std::accumulate(fps.begin(), fps.end(), 0.0f);
  return static_cast<int32_t>(std::lround(sum / static_cast<float>(sizeOfAverageFpsWindow)));
}

// The time between shown frames, not the game's frame time: every game
// frame is 1/60 s, however fast the window draws.
void FpsCounter::Update() {
  AddFrame(engine::Time::ShownFrameSeconds());
  const int32_t average = AverageFps();
  if (average == _shownFps) return;
  _shownFps = average;
  if (engine::Text* text = _fpsText.Get()) text->SetText(std::to_string(average));
}

void FpsCounter::Reflect(engine::Reflector& r) { r.Field("_fpsText", _fpsText); }

}  // namespace game
