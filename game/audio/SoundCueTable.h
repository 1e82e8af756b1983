#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundBank.h"
#include "engine/core/Engine.h"

namespace game {

// One line of the table: the sound of a moment ("Bite") for one kind of
// thing ("Enemy_02_Arachnoid"), or for any kind when `kind` is empty.
struct SoundCue {
  std::string moment;
  std::string kind;
  std::string sound;

  void Reflect(engine::Reflector& r) {
    r.Field("moment", moment);
    r.Field("kind", kind);
    r.Field("sound", sound);
  }
};

// The music loop of a scene.
struct SceneMusic {
  std::string scene;
  std::string sound;

  void Reflect(engine::Reflector& r) {
    r.Field("scene", scene);
    r.Field("sound", sound);
  }
};

// What the game sounds like: which sound of the bank each moment plays,
// each scene's music, and the volumes a new player starts with.
class SoundCueTable final : public engine::DataAsset {
  ENGINE_ASSET(SoundCueTable)

 public:
  // The sound for `moment` on `kind`, falling back to the line for any kind;
  // empty when the moment is silent.
  std::string_view SoundFor(std::string_view moment, std::string_view kind) const;
  // Empty for a scene without music.
  std::string_view MusicFor(std::string_view scene) const;

  const engine::Asset<engine::SoundBank>& Bank() const { return bank; }
  float MusicFade() const { return musicFade; }
  int32_t DefaultMusicVolume() const { return musicVolume; }
  int32_t DefaultEffectsVolume() const { return effectsVolume; }

  void Reflect(engine::Reflector& r) override;
  void OnLoaded() override;

 private:
  engine::Asset<engine::SoundBank> bank;
  std::vector<SoundCue> cues;
  std::vector<SceneMusic> music;
  float musicFade = 2;  // seconds of cross-fade between scenes' music
  int32_t musicVolume = 70;
  int32_t effectsVolume = 90;
};

}  // namespace game
