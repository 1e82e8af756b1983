/*
 * Creates each physics component by its type name and checks which fields it offers to data.
 * FieldNames stands in as the Reflector: a component's Reflect call visits its fields, and the
 * visitor notes their names in order. RegisterPhysicsTypes has to run before the registry is asked
 * for a component.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsTypes.h"

using namespace engine;

namespace {

// Writes down the designer names a component offers, nested ones as "a.b".
class FieldNames final : public Reflector {
 public:
  std::vector<std::string> names;

  void Visit(const char* name, bool&) override { Add(name); }
  void Visit(const char* name, int32_t&, std::span<const std::string_view>) override { Add(name); }
  void Visit(const char* name, float&) override { Add(name); }
  void Visit(const char* name, std::string&) override { Add(name); }
  void Visit(const char* name, glm::vec2&) override { Add(name); }
  void Visit(const char* name, glm::vec3&) override { Add(name); }
  void Visit(const char* name, glm::vec4&) override { Add(name); }
  void Visit(const char* name, glm::quat&) override { Add(name); }
  void VisitRef(const char* name, RefAccess&) override { Add(name); }
  void VisitTemplate(const char* name, std::string&, RefAccess&) override { Add(name); }
  void VisitAsset(const char* name, std::string&, AssetAccess&) override { Add(name); }
  // Returning true lets the fields inside be visited, and the prefix turns them into names such as
  // constraints.freezeRotation. It holds a single level, which EndObject clears.
  bool BeginObject(const char* name) override {
    prefix_ = std::string(name) + ".";
    return true;
  }
  void EndObject() override { prefix_.clear(); }
  bool BeginArray(const char* name, size_t&) override {
    Add(name);
    // An array is recorded by its own name, without going into its elements.
    return false;
  }
  void EndArray() override {}

 private:
  // Values are neither read nor changed, so the visitor leaves the component as it was made.
  void Add(const char* name) { names.push_back(prefix_ + name); }
  std::string prefix_;
};

struct TypeCase {
  const char* type;
  // Compared as a whole vector, so the order in which Reflect visits the fields matters as much as
  // their names.
  std::vector<std::string> fields;
};

TEST(PhysicsTypesTest, DataKnowsEachTypeByNameWithItsDesignerFields) {
  World world;
  RegisterPhysicsTypes();
  RegisterPhysicsTypes();  // a second call changes nothing
  const TypeCase cases[] = {
      {"Rigidbody",
       {"mass", "drag", "angularDrag", "useGravity", "isKinematic", "constraints.freezePositionX",
        "constraints.freezePositionZ", "constraints.freezeRotation", "continuousCollision"}},
      {"SphereCollider", {"isTrigger", "center", "radius"}},
      {"CapsuleCollider", {"isTrigger", "center", "radius", "height"}},
      {"BoxCollider", {"isTrigger", "center", "size"}},
  };
  for (const TypeCase& c : cases) {
    // The component belongs to this pointer and is never attached to an object, so Reflect has to
    // work without one.
    std::unique_ptr<Component> made = TypeRegistry::Instance().MakeComponent(c.type);
    // Stops the test here for an unknown type, since the pointer is dereferenced next.
    ASSERT_TRUE(made) << c.type;
    EXPECT_STREQ(made->TypeName(), c.type);
    FieldNames names;
    made->Reflect(names);
    EXPECT_EQ(names.names, c.fields) << c.type;
  }
}

}  // namespace
