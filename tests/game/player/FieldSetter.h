/*
 * Each Set overload builds a short-lived visitor around one field name and one value, passes it to
 * the owner's Reflect, and throws std::logic_error when no callback took the value. The callbacks
 * compare names and write through the reference or access object they are given. What the visitor
 * holds decides which of them may act: a target serves links, an asset serves asset fields, and
 * the number counts only when both pointers are null.
 */
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"

// Sets one named designer field of a component as the data loader would: a
// number, an Asset field, or a Ref or Template field pointed at `target` (as
// its path or template name would resolve), so a test can wire a small fixture without
// data files.
class FieldSetter final : public engine::Reflector {
 public:
  template <class Owner>
  static void Set(Owner& owner, const char* field, engine::Object& target) {
    FieldSetter setter(field, &target, 0, nullptr);
    owner.Reflect(setter);
    if (!setter.assigned_) throw std::logic_error(std::string("no link field ") + field + " for that target");
  }
  template <class Owner>
  static void Set(Owner& owner, const char* field, float number) {
    FieldSetter setter(field, nullptr, number, nullptr);
    owner.Reflect(setter);
    if (!setter.assigned_) throw std::logic_error(std::string("no number field ") + field);
  }
  template <class Owner>
  static void Set(Owner& owner, const char* field, std::shared_ptr<engine::DataAsset> asset) {
    FieldSetter setter(field, nullptr, 0, std::move(asset));
    owner.Reflect(setter);
    if (!setter.assigned_) throw std::logic_error(std::string("no asset field ") + field);
  }

  void Visit(const char*, bool&) override {}
  // Enum fields are left alone, so naming one makes Set throw. Plain integers take the number cut
  // toward zero: 2.9f is stored as 2.
  void Visit(const char* name, int32_t& value, std::span<const std::string_view> enumNames) override {
    if (enumNames.empty() && Matches(name)) value = static_cast<int32_t>(number_);
  }
  void Visit(const char* name, float& value) override {
    if (Matches(name)) value = number_;
  }
  void Visit(const char*, std::string&) override {}
  void Visit(const char*, glm::vec2&) override {}
  void Visit(const char*, glm::vec3&) override {}
  void Visit(const char*, glm::vec4&) override {}
  void Visit(const char*, glm::quat&) override {}
  void VisitRef(const char* name, engine::RefAccess& ref) override { Assign(name, ref); }
  void VisitTemplate(const char* name, std::string&, engine::RefAccess& prototype) override { Assign(name, prototype); }
  void VisitAsset(const char* name, std::string& assetName, engine::AssetAccess& access) override {
    if (!asset_ || !name || field_ != name) return;
    // The field itself decides whether the asset suits it; a refusal leaves assigned_ false and
    // Set throws.
    assigned_ = access.Assign(asset_);
    assetName = asset_->AssetName();
  }
  bool BeginObject(const char*) override { return false; }
  void EndObject() override {}
  bool BeginArray(const char*, size_t&) override { return false; }
  void EndArray() override {}

 private:
  FieldSetter(std::string field, engine::Object* target, float number, std::shared_ptr<engine::DataAsset> asset)
      : field_(std::move(field)), target_(target), number_(number), asset_(std::move(asset)) {}

  // A match also marks the value as assigned, so call this last in a condition and only where the
  // write follows. The null check must precede the comparison, as std::string cannot be compared
  // with a null pointer.
  bool Matches(const char* name) {
    if (target_ || asset_ || !name || field_ != name) return false;
    return assigned_ = true;
  }
  void Assign(const char* name, engine::RefAccess& access) {
    if (target_ && name && field_ == name) assigned_ = access.Assign(target_);
  }

  std::string field_;
  engine::Object* target_;
  float number_;
  std::shared_ptr<engine::DataAsset> asset_;
  bool assigned_ = false;
};
