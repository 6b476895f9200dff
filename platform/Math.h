// Vector, rotation and colour types shared by the engine and the game.
#pragma once

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Distances in from the four edges of a rect.
struct Insets {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool operator==(const Insets&) const = default;
};

// Quaternion from Euler angles in degrees, applied about z, then x, then y.
Quat EulerDegrees(float x, float y, float z);
// Rotation about the z axis (the screen normal for UI elements), in degrees.
Quat RotationZ(float degrees);

// Colour with floating-point channels, normally 0..1.
struct Color {
  float r = 0, g = 0, b = 0, a = 0;

  // Colour from four 8-bit channels, each divided by 255.
  static constexpr Color Bytes(int r, int g, int b, int a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine
