#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "game/enemies/EnemyTargets.h"
#include "game/player/IDamageable.h"

namespace engine {
class Material;
class Renderer;
class Slider;
class Text;
}  // namespace engine

namespace game {

class ShieldHitTarget;

// A building the creatures attack and that can fall: the base at the centre
// (its fall loses the battle) or a barricade. Each hit flashes its renderers,
// shakes its model and refreshes its bar. Once the battle is over it takes
// no more damage.
class Tower final : public engine::Component, public IDamageable, public EnemyTargetBuilding {
  ENGINE_COMPONENT(Tower)

 public:
  static constexpr float HIT_FLASH_SECONDS = 0.06f;
  static constexpr float SHAKE_SECONDS = 0.2f;
  static constexpr float EXPLOSION_HEIGHT = 1.9f;

  // `from`, `direction` and `isFireDamage` make no difference to a building.
  bool TakeDamage(int32_t amount, CharacterType from, std::optional<glm::vec3> direction,
                  bool isFireDamage) override;
  // Adds the bought base-health nodes; the director calls it once.
  void ApplyMetaUpgrades();
  void UpdateBar();
  void OnBeingDestroyed();
  // Sets the health and nothing else (a barricade sets its own).
  void UpdateHealth(float newHealth) { _currHealth = newHealth; }
  bool IsDestroyed() const override { return _isDestroyed; }
  float CurrHealth() const { return _currHealth; }
  float DefaultHealth() const { return _defaultHealth; }

  void Awake() override;
  void Start() override;
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Routine ResetMaterial();
  engine::Routine Shake();
  void SetMaterials(const engine::Asset<engine::Material>& material);

  bool _gameOverIfDestroyed = false;
  float _defaultHealth = 1500;
  engine::Ref<engine::Transform> _visualsContainer;
  float _shakeStrength = 0.08f;
  engine::Asset<engine::Material> _defaultMaterial;
  engine::Asset<engine::Material> _hitMaterial;
  std::vector<engine::Ref<engine::Renderer>> _meshRenderers;
  engine::Ref<engine::Text> _barText;
  engine::Ref<engine::Slider> _barSlider;
  engine::Ref<engine::GameObject> _fireOnDestroyed;
  engine::Ref<ShieldHitTarget> _shieldController;
  engine::Template<engine::GameObject> _explosion;
  bool _destroyOnDestroyed = true;

  float _currHealth = 0;
  bool _isDestroyed = false;
  engine::RoutineHandle _resetMaterialCoroutine;
  engine::RoutineHandle _shakeCoroutine;
  glm::vec3 _defaultVisualsPos{0};
};

}  // namespace game
