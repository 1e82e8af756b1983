#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Asset.h"

namespace engine {

struct FloatProperty {
  std::string name;
  float value = 0;
  void Reflect(Reflector& r);
};

// A vector or a colour by name.
struct VectorProperty {
  std::string name;
  glm::vec4 value{0};
  void Reflect(Reflector& r);
};

// How a surface is drawn: a shader, its main colour and texture, and named
// properties the shader reads (a shield's pulse, a dissolve amount).
class Material final : public DataAsset {
  ENGINE_ASSET(Material)

 public:
  // The shaders the renderer draws with, and the properties each reads:
  //   Lit          flat-shaded, lit; float "flash" 0..1 blends toward white (a hit)
  //   Unlit        the colour as it is
  //   Transparent  alpha-blended (shadows, warnings, rings)
  //   Additive     glowing (fire, rays, sparks)
  //   Shield       a see-through dome; floats "pulseSpeed", "rimPower", "hitFlash",
  //                "_Glow", "_Dissolve", "_Recharge", colour "rimColor", and the
  //                ripples as vectors "_Hit0".."_Hit9"
  static constexpr std::string_view kShaders[] = {"Lit", "Unlit", "Transparent", "Additive", "Shield"};

  const std::string& Shader() const { return shader_; }
  void SetShader(std::string shader);
  glm::vec4 Color() const { return color_; }
  void SetColor(const glm::vec4& color) { color_ = color; }
  const std::string& Texture() const { return texture_; }
  void SetTexture(std::string texture) { texture_ = std::move(texture); }
  glm::vec2 TextureOffset() const { return textureOffset_; }
  void SetTextureOffset(const glm::vec2& offset) { textureOffset_ = offset; }
  glm::vec2 TextureScale() const { return textureScale_; }
  void SetTextureScale(const glm::vec2& scale) { textureScale_ = scale; }

  // A property that is not set reads as zero; setting one adds it.
  bool HasFloat(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  bool HasVector(std::string_view name) const;
  glm::vec4 GetVector(std::string_view name) const;
  void SetVector(std::string_view name, const glm::vec4& value);
  bool HasColor(std::string_view name) const;
  glm::vec4 GetColor(std::string_view name) const;
  void SetColor(std::string_view name, const glm::vec4& value);

  std::span<const FloatProperty> Floats() const { return floats_; }
  std::span<const VectorProperty> Vectors() const { return vectors_; }
  std::span<const VectorProperty> Colors() const { return colors_; }

  void Reflect(Reflector& r) override;
  void OnLoaded() override;

 private:
  std::string shader_ = "Lit";
  glm::vec4 color_{1};
  std::string texture_;
  glm::vec2 textureOffset_{0};
  glm::vec2 textureScale_{1};
  std::vector<FloatProperty> floats_;
  std::vector<VectorProperty> vectors_;
  std::vector<VectorProperty> colors_;
};

}  // namespace engine
