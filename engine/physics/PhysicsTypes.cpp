/*
 * Enters Rigidbody and the three collider components in the one TypeRegistry instance; another
 * collider type would need its own line here before data could name it.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes() {
  TypeRegistry& registry = TypeRegistry::Instance();
  registry.RegisterComponent<Rigidbody>();
  registry.RegisterComponent<SphereCollider>();
  registry.RegisterComponent<CapsuleCollider>();
  registry.RegisterComponent<BoxCollider>();
}

}  // namespace engine
