#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "game/audio/SoundCueTable.h"

namespace engine {
class Mixer;
}

namespace game {

// The game's ears: hears the moments the game raises (engine::RaiseCue) and
// the level-ups, plays their sounds from the cue table, plays each scene's
// music, and follows the player's volumes in the settings store. It lives
// on an object of its own that survives scene loads, so its listeners go
// with it.
class GameSound final : public engine::Component {
  ENGINE_COMPONENT(GameSound)

 public:
  static constexpr std::string_view kTableName = "SoundCues";
  static constexpr std::string_view kMusicVolumeKey = "MusicVolume";
  static constexpr std::string_view kEffectsVolumeKey = "EffectsVolume";
  static constexpr std::string_view kLevelUpMoment = "LevelUp";

  // Starts listening in the current world with `table` (no table: silence).
  static GameSound& Install(std::shared_ptr<const SoundCueTable> table);

  // What the cue table calls the thing `source` belongs to: a creature's
  // type, a stratagem's type, "Mine", "Soldier"; empty for anything else.
  static std::string_view KindOf(const engine::GameObject& source);
  // What a player who never chose hears for the volume setting `key`: the
  // cue table's; nothing for another key or in a world without sound.
  static std::optional<int32_t> DefaultSetting(std::string_view key);

  void Update() override;

 private:
  void Listen(std::shared_ptr<const SoundCueTable> table);
  void Hear(const engine::GameObject& source, std::string_view moment);
  void PlayMusicFor(std::string_view scene);

  std::shared_ptr<const SoundCueTable> table_;
  engine::Mixer* mixer_ = nullptr;
};

}  // namespace game
