/*
 * Fills fields from a parsed JSON object, using a stack of frames with one frame for each object
 * or array being read. Each visit asks Take for its value in the top frame, by key in an object
 * and by position in an array; when there is none, the field keeps the value it had. BeginObject
 * and BeginArray push a frame, and their End calls pop it. Unknown keys show up once an object's
 * fields have all been visited, so EndObject and, for the root, Finish must come last.
 */
#include "engine/data/JsonReader.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/data/JsonChecks.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// "game::Rigidbody" as "Rigidbody", for messages.
std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns memory from malloc, hence std::free as the deleter. If it fails, the
  // raw type name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  const size_t colons = name.rfind("::");
  return colons == std::string::npos ? name : name.substr(colons + 2);
}

// The names of the values an enum defines (a sparse enum leaves gaps).
std::vector<std::string_view> DefinedNames(std::span<const std::string_view> enumNames) {
  std::vector<std::string_view> defined;
  for (std::string_view name : enumNames)
    if (!name.empty()) defined.push_back(name);
  return defined;
}

// A float the game can compute with: 1e300 is a JSON number but infinity as
// a float, and one infinite position makes the physics assert.
bool IsFiniteFloat(const Json& value) {
  if (!value.is_number()) return false;
  const double number = value.get<double>();
  // The range is tested as a double, before any cast: 1e39 is finite as a double but beyond the
  // largest float, about 3.4e38.
  return std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max();
}

}  // namespace

JsonReader::JsonReader(const Json& object, const std::string& file, Json::json_pointer at, const DataResolver& resolver,
                       std::initializer_list<std::string_view> reservedKeys)
    : file_(file), resolver_(resolver), reservedKeys_(reservedKeys) {
  if (!object.is_object()) RejectData(file, at, "an object");
  // The frame keeps a pointer to `object`, so the JSON must outlive the reader.
  Frame root{&object, std::move(at), {}};
  // Reserved keys that are present count as found from the start, since no visit will read them.
  // With "type" reserved, {"type": "X", "radius": 1} starts at 1 and reaches its size of 2 once
  // "radius" is read.
  for (std::string_view key : reservedKeys_) {
    if (object.contains(key)) ++root.found;
  }
  frames_.push_back(std::move(root));
}

void JsonReader::Finish() { CheckAllKeysRead(frames_.front()); }

void JsonReader::CheckAllKeysRead(const Frame& frame) const {
  // Equal counts mean that no key was left over, which spares the search below. This holds as long
  // as each name is visited once per object, because a second visit would be counted again.
  if (frame.found == frame.value->size()) return;
  for (const auto& [key, value] : frame.value->items()) {
    // Reserved keys are excused in the root object alone; the same key in a nested object is an
    // error unless a field has that name.
    if (&frame == &frames_.front() &&
        std::find(reservedKeys_.begin(), reservedKeys_.end(), key) != reservedKeys_.end()) {
      continue;
    }
    if (std::find(frame.fields.begin(), frame.fields.end(), key) != frame.fields.end()) continue;
    RejectData(file_, frame.at / key,
               frame.fields.empty() ? "no fields here" : "a known field (one of: " + JoinNames(frame.fields) + ")");
  }
}

const Json* JsonReader::Take(const char* name) {
  Frame& frame = frames_.back();
  // Array elements are taken in order and the name is ignored. Past the end there is nothing to
  // take, as with a missing key.
  if (frame.value->is_array()) {
    if (frame.nextElement >= frame.value->size()) return nullptr;
    return &(*frame.value)[frame.nextElement++];
  }
  // Noted even if the key is absent, so that the error for an unknown key can list every field
  // visited.
  frame.fields.push_back(name);
  auto found = frame.value->find(name);
  if (found == frame.value->end()) return nullptr;
  ++frame.found;
  return &*found;
}

Json::json_pointer JsonReader::PathOf(const char* name) const {
  const Frame& frame = frames_.back();
  // Take has already moved on to the next element, so the current one is one back: after the first
  // Take, nextElement is 1 and the path ends in "/0". Call this only after a Take that found a
  // value.
  if (frame.value->is_array()) return frame.at / (frame.nextElement - 1);
  return frame.at / name;
}

void JsonReader::FailAt(const char* name, const std::string& expected) const {
  RejectData(file_, PathOf(name), expected);
}

void JsonReader::Visit(const char* name, bool& value) {
  const Json* json = Take(name);
  if (!json) return;
  if (!json->is_boolean()) FailAt(name, "true or false");
  value = json->get<bool>();
}

void JsonReader::Visit(const char* name, int32_t& value, std::span<const std::string_view> enumNames) {
  const Json* json = Take(name);
  if (!json) return;
  // An enum may be given by name or by number, and a name's position is its value. With names
  // {"Box", "", "Capsule"}, "Capsule" and 2 both store 2, while 1 is rejected as a gap.
  if (!enumNames.empty()) {
    const std::string choices = "one of: " + JoinNames(DefinedNames(enumNames));
    if (json->is_string()) {
      const std::string& text = json->get_ref<const std::string&>();
      auto found = std::find(enumNames.begin(), enumNames.end(), text);
      // Empty text would match a gap in the list, so it is refused separately.
      if (found == enumNames.end() || text.empty()) FailAt(name, choices);
      value = static_cast<int32_t>(found - enumNames.begin());
      return;
    }
    // The range tests must come before the index into `enumNames`. An unsigned number too large
    // for int64_t turns negative here and is rejected as well.
    if (!json->is_number_integer() || json->get<int64_t>() < 0 ||
        json->get<int64_t>() >= static_cast<int64_t>(enumNames.size()) || enumNames[json->get<size_t>()].empty()) {
      FailAt(name, choices);
    }
    value = json->get<int32_t>();
    return;
  }
  // The parser stores 2.0 as a floating-point number, so it is refused even though its value is
  // whole.
  if (!json->is_number_integer()) FailAt(name, "a whole number");
  // A large unsigned value read as signed would wrap (18446744073709551615 as -1).
  const bool fits = json->is_number_unsigned()
                        ? json->get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}
                        : json->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                              json->get<int64_t>() <= std::numeric_limits<int32_t>::max();
  if (!fits) FailAt(name, "a whole number from -2147483648 to 2147483647");
  value = json->get<int32_t>();
}

void JsonReader::Visit(const char* name, float& value) {
  const Json* json = Take(name);
  if (!json) return;
  if (!json->is_number()) FailAt(name, "a number");
  if (!IsFiniteFloat(*json)) FailAt(name, "a finite number");
  value = json->get<float>();
}

void JsonReader::Visit(const char* name, std::string& value) {
  const Json* json = Take(name);
  if (!json) return;
  if (!json->is_string()) FailAt(name, "a string");
  value = json->get<std::string>();
}

template <int N>
void JsonReader::ReadVector(const char* name, glm::vec<N, float, glm::defaultp>& value) {
  const Json* json = Take(name);
  if (!json) return;
  const bool fits = json->is_array() && json->size() == N &&
                    std::all_of(json->begin(), json->end(), [](const Json& element) { return element.is_number(); });
  if (!fits) FailAt(name, "an array of " + std::to_string(N) + " numbers");
  // All elements are checked before the first is written, so a bad array never leaves `value` half
  // changed.
  if (!std::all_of(json->begin(), json->end(), IsFiniteFloat)) {
    FailAt(name, "an array of " + std::to_string(N) + " finite numbers");
  }
  glm::length_t i = 0;
  for (const Json& element : *json) value[i++] = element.get<float>();
}

void JsonReader::Visit(const char* name, glm::vec2& value) { ReadVector(name, value); }
void JsonReader::Visit(const char* name, glm::vec3& value) { ReadVector(name, value); }
void JsonReader::Visit(const char* name, glm::vec4& value) { ReadVector(name, value); }

void JsonReader::Visit(const char* name, glm::quat& value) {
  const Json* json = Take(name);
  if (!json) return;
  const bool fits = json->is_array() && json->size() == 3 &&
                    std::all_of(json->begin(), json->end(), [](const Json& element) { return element.is_number(); });
  if (!fits) FailAt(name, "an array of 3 numbers (Euler degrees)");
  if (!std::all_of(json->begin(), json->end(), IsFiniteFloat)) {
    FailAt(name, "an array of 3 finite numbers (Euler degrees)");
  }
  // Rotations are written as three Euler angles, not as the four parts of a quaternion, and are
  // converted here.
  value = Transform::FromEuler({(*json)[0].get<float>(), (*json)[1].get<float>(), (*json)[2].get<float>()});
}

std::string JsonReader::ReadName(const char* name, const Json& value) const {
  // Null and "" both mean "no name". Callers then clear the field, unlike a missing key, which
  // leaves it alone.
  if (value.is_null()) return {};
  if (!value.is_string()) FailAt(name, "a name as a string, or null");
  return value.get<std::string>();
}

void JsonReader::VisitRef(const char* name, RefAccess& ref) {
  const Json* json = Take(name);
  if (!json) return;
  const std::string path = ReadName(name, *json);
  if (path.empty()) {
    ref.Assign(nullptr);
    return;
  }
  GameObject* target = resolver_.FindObject(path);
  if (!target) {
    FailAt(name, "a path to an object " + std::string(resolver_.PathScope()) + " (nothing at \"" + path + "\")");
  }
  // Assign refuses an object that lacks the wanted component, which is reported apart from a path
  // that leads nowhere.
  if (!ref.Assign(target)) {
    FailAt(name, "a path to an object with a " + ShortTypeName(ref.TargetType()) + " (\"" + path + "\" has none)");
  }
}

void JsonReader::VisitTemplate(const char* name, std::string& templateName, RefAccess& prototype) {
  const Json* json = Take(name);
  if (!json) return;
  std::string wanted = ReadName(name, *json);
  if (wanted.empty()) {
    templateName.clear();
    prototype.Assign(nullptr);
    return;
  }
  // With an IndexResolver, a template whose prototype is still null is reported as missing, so
  // prototypes must be set before fields that name them are read.
  GameObject* root = resolver_.FindTemplate(wanted);
  if (!root) FailAt(name, "the name of a template (there is no template \"" + wanted + "\")");
  if (!prototype.Assign(root)) {
    FailAt(name,
           "a template whose root has a " + ShortTypeName(prototype.TargetType()) + " (\"" + wanted + "\" has none)");
  }
  // Stored last, after the prototype was accepted, so a rejected template leaves the old name in
  // place.
  templateName = std::move(wanted);
}

void JsonReader::VisitAsset(const char* name, std::string& assetName, AssetAccess& asset) {
  const Json* json = Take(name);
  if (!json) return;
  std::string wanted = ReadName(name, *json);
  if (wanted.empty()) {
    assetName.clear();
    asset.Assign(nullptr);
    return;
  }
  std::shared_ptr<DataAsset> found = resolver_.FindAsset(wanted);
  if (!found) FailAt(name, "the name of a data asset (there is no asset \"" + wanted + "\")");
  // The asset exists but may be of another type; the message then names both the wanted type and
  // the actual one.
  if (!asset.Assign(found)) {
    FailAt(name, "the name of a " + ShortTypeName(asset.AssetType()) + " asset (\"" + wanted + "\" is a " +
                     found->TypeName() + ")");
  }
  assetName = std::move(wanted);
}

void JsonReader::VisitName(const char* name, std::string& value, NameKind kind) {
  const Json* json = Take(name);
  if (!json) return;
  std::string wanted = ReadName(name, *json);
  // Just the name is stored here, with no pointer to what it names. Scene and template names must
  // exist, an empty name is always accepted, and other kinds are not checked.
  if (!wanted.empty() && kind == NameKind::kScene && !resolver_.HasScene(wanted)) {
    FailAt(name, "the name of a scene in scenes.json (there is no scene \"" + wanted + "\")");
  }
  if (!wanted.empty() && kind == NameKind::kTemplate && !resolver_.FindTemplate(wanted)) {
    FailAt(name, "the name of a template (there is no template \"" + wanted + "\")");
  }
  value = std::move(wanted);
}

bool JsonReader::BeginObject(const char* name) {
  const Json* json = Take(name);
  // No frame is pushed on false, so the caller must then skip EndObject, which would pop the
  // parent's frame.
  if (!json) return false;
  if (!json->is_object()) FailAt(name, "an object");
  // PathOf runs before the push and so still sees the parent frame, which is the one that holds
  // `name`.
  frames_.push_back(Frame{json, PathOf(name), {}});
  return true;
}

void JsonReader::EndObject() {
  // Must run before the pop, as it needs the frame's path and its list of visited fields.
  CheckAllKeysRead(frames_.back());
  frames_.pop_back();
}

bool JsonReader::BeginArray(const char* name, size_t& count) {
  const Json* json = Take(name);
  if (!json) return false;
  if (!json->is_array()) FailAt(name, "an array");
  frames_.push_back(Frame{json, PathOf(name), {}});
  // Tells the caller how many elements to visit; it is left untouched when the array is absent.
  count = json->size();
  return true;
}

// Unlike EndObject, this does not report elements that were left unread.
void JsonReader::EndArray() { frames_.pop_back(); }

}  // namespace engine
