#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"

namespace engine {

// Makes components and data assets from their type names, as data files
// spell them. Each library registers its own types once at start-up.
class TypeRegistry {
 public:
  using ComponentFactory = std::function<std::unique_ptr<Component>()>;
  using AssetFactory = std::function<std::shared_ptr<DataAsset>()>;

  static TypeRegistry& Instance();

  template <class T>
  void RegisterComponent() {
    components_[T::kTypeName] = [] { return std::make_unique<T>(); };
  }
  template <class T>
  void RegisterAsset() {
    assets_[T::kTypeName] = [] { return std::make_shared<T>(); };
  }

  // Empty when the name is not registered.
  std::unique_ptr<Component> MakeComponent(std::string_view typeName) const;
  std::shared_ptr<DataAsset> MakeAsset(std::string_view typeName) const;
  bool HasComponent(std::string_view typeName) const;
  bool HasAsset(std::string_view typeName) const;

 private:
  std::map<std::string, ComponentFactory, std::less<>> components_;
  std::map<std::string, AssetFactory, std::less<>> assets_;
};

}  // namespace engine
