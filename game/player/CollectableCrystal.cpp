#include "game/player/CollectableCrystal.h"

#include <cmath>

namespace game {

void CollectableCrystal::Awake() {
  _xpValue = _defaultValue;
  _spin = engine::Transform::FromEuler(glm::vec3(0, _spinSpeed, 0));
}

// Crystals lie at the root, so the local position is the world position.
void CollectableCrystal::Start() { _defaultPos = GetTransform().LocalPosition(); }

void CollectableCrystal::Update() {
  if (_isBeingPulled) return;
  if (engine::Transform* model = _crystalModel.Get()) model->SetLocalRotation(model->LocalRotation() * _spin);
  // All crystals share the clock, so they bob in phase.
  const float bob = _floatingAmplitude * std::sin(static_cast<float>(engine::Time::GameTime()) * _floatingSpeed);
  GetTransform().SetLocalPosition(_defaultPos + glm::vec3(0, bob, 0));
}

void CollectableCrystal::Reflect(engine::Reflector& r) {
  r.Field("_crystalModel", _crystalModel);
  r.Field("_defaultValue", _defaultValue);
  r.Field("_spinSpeed", _spinSpeed);
  r.Field("_floatingAmplitude", _floatingAmplitude);
  r.Field("_floatingSpeed", _floatingSpeed);
}

}  // namespace game
