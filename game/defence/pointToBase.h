#pragma once

#include <glm/glm.hpp>

#include "engine/core/Engine.h"

namespace engine {
class LineRenderer;
}

namespace game {

// A scrolling line from the soldier to the base, that follows him once he is
// 7 m or more away so he can always find his way home.
class pointToBase final : public engine::Component {
  ENGINE_COMPONENT(pointToBase)

 public:
  static constexpr float SHOW_DISTANCE = 7;
  static constexpr float LINE_HEIGHT = 0.2f;

  void Start() override;
  void Update() override;
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Ref<engine::LineRenderer> _lineRenderer;
  float _scrollSpeed = 1;
  engine::Ref<engine::Transform> _player;
  engine::Ref<engine::Transform> _base;
  glm::vec2 _currentOffset{0};
};

}  // namespace game
