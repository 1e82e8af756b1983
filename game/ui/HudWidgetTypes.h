#pragma once

namespace game {

// The battle HUD's small widgets: speed, calling a wave early, the wave
// preview, the objective arrows, the debug buttons and the frame counter.
void RegisterHudWidgetTypes();

}  // namespace game
