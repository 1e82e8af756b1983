#pragma once

#include <deque>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/DataIndex.h"
#include "engine/data/IndexResolver.h"

namespace engine {

// Makes object trees from template and scene files, in two steps: Build*
// makes every object and component (so that Ref paths can point anywhere in
// a tree, ahead or behind), then ReadFields fills their fields in file order,
// an instance's overrides after its template's own values.
//
// As prototypes, a template instance is expanded from its template's file;
// as live objects it is a copy of the template's prototype, so changes made
// to a prototype reach the objects built after them.
class ObjectBuilder {
 public:
  enum class Mode { kPrototypes, kLiveObjects };

  ObjectBuilder(const DataIndex& index, Mode mode) : index_(index), mode_(mode) {}

  GameObject& BuildTemplate(const std::string& name, const DataFile& file);
  // {"objects": [...]}: the scene's root objects.
  void BuildScene(const DataFile& file);
  void ReadFields();
  // Removes every root made so far (and so their trees); after a failure.
  void DestroyBuilt();

 private:
  using Json = nlohmann::json;
  using Pointer = nlohmann::json::json_pointer;

  // One component's fields, read once every object exists.
  struct FieldJob {
    Component* component;
    const Json* fields;
    const std::string* file;
    Pointer at;
    const ObjectScope* scope;
    bool typed;  // a component entry, whose "type" is not a field
  };

  GameObject& BuildObject(const Json& json, const std::string& file, const Pointer& at, Transform* parent,
                          ObjectScope& scope);
  GameObject& BuildInstance(const Json& json, const std::string& file, const Pointer& at, Transform* parent,
                            ObjectScope& scope);
  GameObject& Expand(const std::string& templateName, const Pointer& at, const std::string& file, Transform* parent);
  GameObject& MakeObject(std::string name, Transform* parent);
  void ApplyObjectKeys(GameObject& object, const Json& json, const std::string& file, const Pointer& at,
                       const ObjectScope& scope);
  void AddComponents(GameObject& object, const Json& json, const std::string& file, const Pointer& at,
                     const ObjectScope& scope);
  void AddChildren(GameObject& object, const Json& json, const std::string& file, const Pointer& at,
                   ObjectScope& scope);
  void AddOverrides(GameObject& root, const Json& json, const std::string& file, const Pointer& at,
                    const ObjectScope& scope);
  ObjectScope& NewScope(ObjectScope::Kind kind, const ObjectScope* outer, std::string description);

  const DataIndex& index_;
  Mode mode_;
  std::deque<ObjectScope> scopes_;  // jobs point into it
  std::vector<FieldJob> jobs_;
  std::vector<Handle> roots_;
  std::vector<std::string> expanding_;  // templates being expanded, outermost first
};

}  // namespace engine
