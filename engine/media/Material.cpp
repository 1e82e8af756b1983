/*
 * Keeps a material's named floats, vectors and colours in three separate lists, so one name may
 * appear in more than one of them. FindProperty searches a list from the front and serves the Has,
 * Get and Set methods as well as the duplicate check. Reflect passes the fields on unchecked, so
 * OnLoaded validates the shader and the names afterwards.
 */
#include "engine/media/Material.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

// Const or not, as the list is.
template <class Properties>
auto FindProperty(Properties& properties, std::string_view name) -> decltype(&*properties.begin()) {
  auto found = std::find_if(properties.begin(), properties.end(), [&](const auto& p) { return p.name == name; });
  // The pointer leads into the vector itself and lasts only until the list reallocates.
  return found == properties.end() ? nullptr : &*found;
}

// Overwriting an existing entry keeps names unique. Adding one may reallocate the list, which
// invalidates spans taken earlier from Floats(), Vectors() or Colors().
template <class Property, class Value>
void SetProperty(std::vector<Property>& properties, std::string_view name, const Value& value) {
  if (Property* existing = FindProperty(properties, name)) {
    existing->value = value;
  } else {
    properties.push_back(Property{std::string(name), value});
  }
}

template <class Property>
void CheckNames(const std::vector<Property>& properties, const char* field) {
  for (size_t i = 0; i < properties.size(); ++i) {
    const std::string at = std::string(field) + "[" + std::to_string(i) + "].name";
    if (properties[i].name.empty()) throw std::invalid_argument(at + ": expected a property name");
    // The search returns the first match, so a repeated name finds the earlier entry instead of
    // itself: for a, b, a the check fails at index 2.
    if (FindProperty(properties, properties[i].name) != &properties[i]) {
      throw std::invalid_argument(at + ": expected a name not listed before (\"" + properties[i].name +
                                  "\" is listed twice)");
    }
  }
}

// Built from kShaders, so the error text follows the list when a shader is added.
std::string ShaderList() {
  std::string list;
  for (std::string_view shader : Material::kShaders) list += (list.empty() ? "" : ", ") + std::string(shader);
  return list;
}

}  // namespace

void FloatProperty::Reflect(Reflector& r) {
  r.Field("name", name);
  r.Field("value", value);
}

void VectorProperty::Reflect(Reflector& r) {
  r.Field("name", name);
  r.Field("value", value);
}

// Throws before assigning, so an unknown name leaves the current shader as it was.
void Material::SetShader(std::string shader) {
  if (std::find(std::begin(kShaders), std::end(kShaders), shader) == std::end(kShaders)) {
    throw std::invalid_argument("shader: expected one of " + ShaderList() + " (there is no \"" + shader + "\")");
  }
  shader_ = std::move(shader);
}

bool Material::HasFloat(std::string_view name) const { return FindProperty(floats_, name) != nullptr; }
float Material::GetFloat(std::string_view name) const {
  const FloatProperty* p = FindProperty(floats_, name);
  return p ? p->value : 0.0f;
}
void Material::SetFloat(std::string_view name, float value) { SetProperty(floats_, name, value); }

bool Material::HasVector(std::string_view name) const { return FindProperty(vectors_, name) != nullptr; }
glm::vec4 Material::GetVector(std::string_view name) const {
  const VectorProperty* p = FindProperty(vectors_, name);
  return p ? p->value : glm::vec4(0);
}
void Material::SetVector(std::string_view name, const glm::vec4& value) { SetProperty(vectors_, name, value); }

bool Material::HasColor(std::string_view name) const { return FindProperty(colors_, name) != nullptr; }
glm::vec4 Material::GetColor(std::string_view name) const {
  const VectorProperty* p = FindProperty(colors_, name);
  return p ? p->value : glm::vec4(0);
}
void Material::SetColor(std::string_view name, const glm::vec4& value) { SetProperty(colors_, name, value); }

void Material::Reflect(Reflector& r) {
  r.Field("shader", shader_);
  r.Field("color", color_);
  r.Field("texture", texture_);
  r.Field("textureOffset", textureOffset_);
  r.Field("textureScale", textureScale_);
  r.Field("floats", floats_);
  r.Field("vectors", vectors_);
  r.Field("colors", colors_);
}

void Material::OnLoaded() {
  // The parameter is taken by value, so passing the member checks a copy and then moves it back.
  SetShader(shader_);
  CheckNames(floats_, "floats");
  CheckNames(vectors_, "vectors");
  CheckNames(colors_, "colors");
}

}  // namespace engine
