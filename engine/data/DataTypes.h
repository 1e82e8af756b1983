#pragma once

namespace engine {

// Every engine library offers one call that makes its components and data
// assets known to data files (RegisterPhysicsTypes, RegisterMediaTypes, ...);
// the app and the shipped-data test call them all before loading. The data
// library's call also makes known the core library's one component, the
// scene's pool prewarm.
void RegisterDataTypes();

}  // namespace engine
