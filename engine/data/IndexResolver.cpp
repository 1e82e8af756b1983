/*
 * Answers a reader's lookups from the data index and a chain of object scopes. Templates and
 * assets come from the index by name; object paths go to ObjectScope::Find, which tries the
 * innermost scope first and then each outer one.
 */
#include "engine/data/IndexResolver.h"

#include "engine/core/Transform.h"

namespace engine {
namespace {

// "." is the tree's root; other paths name descendants, "Visual/Body".
GameObject* FindInTree(const GameObject& root, std::string_view path) {
  Transform* found = root.GetTransform().Find(path);
  return found ? &found->GetGameObject() : nullptr;
}

}  // namespace

GameObject* ObjectScope::Find(std::string_view path) const {
  for (const ObjectScope* scope = this; scope; scope = scope->outer) {
    // A tree scope needs at least one root, as front() is read unchecked.
    if (scope->kind == Kind::kTree) {
      if (GameObject* found = FindInTree(*scope->roots.front(), path)) return found;
      continue;
    }
    // In a scene, "Enemy/Visual/Body" means the root "Enemy" and "Visual/Body" below it. Roots may
    // share a name: one without the rest of the path is passed over for the next.
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (GameObject* root : scope->roots) {
      if (root->Name() != rootName) continue;
      if (slash == std::string_view::npos) return root;
      if (GameObject* found = FindInTree(*root, path.substr(slash + 1))) return found;
    }
  }
  return nullptr;
}

GameObject* IndexResolver::FindObject(std::string_view path) const { return scope_ ? scope_->Find(path) : nullptr; }

GameObject* IndexResolver::FindTemplate(std::string_view name) const {
  auto found = index_.templates.find(name);
  // A template whose prototype is not set yet gives nullptr, just like an unknown name.
  return found == index_.templates.end() ? nullptr : found->second.prototype;
}

std::shared_ptr<DataAsset> IndexResolver::FindAsset(std::string_view name) const {
  auto found = index_.assets.find(name);
  return found == index_.assets.end() ? nullptr : found->second.asset;
}

std::string_view IndexResolver::PathScope() const {
  return scope_ ? std::string_view(scope_->description) : std::string_view("(a data asset holds no object paths)");
}

}  // namespace engine
