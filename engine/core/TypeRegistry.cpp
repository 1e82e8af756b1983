/*
 * Maps type names to factories in one process-wide registry: registration fills the maps, and a
 * Make call looks its name up and runs the factory found, which builds a new object.
 */
#include "engine/core/TypeRegistry.h"

namespace engine {

TypeRegistry& TypeRegistry::Instance() {
  // Built on the first call, so it is ready whenever registration begins.
  static TypeRegistry registry;
  return registry;
}

std::unique_ptr<Component> TypeRegistry::MakeComponent(std::string_view typeName) const {
  auto found = components_.find(typeName);
  return found == components_.end() ? nullptr : found->second();
}

std::shared_ptr<DataAsset> TypeRegistry::MakeAsset(std::string_view typeName) const {
  auto found = assets_.find(typeName);
  return found == assets_.end() ? nullptr : found->second();
}

bool TypeRegistry::HasComponent(std::string_view typeName) const { return components_.contains(typeName); }
bool TypeRegistry::HasAsset(std::string_view typeName) const { return assets_.contains(typeName); }

}  // namespace engine
