#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/media/Material.h"

namespace engine {

// What every drawn thing shares: a material named in data, the renderer's own
// copy of it once the game changes it, a tint and shadow casting. The
// renderer draws only while the component is enabled and its object active.
class Renderer : public Component {
 public:
  Renderer() = default;
  // A copy gets its own copy of an own material, never a shared one.
  Renderer(const Renderer& other);
  Renderer& operator=(const Renderer& other);

  glm::vec4 color{1};  // multiplies the material's colour
  bool castShadows = true;

  // The material as data names it; the renderer never changes it.
  Material* SharedMaterial() const { return sharedMaterial_.Get(); }
  // Drops the renderer's own copy, so the new material shows at once.
  void SetSharedMaterial(Asset<Material> material);
  // The renderer's own material, copied from the shared one on first call:
  // changing it changes this renderer alone.
  Material& GetMaterial();
  // For a pooled copy that writes its material: its own is made ready, so
  // that its first write makes none.
  void KeepMaterialRoom();
  bool HasOwnMaterial() const { return ownMaterial_ != nullptr; }
  // What is drawn: the own copy if there is one, else the shared material
  // (nullptr when neither is set).
  const Material* DrawnMaterial() const;
  // The material's colour times the tint.
  glm::vec4 DrawnColor() const;

 protected:
  void ReflectRenderer(Reflector& r);

 private:
  Asset<Material> sharedMaterial_;
  std::shared_ptr<Material> ownMaterial_;
  // A pooled copy's last own material, made over at its next first write.
  std::shared_ptr<Material> spareMaterial_;
};

}  // namespace engine
