#pragma once

#include <string>
#include <vector>

#include "engine/data/DataIndex.h"
#include "engine/data/DataResolver.h"

namespace engine {

// Where a Ref path is looked up: inside one tree (a template, or an
// instance of one), or among a scene's root objects. An instance's scope
// falls back to the scope around it.
struct ObjectScope {
  enum class Kind { kTree, kScene };
  Kind kind = Kind::kTree;
  std::vector<GameObject*> roots;  // one for a tree
  const ObjectScope* outer = nullptr;
  std::string description;  // "in template Soldier", for messages

  GameObject* Find(std::string_view path) const;
};

// Resolves names against a data folder's index, and paths in a scope (none
// for data assets, which hold no objects).
class IndexResolver final : public DataResolver {
 public:
  IndexResolver(const DataIndex& index, const ObjectScope* scope) : index_(index), scope_(scope) {}

  GameObject* FindObject(std::string_view path) const override;
  GameObject* FindTemplate(std::string_view name) const override;
  std::shared_ptr<DataAsset> FindAsset(std::string_view name) const override;
  bool HasScene(std::string_view name) const override { return index_.scenes.contains(name); }
  std::string_view PathScope() const override;

 private:
  const DataIndex& index_;
  const ObjectScope* scope_;
};

}  // namespace engine
