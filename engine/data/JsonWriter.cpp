/*
 * Turns objects, components and data assets into JSON by having each one's Reflect call back into
 * a writer. Fields land in the top frame of a stack through Put, and closing a nested object or
 * array moves its value into the frame below. The bottom frame is the result, so Take belongs
 * after the last nested frame is closed. Trees are written recursively, with a fresh writer for
 * each transform and component but one shared root for Ref paths.
 */
#include "engine/data/JsonWriter.h"

#include <charconv>
#include <cstdlib>

#include "engine/core/Layers.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// The shortest decimal that reads back as the same float: 0.3f prints as
// 0.3, not 0.30000001192092896.
Json Number(float value) {
  // to_chars adds no terminator and strtod needs one; the shortest form of a float leaves ample
  // room for it in 32 characters.
  char text[32];
  auto end = std::to_chars(text, text + sizeof(text), value).ptr;
  *end = '\0';
  return Json(std::strtod(text, nullptr));
}

template <int N>
Json Numbers(const glm::vec<N, float, glm::defaultp>& value) {
  Json array = Json::array();
  for (int i = 0; i < N; ++i) array.push_back(Number(value[i]));
  return array;
}

Json NameOrNull(const std::string& name) { return name.empty() ? Json(nullptr) : Json(name); }

}  // namespace

// The bottom frame fills no parent, so it has no name.
JsonWriter::JsonWriter(const GameObject* root) : root_(root) { frames_.push_back(Frame{nullptr, Json::object()}); }

Json JsonWriter::WriteObject(const GameObject& object) { return WriteTree(object, object); }

Json JsonWriter::WriteTree(const GameObject& object, const GameObject& root) {
  Json out = Json::object();
  out["name"] = object.Name();
  out["tag"] = object.Tag();
  out["layer"] = Layers::LayerToName(object.Layer());
  out["active"] = object.ActiveSelf();
  JsonWriter transform(&root);
  object.GetTransform().Reflect(transform);
  out["transform"] = transform.Take();
  Json components = Json::array();
  // Starts at 1 because the loop counts on entry 0 being the Transform, already written under its
  // own key.
  for (size_t i = 1; i < object.Components().size(); ++i) {
    components.push_back(WriteComponent(*object.Components()[i], &root));
  }
  out["components"] = std::move(components);
  Json children = Json::array();
  for (const Transform* child : object.GetTransform().Children())
    children.push_back(WriteTree(child->GetGameObject(), root));
  out["children"] = std::move(children);
  return out;
}

Json JsonWriter::WriteComponent(Component& component, const GameObject* root) {
  // Without a root, paths start at the component's own object, so a Ref to that object is written
  // as ".".
  JsonWriter writer(root ? root : &component.GetGameObject());
  writer.Put("type", component.TypeName());
  component.Reflect(writer);
  return writer.Take();
}

Json JsonWriter::WriteAsset(DataAsset& asset) {
  JsonWriter writer;
  writer.Put("type", asset.TypeName());
  asset.Reflect(writer);
  return writer.Take();
}

Json JsonWriter::Take() {
  Json out = std::move(frames_.front().value);
  frames_.front().value = Json::object();
  return out;
}

// Inside an array the name is ignored and the value becomes the next element.
void JsonWriter::Put(const char* name, Json value) {
  Json& into = frames_.back().value;
  if (into.is_array()) {
    into.push_back(std::move(value));
  } else {
    into[name] = std::move(value);
  }
}

// Walks up from the target, putting each parent's name in front. With root Ship, the target
// Ship/Turret/Barrel grows from "Barrel" to "Turret/Barrel" and is returned when the walk reaches
// Ship. If the walk never meets the root, the topmost object's name stays in the path.
std::string JsonWriter::PathTo(const GameObject& target) const {
  if (&target == root_) return ".";
  std::string path;
  for (const Transform* at = &target.GetTransform(); at; at = at->Parent()) {
    if (root_ && &at->GetGameObject() == root_) return path;
    path = path.empty() ? at->GetGameObject().Name() : at->GetGameObject().Name() + "/" + path;
  }
  return path;
}

void JsonWriter::Visit(const char* name, bool& value) { Put(name, value); }

void JsonWriter::Visit(const char* name, int32_t& value, std::span<const std::string_view> enumNames) {
  const auto index = static_cast<size_t>(value);  // a negative value wraps past every name
  // With names {"Idle", "", "Run"}, 2 is written as "Run", while 1, 3 and -1 stay numbers.
  if (index < enumNames.size() && !enumNames[index].empty()) {
    Put(name, std::string(enumNames[index]));
  } else {
    Put(name, value);
  }
}

void JsonWriter::Visit(const char* name, float& value) { Put(name, Number(value)); }
void JsonWriter::Visit(const char* name, std::string& value) { Put(name, value); }
void JsonWriter::Visit(const char* name, glm::vec2& value) { Put(name, Numbers(value)); }
void JsonWriter::Visit(const char* name, glm::vec3& value) { Put(name, Numbers(value)); }
void JsonWriter::Visit(const char* name, glm::vec4& value) { Put(name, Numbers(value)); }
void JsonWriter::Visit(const char* name, glm::quat& value) { Put(name, Numbers(Transform::ToEuler(value))); }

void JsonWriter::VisitRef(const char* name, RefAccess& ref) {
  const Object* target = ref.Target();
  const GameObject* object = dynamic_cast<const GameObject*>(target);
  // A Ref to a component is written as the path of the object that holds it.
  if (const auto* component = dynamic_cast<const Component*>(target)) object = &component->GetGameObject();
  Put(name, object ? Json(PathTo(*object)) : Json(nullptr));
}

void JsonWriter::VisitTemplate(const char* name, std::string& templateName, RefAccess&) {
  Put(name, NameOrNull(templateName));
}

void JsonWriter::VisitAsset(const char* name, std::string& assetName, AssetAccess&) {
  Put(name, NameOrNull(assetName));
}

bool JsonWriter::BeginObject(const char* name) {
  frames_.push_back(Frame{name, Json::object()});
  return true;
}

void JsonWriter::EndObject() {
  // Popped before Put, so that the value goes into the parent's frame and not into itself.
  Frame done = std::move(frames_.back());
  frames_.pop_back();
  Put(done.name, std::move(done.value));
}

bool JsonWriter::BeginArray(const char* name, size_t&) {
  frames_.push_back(Frame{name, Json::array()});
  return true;
}

void JsonWriter::EndArray() { EndObject(); }

}  // namespace engine
