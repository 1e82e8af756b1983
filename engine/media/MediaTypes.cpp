/*
 * Registers this folder's component and asset types with the one shared TypeRegistry. Components
 * and assets go through different calls, so a type added here needs the call for its kind as well
 * as its header, since the templates are given the class itself.
 */
#include "engine/media/MediaTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/media/AnimationCurve.h"
#include "engine/media/Animator.h"
#include "engine/media/Camera.h"
#include "engine/media/Light.h"
#include "engine/media/LineRenderer.h"
#include "engine/media/Material.h"
#include "engine/media/MeshModel.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/ParticleSystem.h"

namespace engine {

void RegisterMediaTypes() {
  TypeRegistry& registry = TypeRegistry::Instance();
  registry.RegisterComponent<Camera>();
  registry.RegisterComponent<MeshRenderer>();
  registry.RegisterComponent<LineRenderer>();
  registry.RegisterComponent<Light>();
  registry.RegisterComponent<Animator>();
  registry.RegisterComponent<ParticleSystem>();
  registry.RegisterAsset<Material>();
  registry.RegisterAsset<AnimationCurve>();
  registry.RegisterAsset<MeshModel>();
}

}  // namespace engine
