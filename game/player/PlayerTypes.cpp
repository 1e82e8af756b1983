/*
 * Hands the component classes of this folder to the engine's one type registry in a single call,
 * which keeps the list of them in one place.
 */
#include "game/player/PlayerTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/player/CollectableCrystal.h"
#include "game/player/CollectablesCollider.h"
#include "game/player/Crater.h"
#include "game/player/DamagableParticles.h"
#include "game/player/Explosion.h"
#include "game/player/Granade.h"
#include "game/player/Gun.h"
#include "game/player/KelvoProjectileScript.h"
#include "game/player/Player.h"
#include "game/player/SoldierFeedback.h"
#include "game/player/RangeCircle.h"

namespace game {

// A component class added here later needs its own line in this function, since each call
// registers just the one class named in its template argument.
void RegisterPlayerTypes() {
  auto& registry = engine::TypeRegistry::Instance();
  registry.RegisterComponent<Player>();
  registry.RegisterComponent<SoldierFeedback>();
  registry.RegisterComponent<Gun>();
  registry.RegisterComponent<KelvoProjectileScript>();
  registry.RegisterComponent<DamagableParticles>();
  registry.RegisterComponent<Granade>();
  registry.RegisterComponent<Explosion>();
  registry.RegisterComponent<Crater>();
  registry.RegisterComponent<CollectableCrystal>();
  registry.RegisterComponent<CollectablesCollider>();
  registry.RegisterComponent<RangeCircle>();
}

}  // namespace game
