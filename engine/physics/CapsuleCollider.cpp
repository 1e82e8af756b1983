/*
 * Adds the height to the fields a round collider reflects.
 */
#include "engine/physics/CapsuleCollider.h"

namespace engine {

void CapsuleCollider::Reflect(Reflector& r) {
  RoundCollider::Reflect(r);
  r.Field("height", height_);
}

}  // namespace engine
