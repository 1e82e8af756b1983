/*
 * Registers SoundBank as an asset type with the shared type registry.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/SoundBank.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes() { TypeRegistry::Instance().RegisterAsset<SoundBank>(); }

}  // namespace engine
