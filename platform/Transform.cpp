// Transform placement maths and re-parenting.
#include "platform/Transform.h"

#include <algorithm>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/TreeVersion.h"

namespace engine {

namespace {

// Splits an affine matrix into translation, rotation and scale (no shear).
void Decompose(const Mat4& m, Vec3& t, Quat& r, Vec3& s) {
  t = Vec3(m[3]);
  Vec3 cx(m[0]), cy(m[1]), cz(m[2]);
  s = {glm::length(cx), glm::length(cy), glm::length(cz)};
  // A quaternion cannot hold a mirroring, so it goes into the sign of the x scale: a scale of (1,
  // -2, 1) comes back as (-1, 2, 1) with a half turn about z.
  if (glm::dot(glm::cross(cx, cy), cz) < 0) s.x = -s.x;
  // A zero scale divides its column by 1 instead of by zero.
  const auto safe = [](float v) { return v == 0 ? 1.0f : v; };
  glm::mat3 rm(cx / safe(s.x), cy / safe(s.y), cz / safe(s.z));
  r = glm::normalize(glm::quat_cast(rm));
}

}  // namespace

Mat4 Transform::LocalMatrix() const {
  Mat4 m = glm::translate(Mat4(1), localPosition);
  m *= glm::mat4_cast(localRotation);
  return glm::scale(m, localScale);
}

Mat4 Transform::WorldMatrix() const {
  return parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

// Climbs only as far as the nearest parent already worked out in this pass. pass_ starts at 0, so
// pass 0 would return the initial identity, and a repeated number returns the earlier placement.
const Mat4& Transform::WorldMatrixInPass(std::uint64_t pass) const {
  if (pass_ != pass) {
    passWorld_ = parent_ ? parent_->WorldMatrixInPass(pass) * LocalMatrix() : LocalMatrix();
    pass_ = pass;
  }
  return passWorld_;
}

Vec3 Transform::position() const { return Vec3(WorldMatrix()[3]); }

void Transform::SetPosition(const Vec3& world) {
  localPosition = parent_ ? Vec3(glm::inverse(parent_->WorldMatrix()) * glm::vec4(world, 1)) : world;
}

Quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const Quat& world) {
  localRotation = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // Runs before anything changes, so a throw leaves the tree as it was. A loop of parents would
  // make WorldMatrix recurse without end.
  for (Transform* p = newParent; p; p = p->parent_)
    if (p == this) throw std::logic_error("SetParent: \"" + owner_->name + "\" cannot go under itself");
  // Must be read while the old parent is still linked.
  const Mat4 world = WorldMatrix();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  TreeVersion::Bump();
  if (worldPositionStays) {
    // Under an unrotated, unscaled parent at x = 10, a world x of 12 becomes a local x of 2.
    const Mat4 local = parent_ ? glm::inverse(parent_->WorldMatrix()) * world : world;
    Decompose(local, localPosition, localRotation, localScale);
  }
  // An object lives in the scene of its parent.
  if (parent_ && &parent_->owner_->scene() != &owner_->scene()) parent_->owner_->scene().MoveIn(*owner_);
}

}  // namespace engine
