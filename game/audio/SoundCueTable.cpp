/*
 * Answers which sound a moment or a scene plays by scanning the table's lists in order, and
 * refuses a table that breaks its rules. Reflect binds the fields by name, and OnLoaded checks
 * their values, throwing std::invalid_argument that names the first bad one. The lookups return
 * views into the table's own strings, or an empty view, so a result must not outlive the table.
 */
#include "game/audio/SoundCueTable.h"

#include <stdexcept>

namespace game {
namespace {

[[noreturn]] void Reject(const std::string& field, const std::string& expected) {
  throw std::invalid_argument(field + ": expected " + expected);
}

}  // namespace

std::string_view SoundCueTable::SoundFor(std::string_view moment, std::string_view kind) const {
  const SoundCue* anyKind = nullptr;
  for (const SoundCue& cue : cues) {
    if (cue.moment != moment) continue;
    // An exact kind wins wherever it stands, even below the line for any kind, so the general line
    // is only remembered until the scan ends. Among duplicates the first counts.
    if (cue.kind == kind) return cue.sound;
    if (cue.kind.empty() && !anyKind) anyKind = &cue;
  }
  return anyKind ? std::string_view(anyKind->sound) : std::string_view();
}

std::string_view SoundCueTable::MusicFor(std::string_view scene) const {
  for (const SceneMusic& line : music) {
    if (line.scene == scene) return line.sound;
  }
  return {};
}

void SoundCueTable::Reflect(engine::Reflector& r) {
  r.Field("bank", bank);
  r.Field("cues", cues);
  r.Field("music", music);
  r.Field("musicFade", musicFade);
  r.Field("musicVolume", musicVolume);
  r.Field("effectsVolume", effectsVolume);
}

void SoundCueTable::OnLoaded() {
  // Must come first: the checks below look sounds up through the bank.
  if (!bank) Reject("bank", "the name of a SoundBank");
  const auto inBank = [this](const std::string& sound) { return bank->Find(sound).has_value(); };
  for (size_t i = 0; i < cues.size(); ++i) {
    const std::string field = "cues[" + std::to_string(i) + "].";
    if (cues[i].moment.empty()) Reject(field + "moment", "the name of a moment");
    if (!inBank(cues[i].sound)) Reject(field + "sound", "a sound of " + bank.Name() + ", not \"" + cues[i].sound + "\"");
  }
  for (size_t i = 0; i < music.size(); ++i) {
    if (!inBank(music[i].sound)) {
      Reject("music[" + std::to_string(i) + "].sound", "a sound of " + bank.Name() + ", not \"" + music[i].sound + "\"");
    }
  }
  // Negated so that NaN is refused too; `musicFade < 0` would let it through.
  if (!(musicFade >= 0)) Reject("musicFade", "0 seconds or more");
  if (musicVolume < 0 || musicVolume > 100) Reject("musicVolume", "a volume in [0, 100]");
  if (effectsVolume < 0 || effectsVolume > 100) Reject("effectsVolume", "a volume in [0, 100]");
}

}  // namespace game
