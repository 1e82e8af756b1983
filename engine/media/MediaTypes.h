#pragma once

namespace engine {

// Makes the cameras, renderers, lights, animators, particle systems,
// materials, curves and models known to data files. Safe to call again.
void RegisterMediaTypes();

}  // namespace engine
