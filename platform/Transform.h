// Placement of a scene object: local position, rotation and scale under an optional parent.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vec3 localPosition{0, 0, 0};
  Quat localRotation{1, 0, 0, 0};  // w, x, y, z
  Vec3 localScale{1, 1, 1};

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const { return parent_; }
  // Children in sibling order (active or not).
  const std::vector<Transform*>& children() const { return children_; }

  // Re-parents; with worldPositionStays the world placement is kept, else the local one.
  void SetParent(Transform* newParent, bool worldPositionStays = true);

  Mat4 LocalMatrix() const;
  Mat4 WorldMatrix() const;
  // The world matrix, worked out once per `pass` for this transform and its parents: for a
  // reader that visits many objects while nothing moves (a fresh pass number each visit).
  const Mat4& WorldMatrixInPass(std::uint64_t pass) const;
  Vec3 position() const;
  void SetPosition(const Vec3& world);
  Quat rotation() const;
  void SetRotation(const Quat& world);
  // Moves by a world-space offset.
  void Translate(const Vec3& worldDelta) { SetPosition(position() + worldDelta); }

 private:
  friend class GameObject;
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable std::uint64_t pass_ = 0;
  mutable Mat4 passWorld_{1};
};

}  // namespace engine
