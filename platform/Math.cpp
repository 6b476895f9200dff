// Euler-angle helpers for the left-handed, z-then-x-then-y rotation convention.
#include "platform/Math.h"

namespace engine {

Quat EulerDegrees(float x, float y, float z) {
  const Quat qx = glm::angleAxis(glm::radians(x), Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(glm::radians(y), Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(glm::radians(z), Vec3(0, 0, 1));
  return qy * qx * qz;
}

Quat RotationZ(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3(0, 0, 1)); }

}  // namespace engine
