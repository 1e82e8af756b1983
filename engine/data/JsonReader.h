#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/data/DataResolver.h"

namespace engine {

// Reads one JSON object into the fields a class lists in its Reflect. A
// field missing from the JSON keeps its value, so data lists only what it
// changes. Every key must be a field: Finish() rejects the rest. Any problem
// throws DataError naming the file, the JSON path and what was expected.
class JsonReader final : public Reflector {
 public:
  // `at` is where `object` sits in `file`; `reservedKeys` belong to the
  // caller (a component's "type" and "enabled") and are not fields.
  JsonReader(const nlohmann::json& object, const std::string& file, nlohmann::json::json_pointer at,
             const DataResolver& resolver, std::initializer_list<std::string_view> reservedKeys = {});

  // Throws for the first key of the object that no Reflect field named.
  void Finish();

  // Reads `object` into every Reflect field of `target`, then rejects any
  // key no field named.
  template <class Reflectable>
  static void ReadAll(Reflectable& target, const nlohmann::json& object, const std::string& file,
                      const DataResolver& resolver, nlohmann::json::json_pointer at = nlohmann::json::json_pointer(),
                      std::initializer_list<std::string_view> reservedKeys = {}) {
    JsonReader reader(object, file, std::move(at), resolver, reservedKeys);
    target.Reflect(reader);
    reader.Finish();
  }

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
  void VisitName(const char* name, std::string& value, NameKind kind) override;
  bool BeginObject(const char* name) override;
  void EndObject() override;
  bool BeginArray(const char* name, size_t& count) override;
  void EndArray() override;

 private:
  // An object or array being read, and which of its keys were fields.
  struct Frame {
    const nlohmann::json* value;
    nlohmann::json::json_pointer at;
    std::vector<std::string_view> fields;  // every name asked for, found or not
    size_t found = 0;
    size_t nextElement = 0;
  };

  // The value for field `name` (the next element inside an array), or
  // nullptr when the data leaves it out.
  const nlohmann::json* Take(const char* name);
  nlohmann::json::json_pointer PathOf(const char* name) const;
  [[noreturn]] void FailAt(const char* name, const std::string& expected) const;
  template <int N>
  void ReadVector(const char* name, glm::vec<N, float, glm::defaultp>& value);
  // The string a Ref, Template or Asset field holds; empty for "" or null.
  std::string ReadName(const char* name, const nlohmann::json& value) const;
  void CheckAllKeysRead(const Frame& frame) const;

  const std::string& file_;
  const DataResolver& resolver_;
  std::vector<std::string_view> reservedKeys_;
  std::vector<Frame> frames_;
};

}  // namespace engine
