#include "game/ui/SettingRow.h"

#include <algorithm>
#include <cstdlib>

#include "engine/services/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/GameSound.h"

namespace game {

void SettingRow::Awake() {
  if (engine::Button* previous = _previous.Get()) previous->onClick.AddListener(*this, [this] { Step(-1); });
  if (engine::Button* next = _next.Get()) next->onClick.AddListener(*this, [this] { Step(1); });
}

void SettingRow::OnEnable() { Show(); }

// The volumes' defaults are the sound's own, the rest the row's.
int32_t SettingRow::Default() const { return GameSound::DefaultSetting(_key).value_or(_default); }

size_t SettingRow::Index() const {
  const int32_t saved = engine::SettingsStore::GetInt(_key, Default());
  size_t nearest = 0;
  for (size_t i = 1; i < _values.size(); ++i) {
    if (std::abs(int64_t{_values[i]} - saved) < std::abs(int64_t{_values[nearest]} - saved)) nearest = i;
  }
  return nearest;
}

int32_t SettingRow::Value() const { return _values.empty() ? Default() : _values[Index()]; }

void SettingRow::Step(int32_t direction) {
  if (_values.empty()) return;
  const auto count = static_cast<int64_t>(_values.size());
  int64_t next = static_cast<int64_t>(Index()) + direction;
  next = _wrap ? (next % count + count) % count : std::clamp<int64_t>(next, 0, count - 1);
  engine::SettingsStore::SetInt(_key, _values[static_cast<size_t>(next)]);
  Show();
}

void SettingRow::Show() {
  engine::Text* text = _value.Get();
  if (!text || _values.empty()) return;
  const size_t index = Index();
  text->SetText(index < _labels.size() ? _labels[index] : std::to_string(_values[index]));
}

void SettingRow::Reflect(engine::Reflector& r) {
  r.Field("_key", _key);
  r.Field("_values", _values);
  r.Field("_labels", _labels);
  r.Field("_default", _default);
  r.Field("_wrap", _wrap);
  r.Field("_value", _value);
  r.Field("_previous", _previous);
  r.Field("_next", _next);
}

}  // namespace game
