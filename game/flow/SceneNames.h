#pragma once

namespace game {

// The scenes of the game, by the names the scene list gives them.
namespace SceneNames {
inline constexpr const char* CONSENT = "Varnok Games DataPrivacy Scene";
inline constexpr const char* MAIN_MENU = "MainMenuScene";
inline constexpr const char* GAME = "GameScene";
}  // namespace SceneNames

}  // namespace game
