#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// Small numbers that rise and fade where a creature is hit. They come from a
// pool made once, so a busy battle makes none; when all are showing, the
// oldest is taken. The player turns them off with the setting "DamageNumbers"
// (on unless set to 0), read at every hit.
class DamageNumbers final : public engine::Component {
  ENGINE_COMPONENT(DamageNumbers)

 public:
  static constexpr const char* SETTING_KEY = "DamageNumbers";
  static constexpr float SHOW_SECONDS = 0.6f;
  static constexpr float RISE = 90;  // canvas units over SHOW_SECONDS

  size_t ShownCount() const;

  void Awake() override;
  void Update() override;
  void Reflect(engine::Reflector& r) override;

 private:
  struct Number {
    engine::Ref<engine::Text> text;
    glm::vec2 from{0};
    float age = 0;
  };

  void Show(const glm::vec3& at, int32_t amount);
  void Place(Number& number) const;

  engine::Ref<engine::Text> _number;  // the look of one number, cloned into the pool
  int32_t _poolSize = 24;
  std::vector<Number> _pool;
  size_t _next = 0;
};

}  // namespace game
