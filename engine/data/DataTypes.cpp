/*
 * Registers PoolPrewarm with the type registry as a component.
 */
#include "engine/data/DataTypes.h"

#include "engine/core/PoolPrewarm.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterDataTypes() { TypeRegistry::Instance().RegisterComponent<PoolPrewarm>(); }

}  // namespace engine
