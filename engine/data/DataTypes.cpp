#include "engine/data/DataTypes.h"

namespace engine {

void RegisterDataTypes() {}

}  // namespace engine
