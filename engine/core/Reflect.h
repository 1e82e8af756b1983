#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class DataAsset;
template <class T>
class Template;
template <class T>
class Asset;

// Names for an enum's values in designer data; specialise to allow names
// as well as numbers: `static constexpr std::string_view names[] = {...};`
// The name at index i is value i's; an empty name marks a value the enum
// leaves out, which data may not use (see SparseEnumNames).
template <class E>
struct EnumNames {
  static constexpr std::span<const std::string_view> names{};
};

// Names for an enum whose values have gaps (0, 1, 2, 255):
// `static constexpr auto names = SparseEnumNames<256>({{0, "A"}, {255, "Z"}});`
template <size_t Count>
constexpr std::array<std::string_view, Count> SparseEnumNames(
    std::initializer_list<std::pair<size_t, std::string_view>> named) {
  std::array<std::string_view, Count> names{};
  for (const auto& [value, name] : named) names.at(value) = name;
  return names;
}

// Type-erased access to one Ref field, for loaders and clone remapping.
class RefAccess {
 public:
  virtual ~RefAccess() = default;
  virtual Object* Target() const = 0;
  // Points the field at `object`, or at the first component of the field's
  // type on it. False when neither fits.
  virtual bool Assign(Object* object) = 0;
  virtual const std::type_info& TargetType() const = 0;
};

// Type-erased access to one Asset field.
class AssetAccess {
 public:
  virtual ~AssetAccess() = default;
  virtual bool Assign(std::shared_ptr<DataAsset> asset) = 0;
  virtual const std::type_info& AssetType() const = 0;
};

// Visits the designer fields of a component, data asset or nested struct.
// Each class lists its fields once, in `void Reflect(Reflector&)`, with
// `r.Field("_name", _name)`; loaders, cloning and debug printing all use it.
class Reflector {
 public:
  virtual ~Reflector() = default;

  virtual void Visit(const char* name, bool& value) = 0;
  virtual void Visit(const char* name, int32_t& value, std::span<const std::string_view> enumNames) = 0;
  virtual void Visit(const char* name, float& value) = 0;
  virtual void Visit(const char* name, std::string& value) = 0;
  virtual void Visit(const char* name, glm::vec2& value) = 0;
  virtual void Visit(const char* name, glm::vec3& value) = 0;
  virtual void Visit(const char* name, glm::vec4& value) = 0;
  virtual void Visit(const char* name, glm::quat& value) = 0;  // Euler degrees in data
  virtual void VisitRef(const char* name, RefAccess& ref) = 0;
  // A template field: its name, and a ref to the prototype's root (or the
  // named component on it).
  virtual void VisitTemplate(const char* name, std::string& templateName, RefAccess& prototype) = 0;
  virtual void VisitAsset(const char* name, std::string& assetName, AssetAccess& asset) = 0;
  // A scene or template kept by its plain name and looked up only when used;
  // a loader checks the name at once. Others see a string.
  enum class NameKind { kScene, kTemplate };
  virtual void VisitName(const char* name, std::string& value, NameKind) { Visit(name, value); }
  // Nested structs and lists; false skips the contents.
  virtual bool BeginObject(const char* name) = 0;
  virtual void EndObject() = 0;
  virtual bool BeginArray(const char* name, size_t& count) = 0;
  virtual void EndArray() = 0;

  void Field(const char* name, bool& value) { Visit(name, value); }
  void Field(const char* name, int32_t& value) { Visit(name, value, {}); }
  void Field(const char* name, float& value) { Visit(name, value); }
  void Field(const char* name, std::string& value) { Visit(name, value); }
  void Field(const char* name, glm::vec2& value) { Visit(name, value); }
  void Field(const char* name, glm::vec3& value) { Visit(name, value); }
  void Field(const char* name, glm::vec4& value) { Visit(name, value); }
  void Field(const char* name, glm::quat& value) { Visit(name, value); }
  void SceneName(const char* name, std::string& value) { VisitName(name, value, NameKind::kScene); }
  void TemplateName(const char* name, std::string& value) { VisitName(name, value, NameKind::kTemplate); }

  template <class E>
    requires std::is_enum_v<E>
  void Field(const char* name, E& value) {
    int32_t raw = static_cast<int32_t>(value);
    Visit(name, raw, EnumNames<E>::names);
    value = static_cast<E>(raw);
  }

  template <class T>
  void Field(const char* name, Ref<T>& ref);

  template <class S>
    requires requires(S s, Reflector& r) { s.Reflect(r); }
  void Field(const char* name, S& value) {
    if (BeginObject(name)) {
      value.Reflect(*this);
      EndObject();
    }
  }

  template <class T>
  void Field(const char* name, std::vector<T>& values) {
    size_t count = values.size();
    if (!BeginArray(name, count)) return;
    values.resize(count);
    for (auto&& value : values) {  // && binds std::vector<bool>'s proxies too
      if constexpr (std::is_same_v<T, bool>) {
        bool element = value;
        Field(nullptr, element);
        value = element;
      } else {
        Field(nullptr, value);
      }
    }
    EndArray();
  }

  // Defined in Template.h and Asset.h.
  template <class T>
  void Field(const char* name, Template<T>& field);
  template <class T>
  void Field(const char* name, Asset<T>& field);
};

// Walks every field and does nothing with it: derive and override only the
// visits a pass acts on (remapping refs, cutting asset links).
class FieldWalker : public Reflector {
 public:
  void Visit(const char*, bool&) override {}
  void Visit(const char*, int32_t&, std::span<const std::string_view>) override {}
  void Visit(const char*, float&) override {}
  void Visit(const char*, std::string&) override {}
  void Visit(const char*, glm::vec2&) override {}
  void Visit(const char*, glm::vec3&) override {}
  void Visit(const char*, glm::vec4&) override {}
  void Visit(const char*, glm::quat&) override {}
  void VisitRef(const char*, RefAccess&) override {}
  void VisitTemplate(const char*, std::string&, RefAccess&) override {}
  void VisitAsset(const char*, std::string&, AssetAccess&) override {}
  bool BeginObject(const char*) override { return true; }
  void EndObject() override {}
  bool BeginArray(const char*, size_t&) override { return true; }
  void EndArray() override {}
};

template <class T>
class RefAccessOf final : public RefAccess {
 public:
  explicit RefAccessOf(Ref<T>& ref) : ref_(ref) {}
  Object* Target() const override { return ref_.GetObject(); }
  bool Assign(Object* object) override;
  const std::type_info& TargetType() const override { return typeid(T); }

 private:
  Ref<T>& ref_;
};

template <class T>
void Reflector::Field(const char* name, Ref<T>& ref) {
  RefAccessOf<T> access(ref);
  VisitRef(name, access);
}

}  // namespace engine
