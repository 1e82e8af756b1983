#pragma once

#include <functional>
#include <span>
#include <string_view>

namespace app {

// The battle moments --screenshot-on can wait for, besides the screens the
// autopilot reads ("cards", "summary"): the picture is taken at the moment
// itself, wherever play puts it.
std::span<const std::string_view> ScreenshotMomentNames();
// A check to ask once a frame: true from the frame that shows the moment
// `name` on; empty for a name not in the list.
std::function<bool()> ScreenshotMoment(std::string_view name);

}  // namespace app
