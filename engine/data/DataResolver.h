#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"

namespace engine {

// What a field's value may name while a file is read: objects by path
// (for Ref fields), templates and data assets by name. nullptr when there is
// no such thing.
class DataResolver {
 public:
  virtual ~DataResolver() = default;
  virtual GameObject* FindObject(std::string_view path) const = 0;
  virtual GameObject* FindTemplate(std::string_view name) const = 0;
  virtual std::shared_ptr<DataAsset> FindAsset(std::string_view name) const = 0;
  // Whether the scene list has `name`. A resolver for loose objects (tests,
  // tools) has no scene list and takes any name.
  virtual bool HasScene(std::string_view) const { return true; }
  // Says where Ref paths are looked up, for error messages.
  virtual std::string_view PathScope() const = 0;
};

}  // namespace engine
