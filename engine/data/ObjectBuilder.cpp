/*
 * Walks template and scene JSON recursively, making objects and components at once and queuing a
 * FieldJob for each block of fields. BuildObject handles plain objects and passes entries with a
 * "template" key to BuildInstance, which expands or copies the template and then applies the
 * instance's changes. ReadFields later runs the queue in order, so a later job overwrites what an
 * earlier one set. Jobs hold pointers into the parsed files and into scopes_, so the DataFiles
 * must stay alive and unmoved until ReadFields is done. When a build or read throws, the caller is
 * expected to call DestroyBuilt.
 */
#include "engine/data/ObjectBuilder.h"

#include <algorithm>
#include <array>
#include <span>
#include <stdexcept>

#include "engine/data/DataError.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/JsonChecks.h"
#include "engine/data/JsonReader.h"

namespace engine {
namespace {

using Json = nlohmann::json;
using Pointer = Json::json_pointer;

constexpr std::array<std::string_view, 7> kObjectKeys{"name",      "tag",        "layer",   "active",
                                                      "transform", "components", "children"};
// An instance may use the plain object keys plus "template" and "overrides".
constexpr std::array<std::string_view, 9> kInstanceKeys{"template",  "name",      "tag",        "layer",   "active",
                                                        "transform", "overrides", "components", "children"};

// The array under `key`, or nullptr when there is none.
const Json* FindArray(const Json& json, const char* key, const std::string& file, const Pointer& at, const char* what) {
  auto found = json.find(key);
  if (found == json.end()) return nullptr;
  if (!found->is_array()) RejectData(file, at / key, what);
  return &*found;
}

// A missing key and a value of the wrong type are rejected with the same message, since `what`
// describes what was expected in both cases.
std::string RequireString(const Json& json, const char* key, const std::string& file, const Pointer& at,
                          const char* what) {
  auto found = json.find(key);
  if (found == json.end() || !found->is_string()) RejectData(file, at / key, what);
  return found->get<std::string>();
}

// Returns the first match, so if an object has two components of one type, an override reaches the
// earlier one.
Component* FindComponentNamed(const GameObject& object, std::string_view typeName) {
  for (const auto& component : object.Components()) {
    if (typeName == component->TypeName()) return component.get();
  }
  return nullptr;
}

std::string ComponentList(const GameObject& object) {
  std::vector<std::string_view> names;
  for (const auto& component : object.Components()) names.push_back(component->TypeName());
  return JoinNames(names);
}

// A component listed switched off ("enabled": false) starts disabled.
void ReadEnabledFlag(Component& component, const Json& fields, const std::string& file, const Pointer& at) {
  // Without the key the component keeps the enabled state it was made with.
  auto found = fields.find("enabled");
  if (found == fields.end()) return;
  if (!found->is_boolean()) RejectData(file, at / "enabled", "true or false");
  component.SetEnabled(found->get<bool>());
}

}  // namespace

// scopes_ is a deque because adding at its end leaves references to earlier elements valid. Jobs
// and inner scopes keep pointers to these elements, which a growing vector would break.
ObjectScope& ObjectBuilder::NewScope(ObjectScope::Kind kind, const ObjectScope* outer, std::string description) {
  return scopes_.emplace_back(ObjectScope{kind, {}, outer, std::move(description)});
}

GameObject& ObjectBuilder::BuildTemplate(const std::string& name, const DataFile& file) {
  // Starting the chain with this template's own name lets Expand catch a template that contains
  // itself directly.
  expanding_ = {name};
  ObjectScope& scope = NewScope(ObjectScope::Kind::kTree, nullptr, "in template " + name);
  GameObject& root = BuildObject(file.json, file.path, Pointer(), nullptr, scope);
  // The root is known only after the build. Setting it this late works because the build merely
  // stores the scope's address, and the scope is first used to resolve names in ReadFields.
  scope.roots = {&root};
  return root;
}

void ObjectBuilder::BuildScene(const DataFile& file) {
  expanding_.clear();
  if (!file.json.is_object()) RejectData(file.path, Pointer(), "an object with the scene's \"objects\"");
  static constexpr std::array<std::string_view, 1> kSceneKeys{"objects"};
  CheckKeys(file.json, file.path, Pointer(), kSceneKeys);
  ObjectScope& scope =
      NewScope(ObjectScope::Kind::kScene, nullptr, "in this scene (a path starts with a root object's name)");
  const Json* objects = FindArray(file.json, "objects", file.path, Pointer(), "an array of objects");
  // A scene without "objects" is valid and simply empty.
  if (!objects) return;
  for (size_t i = 0; i < objects->size(); ++i) {
    // All root objects share one scope, so each is added to its roots. The path of the third one
    // is "/objects/2".
    scope.roots.push_back(&BuildObject((*objects)[i], file.path, Pointer("/objects") / i, nullptr, scope));
  }
}

// Makes the object first and then queues its transform, its components and its children's fields,
// which gives ReadFields the same parent-before-child order. A null parent makes a root object.
// Instances inside the tree get their own scope in BuildInstance, while plain children share this
// one.
GameObject& ObjectBuilder::BuildObject(const Json& json, const std::string& file, const Pointer& at, Transform* parent,
                                       ObjectScope& scope) {
  if (!json.is_object()) RejectData(file, at, "an object");
  if (json.contains("template")) return BuildInstance(json, file, at, parent, scope);
  CheckKeys(json, file, at, kObjectKeys);
  GameObject& object = MakeObject(RequireString(json, "name", file, at, "the object's name (a string)"), parent);
  ApplyObjectKeys(object, json, file, at, scope);
  AddComponents(object, json, file, at, scope);
  AddChildren(object, json, file, at, scope);
  return object;
}

// Makes the template's tree, then applies the instance's own keys on top of it. Overrides are
// resolved before the instance's extra components and children are added, so they can name only
// what the template brought. In prototype mode Expand has already queued the template's fields, so
// the jobs queued here run after them and win.
GameObject& ObjectBuilder::BuildInstance(const Json& json, const std::string& file, const Pointer& at,
                                         Transform* parent, ObjectScope& scope) {
  CheckKeys(json, file, at, kInstanceKeys);
  const std::string templateName = RequireString(json, "template", file, at, "a template name (a string)");
  auto entry = index_.templates.find(templateName);
  if (entry == index_.templates.end()) {
    RejectData(file, at / "template", "the name of a template (there is no template \"" + templateName + "\")");
  }
  GameObject* root = nullptr;
  if (mode_ == Mode::kPrototypes) {
    root = &Expand(templateName, at, file, parent);
  } else {
    // The copy already carries the prototype's values, so no jobs are queued for the template's
    // own fields. The template's prototype must have been built before this point.
    root = &World::Current().Instantiate(*entry->second.prototype, parent);
    // Instantiate bypasses MakeObject, which otherwise records roots, so a root copy is recorded
    // here for DestroyBuilt.
    if (!parent) roots_.push_back(root->GetHandle());
  }
  // The instance's own fields get a scope linked to the surrounding one, while the fields inside
  // an expanded template keep the separate scope that Expand makes.
  ObjectScope& inner =
      NewScope(ObjectScope::Kind::kTree, &scope, "in this instance of " + templateName + " or around it");
  inner.roots = {root};
  // The name is optional here; without it the root keeps the one it got from the template.
  if (json.contains("name")) root->SetName(RequireString(json, "name", file, at, "the object's name (a string)"));
  ApplyObjectKeys(*root, json, file, at, inner);
  AddOverrides(*root, json, file, at, inner);
  AddComponents(*root, json, file, at, inner);
  AddChildren(*root, json, file, at, inner);
  return *root;
}

GameObject& ObjectBuilder::Expand(const std::string& templateName, const Pointer& at, const std::string& file,
                                  Transform* parent) {
  // expanding_ holds the templates now open, outermost first. If a contains b and b contains a,
  // the list is {a, b} when a comes up again, and the message shows "a > b > a". Without this
  // check the recursion would not end.
  if (std::find(expanding_.begin(), expanding_.end(), templateName) != expanding_.end()) {
    std::string chain;
    for (const std::string& name : expanding_) chain += name + " > ";
    RejectData(file, at / "template", "a template that does not contain itself (" + chain + templateName + ")");
  }
  // The lookup needs no check because BuildInstance has already found this name in the index.
  const DataFile& source = index_.templates.find(templateName)->second.file;
  expanding_.push_back(templateName);
  ObjectScope& own = NewScope(ObjectScope::Kind::kTree, nullptr, "in template " + templateName);
  // File and path start afresh, so an error inside the template names the template's file and not
  // the one that uses it.
  GameObject& root = BuildObject(source.json, source.path, Pointer(), parent, own);
  own.roots = {&root};
  // Removing the name again allows the same template to be used twice side by side. A throw skips
  // this, but BuildTemplate and BuildScene reset the list when they start.
  expanding_.pop_back();
  return root;
}

GameObject& ObjectBuilder::MakeObject(std::string name, Transform* parent) {
  World& world = World::Current();
  GameObject& object = mode_ == Mode::kPrototypes ? world.CreatePrototype(std::move(name), parent)
                                                  : world.CreateObject(std::move(name), parent);
  // Only roots are recorded, as destroying a root takes its tree with it. It happens right at
  // creation, so a tree that fails halfway can still be removed.
  if (!parent) roots_.push_back(object.GetHandle());
  return object;
}

// Touches only the keys that are present, so an instance keeps its template's tag, layer and
// active state unless it names its own. The transform is queued, not read, which puts it ahead of
// the components' jobs.
void ObjectBuilder::ApplyObjectKeys(GameObject& object, const Json& json, const std::string& file, const Pointer& at,
                                    const ObjectScope& scope) {
  if (json.contains("tag")) object.SetTag(RequireString(json, "tag", file, at, "a tag (a string)"));
  if (json.contains("layer")) {
    const std::string layer = RequireString(json, "layer", file, at, "a layer name (a string)");
    auto found = std::find(index_.layers.begin(), index_.layers.end(), layer);
    if (found == index_.layers.end()) {
      RejectData(file, at / "layer", "a layer from physics.json (one of: " + JoinNames(index_.layers) + ")");
    }
    // A layer's number is its position in the list, so the third name gives 2.
    object.SetLayer(static_cast<int32_t>(found - index_.layers.begin()));
  }
  if (auto active = json.find("active"); active != json.end()) {
    if (!active->is_boolean()) RejectData(file, at / "active", "true or false");
    object.SetActive(active->get<bool>());
  }
  if (auto transform = json.find("transform"); transform != json.end()) {
    jobs_.push_back(FieldJob{&object.GetTransform(), &*transform, &file, at / "transform", &scope, false});
  }
}

// Creates the components in file order and queues their fields. The job points at the whole entry,
// including "type" and "enabled", and is marked typed so that ReadFields handles those two keys
// apart from the fields.
void ObjectBuilder::AddComponents(GameObject& object, const Json& json, const std::string& file, const Pointer& at,
                                  const ObjectScope& scope) {
  const Json* components = FindArray(json, "components", file, at, "an array of components");
  if (!components) return;
  for (size_t i = 0; i < components->size(); ++i) {
    const Json& entry = (*components)[i];
    const Pointer entryAt = at / "components" / i;
    if (!entry.is_object()) RejectData(file, entryAt, "a component (an object with a \"type\")");
    const std::string type = RequireString(entry, "type", file, entryAt, "a component type name (a string)");
    if (type == Transform::kTypeName) {
      RejectData(file, entryAt / "type", "a component other than Transform (set it with \"transform\")");
    }
    std::unique_ptr<Component> made = TypeRegistry::Instance().MakeComponent(type);
    if (!made) {
      RejectData(file, entryAt / "type", "a registered component type (there is no \"" + type + "\")");
    }
    Component& added = object.AddComponent(std::move(made));
    jobs_.push_back(FieldJob{&added, &entry, &file, entryAt, &scope, true});
  }
}

void ObjectBuilder::AddChildren(GameObject& object, const Json& json, const std::string& file, const Pointer& at,
                                ObjectScope& scope) {
  const Json* children = FindArray(json, "children", file, at, "an array of objects");
  if (!children) return;
  for (size_t i = 0; i < children->size(); ++i) {
    // The result can be dropped because the child is already attached to its parent's transform.
    BuildObject((*children)[i], file, at / "children" / i, &object.GetTransform(), scope);
  }
}

// Reads two levels of keys, first a path inside the instance and then a component type, and queues
// one job for each type. Targets are looked up right away, so a wrong path or type fails during
// the build, while wrong field names show up in ReadFields.
void ObjectBuilder::AddOverrides(GameObject& root, const Json& json, const std::string& file, const Pointer& at,
                                 const ObjectScope& scope) {
  auto overrides = json.find("overrides");
  if (overrides == json.end()) return;
  const Pointer overridesAt = at / "overrides";
  if (!overrides->is_object()) {
    RejectData(file, overridesAt, "an object mapping paths inside the instance to component fields");
  }
  for (const auto& [path, byType] : overrides->items()) {
    // The whole path is one key, so an error at "Arm/Hand" prints as "/overrides/Arm~1Hand", with
    // the slash escaped as JSON Pointer requires.
    const Pointer pathAt = overridesAt / path;
    Transform* target = root.GetTransform().Find(path);
    if (!target) {
      RejectData(file, pathAt, "a path to an object inside the instance (nothing at \"" + path + "\")");
    }
    if (!byType.is_object()) RejectData(file, pathAt, "an object mapping component types to fields");
    for (const auto& [type, fields] : byType.items()) {
      Component* component = FindComponentNamed(target->GetGameObject(), type);
      if (!component) {
        RejectData(file, pathAt / type,
                   "a component of that object (it has: " + ComponentList(target->GetGameObject()) + ")");
      }
      jobs_.push_back(FieldJob{component, &fields, &file, pathAt / type, &scope, false});
    }
  }
}

void ObjectBuilder::ReadFields() {
  for (const FieldJob& job : jobs_) {
    // Each job gets its own resolver, since the scope in which its names are looked up differs
    // from job to job.
    const IndexResolver resolver(index_, job.scope);
    if (job.typed) ReadEnabledFlag(*job.component, *job.fields, *job.file, job.at);
    if (job.typed) {
      JsonReader::ReadAll(*job.component, *job.fields, *job.file, resolver, job.at, {"type", "enabled"});
    } else {
      JsonReader::ReadAll(*job.component, *job.fields, *job.file, resolver, job.at, {"enabled"});
    }
    try {
      // Runs after each job and not once at the end, so a component with overrides gets the call
      // again after each of them. Components of later jobs may still be unfilled at this point.
      // Only invalid_argument is turned into a DataError with file and path; other exceptions pass
      // through unchanged.
      job.component->OnLoaded();
    } catch (const std::invalid_argument& error) {
      throw DataError::FromCheck(*job.file, job.at.to_string(), error.what());
    }
  }
  // Reached only if every job succeeded; after a throw the queue stays until DestroyBuilt clears
  // it.
  jobs_.clear();
}

void ObjectBuilder::DestroyBuilt() {
  World& world = World::Current();
  for (const Handle& handle : roots_) {
    auto* root = static_cast<GameObject*>(Object::Resolve(handle));
    // A root that no longer exists is skipped, which is why handles are kept instead of pointers.
    if (!root) continue;
    // Prototypes and live objects are removed through different World calls, and the object itself
    // tells which kind it is.
    if (root->IsPrototype()) {
      world.DestroyPrototype(*root);
    } else {
      world.Destroy(root);
    }
  }
  roots_.clear();
  jobs_.clear();
}

}  // namespace engine
