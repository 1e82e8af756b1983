#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace engine {

// Writes the fields a class lists in its Reflect as JSON, in the shape the
// loader reads: for printing objects while debugging, and to check that data
// survives a load and a write unchanged.
class JsonWriter final : public Reflector {
 public:
  // Ref fields are written as paths inside `root`'s tree ("." is the root
  // itself); a target outside it is written as its full scene path.
  explicit JsonWriter(const GameObject* root = nullptr);

  // An object tree in the template format: name, tag, layer, active,
  // transform, components and children.
  static nlohmann::json WriteObject(const GameObject& object);
  // One component's fields, with its "type" first.
  static nlohmann::json WriteComponent(Component& component, const GameObject* root = nullptr);
  // A data asset's fields, with its "type" first.
  static nlohmann::json WriteAsset(DataAsset& asset);

  // The fields written so far, as one object.
  nlohmann::json Take();

  void Visit(const char* name, bool& value) override;
  void Visit(const char* name, int32_t& value, std::span<const std::string_view> enumNames) override;
  void Visit(const char* name, float& value) override;
  void Visit(const char* name, std::string& value) override;
  void Visit(const char* name, glm::vec2& value) override;
  void Visit(const char* name, glm::vec3& value) override;
  void Visit(const char* name, glm::vec4& value) override;
  void Visit(const char* name, glm::quat& value) override;
  void VisitRef(const char* name, RefAccess& ref) override;
  void VisitTemplate(const char* name, std::string& templateName, RefAccess& prototype) override;
  void VisitAsset(const char* name, std::string& assetName, AssetAccess& asset) override;
  bool BeginObject(const char* name) override;
  void EndObject() override;
  bool BeginArray(const char* name, size_t& count) override;
  void EndArray() override;

 private:
  struct Frame {
    const char* name;  // the field this object or array fills in its parent
    nlohmann::json value;
  };

  static nlohmann::json WriteTree(const GameObject& object, const GameObject& root);
  void Put(const char* name, nlohmann::json value);
  std::string PathTo(const GameObject& target) const;

  const GameObject* root_;
  std::vector<Frame> frames_;
};

}  // namespace engine
