/*
 * Plays the game's sounds and music by listening rather than being called. Install creates one
 * lasting object and hands it the cue table; Listen then subscribes to raised cues, loaded scenes
 * and new levels. Each cue is looked up by its moment and the kind of object it came from, and the
 * result goes to the mixer.
 */
#include "game/audio/GameSound.h"

#include "engine/audio/CueBus.h"
#include "engine/audio/Mixer.h"
#include "engine/core/World.h"
#include "engine/services/SceneManager.h"
#include "engine/services/SettingsStore.h"
#include "game/enemies/Enemy.h"
#include "game/player/Player.h"
#include "game/progression/LevelUpManager.h"
#include "game/stratagems/Skill.h"
#include "game/stratagems/StratagemMine.h"

namespace game {
namespace {

template <class E>
std::string_view NameOf(E value) {
  // The value is used as an index, so the names must stand in the enum's numeric order, starting
  // from zero.
  return engine::EnumNames<E>::names[static_cast<size_t>(value)];
}

}  // namespace

GameSound& GameSound::Install(std::shared_ptr<const SoundCueTable> table) {
  engine::World& world = engine::World::Current();
  engine::GameObject& holder = world.CreateObject("GameSound");
  // The holder must outlive scene changes, or the music for the next scene would have no listener.
  world.DontDestroyOnLoad(holder);
  GameSound& sound = holder.AddComponent<GameSound>();
  engine::Living<GameSound>().Reset(&sound);
  sound.Listen(std::move(table));
  return sound;
}

void GameSound::Listen(std::shared_ptr<const SoundCueTable> table) {
  table_ = std::move(table);
  // Without a table nothing is subscribed, so Hear and PlayMusicFor can use table_ and mixer_
  // unchecked.
  if (!table_) return;
  engine::World& world = engine::World::Current();
  mixer_ = &world.GetSubsystem<engine::Mixer>();
  mixer_->UseBank(table_->Bank().Shared());
  world.GetSubsystem<engine::CueBus>().raised.AddListener(
      *this, [this](const engine::GameObject& source, std::string_view moment) { Hear(source, moment); });
  engine::SceneManager::SceneLoaded().AddListener(*this, [this](const std::string& scene) { PlayMusicFor(scene); });
  LevelUpManager::OnNewLevel().AddListener(*this,
                                           [this](int32_t) { mixer_->Play(table_->SoundFor(kLevelUpMoment, {})); });
  // Volumes are set before the music starts. The current scene is then played directly, as the
  // listener only hears of later loads.
  Update();
  PlayMusicFor(engine::SceneManager::ActiveSceneName());
}

// Climbs from the source to the root and stops at the first object it recognises, so a cue raised
// on an enemy's child part counts as that enemy. Nothing recognised gives an empty kind.
std::string_view GameSound::KindOf(const engine::GameObject& source) {
  for (const engine::Transform* at = &source.GetTransform(); at; at = at->Parent()) {
    const engine::GameObject& object = at->GetGameObject();
    if (const auto* enemy = object.GetComponent<Enemy>()) return NameOf(enemy->EnemyType());
    if (const auto* skill = object.GetComponent<Skill>()) return NameOf(skill->stratagemType);
    if (object.GetComponent<StratagemMine>()) return NameOf(StratagemType::Mine);
    if (object.GetComponent<Player>()) return "Soldier";
  }
  return {};
}

std::optional<int32_t> GameSound::DefaultSetting(std::string_view key) {
  const GameSound* sound = engine::Living<GameSound>().Get();
  // No value means that there is no sound object, no table or no default for this key.
  if (!sound || !sound->table_) return std::nullopt;
  if (key == kMusicVolumeKey) return sound->table_->DefaultMusicVolume();
  if (key == kEffectsVolumeKey) return sound->table_->DefaultEffectsVolume();
  return std::nullopt;
}

void GameSound::Hear(const engine::GameObject& source, std::string_view moment) {
  const std::string_view sound = table_->SoundFor(moment, KindOf(source));
  // An empty name means the table has no sound for this moment and kind.
  if (!sound.empty()) mixer_->Play(sound);
}

void GameSound::PlayMusicFor(std::string_view scene) { mixer_->PlayMusic(table_->MusicFor(scene), table_->MusicFade()); }

// The settings screen writes the volumes; they are heard from the next frame.
void GameSound::Update() {
  if (!mixer_) return;
  mixer_->SetVolumes(engine::SettingsStore::GetInt(kMusicVolumeKey, table_->DefaultMusicVolume()),
                     engine::SettingsStore::GetInt(kEffectsVolumeKey, table_->DefaultEffectsVolume()));
}

}  // namespace game
