#include "engine/media/Renderer.h"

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
  ownMaterial_ = other.ownMaterial_ ? std::make_shared<Material>(*other.ownMaterial_) : nullptr;
  return *this;
}

void Renderer::SetSharedMaterial(Asset<Material> material) {
  sharedMaterial_ = std::move(material);
  ownMaterial_.reset();
}

Material& Renderer::GetMaterial() {
  if (!ownMaterial_) {
    ownMaterial_ = sharedMaterial_ ? std::make_shared<Material>(*sharedMaterial_) : std::make_shared<Material>();
    ownMaterial_->SetAssetName(sharedMaterial_ ? sharedMaterial_.Name() + " (Instance)" : "Default (Instance)");
  }
  return *ownMaterial_;
}

const Material* Renderer::DrawnMaterial() const {
  return ownMaterial_ ? ownMaterial_.get() : sharedMaterial_.Get();
}

glm::vec4 Renderer::DrawnColor() const {
  const Material* material = DrawnMaterial();
  return (material ? material->Color() : glm::vec4(1)) * color;
}

void Renderer::ReflectRenderer(Reflector& r) {
  r.Field("material", sharedMaterial_);
  r.Field("color", color);
  r.Field("castShadows", castShadows);
}

}  // namespace engine
