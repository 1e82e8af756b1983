/*
 * Works out world poses from local ones by walking up the parent chain, and turns world poses
 * given by a caller back into local ones. The local pose is the source of truth; world position
 * and rotation are caches stamped with the process-wide pose clock, and Moved() makes those of a
 * transform and of everything below it stale. So a write to the local pose or the parent has to be
 * followed by Moved(), or readers keep an old pose.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {

Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {
  Moved();
}

glm::vec3 Transform::Position() const {
  if (!parent_) return localPosition_;
  if (MovedSince(positionCount_)) {
    position_ = parent_->TransformPoint(localPosition_);
    // Stamped with the clock, not with moved_, because a later move here or above takes a higher
    // number: a pose read at clock 40 holds until one of them moves at 41 or more.
    positionCount_ = poseClock_;
  }
  return position_;
}

void Transform::SetPosition(const glm::vec3& position) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
  Moved();
}

glm::quat Transform::Rotation() const {
  if (!parent_) return localRotation_;
  if (MovedSince(rotationCount_)) {
    rotation_ = parent_->Rotation() * localRotation_;
    rotationCount_ = poseClock_;
  }
  return rotation_;
}

void Transform::SetRotation(const glm::quat& rotation) {
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * rotation : rotation);
  Moved();
}

glm::vec3 Transform::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale_ : localScale_; }

glm::mat4 Transform::LocalToWorld() const {
  glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1), localScale_);
  return parent_ ? parent_->LocalToWorld() * local : local;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  glm::vec3 p = localPosition_ + localRotation_ * (localScale_ * local);
  return parent_ ? parent_->TransformPoint(p) : p;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  glm::vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  glm::vec3 unrotated = glm::inverse(localRotation_) * (p - localPosition_);
  // An axis scaled to 0 can't be undone; dividing by 1 there gives a finite result instead of
  // infinity or NaN.
  auto safe = [](float s) { return s != 0.0f ? s : 1.0f; };
  return unrotated / glm::vec3(safe(localScale_.x), safe(localScale_.y), safe(localScale_.z));
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& up) {
  glm::vec3 forward = worldPoint - Position();
  // A target within about 1e-6 of this position gives no direction, so the rotation stays.
  if (glm::dot(forward, forward) > 1e-12f) SetRotation(LookRotation(forward, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Parenting to itself or to something below it would make a loop that the walks up the parent
  // chain never leave.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
  // Read before the links change, since afterwards the same calls would answer for the new parent.
  const glm::vec3 position = Position();
  const glm::quat rotation = Rotation();
  const glm::vec3 scale = LossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  Moved();
  if (worldPositionStays) {
    SetPosition(position);
    SetRotation(rotation);
    // A world scale of 2 under a parent scaled by 4 becomes a local 0.5.
    const glm::vec3 parentScale = parent_ ? parent_->LossyScale() : glm::vec3(1);
    auto safe = [](float s) { return s != 0.0f ? s : 1.0f; };
    localScale_ = scale / glm::vec3(safe(parentScale.x), safe(parentScale.y), safe(parentScale.z));
    Moved();
  }
  GetGameObject().OnParentChanged();
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty and "." steps stay on the current transform, so "Visual//Body" finds the same as
    // "Visual/Body".
    if (name.empty() || name == ".") continue;
    const Transform* next = nullptr;
    for (const Transform* child : current->children_) {
      if (child->GetGameObject().Name() == name) {
        next = child;
        break;
      }
    }
    current = next;
  }
  return const_cast<Transform*>(current);
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

void Transform::SetSiblingIndex(size_t index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  // Taken out first, so the index counts the others only: with three siblings, 9 is cut to 2, the
  // last place.
  std::erase(siblings, this);
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), this);
}

size_t Transform::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
  // Inverse of FromEuler (R = Ry * Rx * Rz), angles in [0, 360).
  const glm::mat3 m = glm::mat3_cast(q);
  const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX), y, z;
  if (std::abs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down, y and z turn about the same axis; z is set to 0 and y carries
    // the whole turn.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  auto wrap = [](float degrees) {
    degrees = std::fmod(degrees, 360.0f);
    if (degrees < 0) degrees += 360.0f;
    // -0.0001 wraps to 359.9999 and is given as 0, so a tiny error does not show as a full turn.
    return degrees >= 359.9995f ? 0.0f : degrees;
  };
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

glm::quat Transform::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  const glm::vec3 f = glm::normalize(forward);
  glm::vec3 right = glm::cross(up, f);
  // `up` runs along the direction: z stands in for it, and x becomes the right axis when the
  // direction is along z as well.
  if (glm::dot(right, right) < 1e-12f) right = glm::cross(glm::vec3(0, 0, 1), f);
  if (glm::dot(right, right) < 1e-12f) right = glm::vec3(1, 0, 0);
  right = glm::normalize(right);
  const glm::vec3 trueUp = glm::cross(f, right);
  return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

void Transform::Reflect(Reflector& r) {
  r.Field("position", localPosition_);
  r.Field("rotation", localRotation_);
  r.Field("scale", localScale_);
  Moved();  // a load may have set them
}

}  // namespace engine
