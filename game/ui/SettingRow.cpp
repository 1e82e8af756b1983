/*
 * Steps one setting through a list of values and shows the current one as text. Step() asks
 * Index() for the place nearest to the saved value, moves from there, saves and calls Show(). The
 * row keeps no position of its own: each call works it out again from the store or the chosen
 * language.
 */
#include "game/ui/SettingRow.h"

#include <algorithm>
#include <cstdlib>

#include "engine/data/StringTable.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/GameSound.h"
#include "game/common/GameLanguage.h"

namespace game {

void SettingRow::Awake() {
  if (engine::Button* previous = _previous.Get()) previous->onClick.AddListener(*this, [this] { Step(-1); });
  if (engine::Button* next = _next.Get()) next->onClick.AddListener(*this, [this] { Step(1); });
}

void SettingRow::OnEnable() { Show(); }

// The volumes' defaults are the sound's own, the rest the row's.
int32_t SettingRow::Default() const { return GameSound::DefaultSetting(_key).value_or(_default); }

// For languages the values are the places 0, 1, 2 and so on in the string table's list, so a value
// and its index are the same number.
std::vector<int32_t> SettingRow::Values() const {
  if (!_languages) return _values;
  std::vector<int32_t> places(engine::StringTable::Current().Languages().size());
  for (size_t i = 0; i < places.size(); ++i) places[i] = static_cast<int32_t>(i);
  return places;
}

size_t SettingRow::Index() const {
  const std::vector<int32_t> values = Values();
  // The language is the one shown, saved or not.
  const int32_t saved = _languages ? GameLanguage::Chosen() : engine::SettingsStore::GetInt(_key, Default());
  size_t nearest = 0;
  for (size_t i = 1; i < values.size(); ++i) {
    // The 64-bit difference cannot overflow. The strict comparison keeps the earlier of two
    // equally near values: with 0, 10, 20 and a saved 15 the distances are 15, 5, 5, and index 1
    // stays.
    if (std::abs(int64_t{values[i]} - saved) < std::abs(int64_t{values[nearest]} - saved)) nearest = i;
  }
  // An empty list also gives 0, so callers check for emptiness before they index with it.
  return nearest;
}

int32_t SettingRow::Value() const {
  const std::vector<int32_t> values = Values();
  return values.empty() ? Default() : values[Index()];
}

void SettingRow::Step(int32_t direction) {
  const std::vector<int32_t> values = Values();
  if (values.empty()) return;
  const auto count = static_cast<int64_t>(values.size());
  int64_t next = static_cast<int64_t>(Index()) + direction;
  // C++ keeps the sign of a remainder, hence the added count: with three values, one back from 0
  // is -1, then -1 + 3 = 2, the last place. Without wrapping, -1 is clamped to 0.
  next = _wrap ? (next % count + count) % count : std::clamp<int64_t>(next, 0, count - 1);
  const int32_t value = values[static_cast<size_t>(next)];
  if (_languages) {
    GameLanguage::Choose(value);
  } else {
    engine::SettingsStore::SetInt(_key, value);
  }
  Show();
}

void SettingRow::Show() {
  engine::Text* text = _value.Get();
  const std::vector<int32_t> values = Values();
  if (!text || values.empty()) return;
  const size_t index = Index();
  if (_languages) {
    text->SetText(engine::StringTable::Current().Languages()[index].name);
  } else if (index < _labels.size()) {
    text->SetKey(_labels[index]);
  } else {
    text->SetText(std::to_string(values[index]));
  }
}

void SettingRow::Reflect(engine::Reflector& r) {
  r.Field("_key", _key);
  r.Field("_values", _values);
  r.Field("_labels", _labels);
  r.Field("_languages", _languages);
  r.Field("_default", _default);
  r.Field("_wrap", _wrap);
  r.Field("_value", _value);
  r.Field("_previous", _previous);
  r.Field("_next", _next);
}

}  // namespace game
