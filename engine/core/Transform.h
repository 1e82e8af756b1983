#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

// Position, rotation and scale of a game object, local to its parent.
// Axes: x right, y up, z forward; Euler angles are degrees, applied z, x, y.
class Transform final : public Component {
  ENGINE_COMPONENT(Transform)

 public:
  Transform() { Moved(); }
  Transform(const Transform& other);
  Transform& operator=(const Transform&) = delete;  // a pooled copy's transform is set by the World

  glm::vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& position) {
    localPosition_ = position;
    Moved();
  }
  glm::quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& rotation) {
    localRotation_ = glm::normalize(rotation);
    Moved();
  }
  glm::vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& scale) {
    localScale_ = scale;
    Moved();
  }
  glm::vec3 LocalEulerAngles() const { return ToEuler(localRotation_); }
  void SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation_ = FromEuler(degrees);
    Moved();
  }

  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& position);
  glm::quat Rotation() const;
  void SetRotation(const glm::quat& rotation);
  glm::vec3 EulerAngles() const { return ToEuler(Rotation()); }
  void SetEulerAngles(const glm::vec3& degrees) { SetRotation(FromEuler(degrees)); }
  glm::vec3 LossyScale() const;

  glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

  void LookAt(const glm::vec3& worldPoint, const glm::vec3& up = {0, 1, 0});
  void Translate(const glm::vec3& worldOffset) { SetPosition(Position() + worldOffset); }
  void Rotate(const glm::vec3& eulerDegrees) { SetLocalRotation(localRotation_ * FromEuler(eulerDegrees)); }

  glm::mat4 LocalToWorld() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

  Transform* Parent() const { return parent_; }
  // Keeps the world pose by default; otherwise keeps the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& Children() const { return children_; }
  size_t ChildCount() const { return children_.size(); }
  // Room for `count` children, for a parent whose children come and go.
  void KeepRoomForChildren(size_t count) { children_.reserve(count); }
  Transform* GetChild(size_t index) const { return children_.at(index); }
  // A descendant by path of names, "Visual/Body"; nullptr when absent.
  Transform* Find(std::string_view path) const;
  Transform& Root();
  bool IsChildOf(const Transform& ancestor) const;
  void SetSiblingIndex(size_t index);
  size_t SiblingIndex() const;

  static glm::quat FromEuler(const glm::vec3& degrees);
  static glm::vec3 ToEuler(const glm::quat& rotation);
  // The rotation whose forward is `forward` and whose up is nearest `up`.
  static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

  // Pose changes counted over the whole process: a reader that keeps a world
  // pose notes the count, and reads again once this transform or one above
  // it has moved since. Only an order of events, never part of play.
  static uint64_t PoseClock() { return poseClock_; }
  bool MovedSince(uint64_t count) const {
    for (const Transform* t = this; t; t = t->parent_) {
      if (t->moved_ > count) return true;
    }
    return false;
  }

  void Reflect(Reflector& r) override;

 private:
  friend class World;
  friend class GameObject;
  // Every change of the local pose or of the parent calls this.
  void Moved() { moved_ = ++poseClock_; }

  static inline uint64_t poseClock_ = 0;
  glm::vec3 localPosition_{0};
  glm::quat localRotation_{1, 0, 0, 0};
  glm::vec3 localScale_{1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t moved_ = 0;
  // The world pose as last worked out, good while nothing up to the root has
  // moved since: the same value that working it out again would give.
  mutable uint64_t positionCount_ = 0;
  mutable uint64_t rotationCount_ = 0;
  mutable glm::vec3 position_{0};
  mutable glm::quat rotation_{1, 0, 0, 0};
};

}  // namespace engine
