#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Reflect.h"

namespace engine {

// Declares a data asset's type name; put it first in the class body.
#define ENGINE_ASSET(Type)                        \
 public:                                          \
  static constexpr const char* kTypeName = #Type; \
  const char* TypeName() const override { return #Type; }

// Designer data that is not an object: a wave table, a material, a curve.
// Loaded once by name and shared, read-only, by every field that names it.
class DataAsset {
 public:
  virtual ~DataAsset() = default;
  virtual const char* TypeName() const = 0;
  virtual void Reflect(Reflector&) {}
  // Called once all fields are loaded, to check and derive; throw
  // std::invalid_argument naming the field to reject the file.
  virtual void OnLoaded() {}

  const std::string& AssetName() const { return assetName_; }
  void SetAssetName(std::string name) { assetName_ = std::move(name); }
  // The name and a suffix, written into the name's own room.
  void SetAssetName(std::string_view name, std::string_view suffix) { assetName_.assign(name).append(suffix); }

 private:
  std::string assetName_;
};

// A field that names a data asset of type T.
template <class T>
class Asset {
 public:
  Asset() = default;
  explicit Asset(std::shared_ptr<T> asset) : asset_(std::move(asset)) {
    if (asset_) name_ = asset_->AssetName();
  }

  const std::string& Name() const { return name_; }
  T* Get() const { return asset_.get(); }
  const std::shared_ptr<T>& Shared() const { return asset_; }
  T* operator->() const { return asset_.get(); }
  T& operator*() const { return *asset_; }
  explicit operator bool() const { return asset_ != nullptr; }

 private:
  friend class Reflector;
  template <class U>
  friend class AssetAccessOf;
  std::string name_;
  std::shared_ptr<T> asset_;
};

template <class T>
class AssetAccessOf final : public AssetAccess {
 public:
  explicit AssetAccessOf(Asset<T>& field) : field_(field) {}
  bool Assign(std::shared_ptr<DataAsset> asset) override {
    if (!asset) {
      field_.asset_.reset();
      return true;
    }
    auto typed = std::dynamic_pointer_cast<T>(asset);
    if (!typed) return false;
    field_.asset_ = std::move(typed);
    return true;
  }
  const std::type_info& AssetType() const override { return typeid(T); }

 private:
  Asset<T>& field_;
};

template <class T>
void Reflector::Field(const char* name, Asset<T>& field) {
  AssetAccessOf<T> access(field);
  VisitAsset(name, field.name_, access);
}

}  // namespace engine
