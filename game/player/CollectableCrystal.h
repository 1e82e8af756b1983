#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"

namespace game {

// The experience crystal a killed creature leaves. It spins and bobs where it
// lies until the soldier's pickup volume pulls it in.
class CollectableCrystal final : public engine::Component {
  ENGINE_COMPONENT(CollectableCrystal)

 public:
  // Extra pull speed gained while being pulled, m/s; never reset, so a
  // crystal that slipped away comes back faster.
  float ForceOverTime = 0;

  void Setup(int32_t xpValue) { _xpValue = xpValue; }
  void UpdateDefaultPos(const glm::vec3& pos) { _defaultPos = pos; }
  int32_t XpValue() const { return _xpValue; }
  bool IsBeingPulled() const { return _isBeingPulled; }
  void SetIsBeingPulled(bool pulled) { _isBeingPulled = pulled; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Ref<engine::Transform> _crystalModel;
  int32_t _defaultValue = 10;
  float _spinSpeed = 10;  // degrees per frame
  glm::quat _spin{1, 0, 0, 0};  // the model's turn in a frame, made from _spinSpeed as the crystal wakes
  float _floatingAmplitude = 0.08f;
  float _floatingSpeed = 3;  // radians per second
  int32_t _xpValue = 0;
  glm::vec3 _defaultPos{0};
  bool _isBeingPulled = false;
};

}  // namespace game
