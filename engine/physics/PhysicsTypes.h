#pragma once

namespace engine {

// Makes Rigidbody and the colliders known to data by their type names.
void RegisterPhysicsTypes();

}  // namespace engine
