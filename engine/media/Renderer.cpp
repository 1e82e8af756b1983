/*
 * Decides which material a renderer draws with: the shared asset, until GetMaterial makes a
 * private copy that hides it. Copying a renderer duplicates its private material, so two renderers
 * never write to the same one. A spare material keeps an allocation ready for the next private
 * copy.
 */
#include "engine/media/Renderer.h"

#include <string_view>

namespace engine {

Renderer::Renderer(const Renderer& other)
    : Component(other),
      color(other.color),
      castShadows(other.castShadows),
      sharedMaterial_(other.sharedMaterial_),
      ownMaterial_(other.ownMaterial_ ? std::make_shared<Material>(*other.ownMaterial_) : nullptr) {}

Renderer& Renderer::operator=(const Renderer& other) {
  Component::operator=(other);
  color = other.color;
  castShadows = other.castShadows;
  sharedMaterial_ = other.sharedMaterial_;
  if (other.ownMaterial_) {
    ownMaterial_ = std::make_shared<Material>(*other.ownMaterial_);
  } else if (ownMaterial_) {
    // The source has no own material, so this one steps aside; it is kept for GetMaterial to
    // refill instead of being freed.
    spareMaterial_ = std::move(ownMaterial_);
  }
  return *this;
}

void Renderer::SetSharedMaterial(Asset<Material> material) {
  sharedMaterial_ = std::move(material);
  ownMaterial_.reset();
}

Material& Renderer::GetMaterial() {
  if (!ownMaterial_) {
    // A use count of 1 means nobody else holds the spare, so overwriting it cannot change a
    // material still in use elsewhere.
    if (spareMaterial_ && spareMaterial_.use_count() == 1 && sharedMaterial_) {
      ownMaterial_ = std::move(spareMaterial_);
      *ownMaterial_ = *sharedMaterial_;
    } else {
      ownMaterial_ = sharedMaterial_ ? std::make_shared<Material>(*sharedMaterial_) : std::make_shared<Material>();
    }
    ownMaterial_->SetAssetName(sharedMaterial_ ? std::string_view(sharedMaterial_.Name()) : "Default", " (Instance)");
  }
  return *ownMaterial_;
}

void Renderer::KeepMaterialRoom() {
  if (!sharedMaterial_ || ownMaterial_ || spareMaterial_) return;
  spareMaterial_ = std::make_shared<Material>(*sharedMaterial_);
  spareMaterial_->SetAssetName(sharedMaterial_.Name(), " (Instance)");
}

const Material* Renderer::DrawnMaterial() const {
  return ownMaterial_ ? ownMaterial_.get() : sharedMaterial_.Get();
}

glm::vec4 Renderer::DrawnColor() const {
  const Material* material = DrawnMaterial();
  // Without a material the base is white, so the tint shows unchanged.
  return (material ? material->Color() : glm::vec4(1)) * color;
}

void Renderer::ReflectRenderer(Reflector& r) {
  r.Field("material", sharedMaterial_);
  r.Field("color", color);
  r.Field("castShadows", castShadows);
}

}  // namespace engine
