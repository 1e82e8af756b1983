#pragma once

namespace engine {

// Every engine library offers one call that makes its components and data
// assets known to data files (RegisterPhysicsTypes, RegisterMediaTypes, ...);
// the app and the shipped-data test call them all before loading. The data
// library defines no types of its own; its call is here so that the set is
// complete and a library that gains types has its place ready.
void RegisterDataTypes();

}  // namespace engine
