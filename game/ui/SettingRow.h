#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// One line of the settings screen: a setting of the store stepped through
// its values with the arrows on either side (a volume in tens, on and off,
// 30 or 60, a language). Each step is saved at once.
//
// The row of languages has one value for each table of strings/languages.json,
// shows each in its own name and puts the chosen one on every text at once.
class SettingRow final : public engine::Component {
  ENGINE_COMPONENT(SettingRow)

 public:
  // The value shown: the saved one, or the one nearest to it among the row's values.
  int32_t Value() const;
  // One value on (+1) or back (-1), kept at the ends unless the row wraps; saved.
  void Step(int32_t direction);

  void Awake() override;
  void OnEnable() override;
  void Reflect(engine::Reflector& r) override;

 private:
  int32_t Default() const;
  std::vector<int32_t> Values() const;
  size_t Index() const;
  void Show();

  std::string _key;
  std::vector<int32_t> _values;
  std::vector<std::string> _labels;  // keys of the string table, one per value; without them the number shows
  bool _languages = false;
  int32_t _default = 0;
  bool _wrap = false;
  engine::Ref<engine::Text> _value;
  engine::Ref<engine::Button> _previous;
  engine::Ref<engine::Button> _next;
};

}  // namespace game
