#pragma once

#include <string_view>

namespace game {

// The publisher's event names, as its dashboards know them.
namespace AnalyticsEvents {
inline constexpr std::string_view MAIN_MENU_LOADED = "main_menu_loaded";
inline constexpr std::string_view GAMEPLAY_STARTED = "gameplay_started";
inline constexpr std::string_view LEVEL_STARTED = "level_started";
inline constexpr std::string_view LEVEL_FAILED = "level_failed";
inline constexpr std::string_view LEVEL_COMPLETED = "level_completed";
inline constexpr std::string_view TUTORIAL_STEP_STARTED = "tutorial_step_started";
inline constexpr std::string_view TUTORIAL_STEP_COMPLETED = "tutorial_step_completed";
}  // namespace AnalyticsEvents

}  // namespace game
