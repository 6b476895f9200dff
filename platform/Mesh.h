// Triangle meshes, the components that show them, and the primitive cube.
#pragma once

#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

struct Mesh {
  std::vector<Vec3> vertices;
  std::vector<int> triangles;  // three vertex indices per triangle
  std::vector<Vec3> normals;
  std::vector<Vec2> uv;
  // A closed solid wound clockwise seen from outside: its back faces never show, so a
  // renderer may skip them.
  bool closed = false;

  // Unit cube centred on the origin, 24 vertices with face normals.
  static std::shared_ptr<Mesh> Cube();
};
using MeshPtr = std::shared_ptr<Mesh>;

class MeshFilter : public Component {
 public:
  MeshPtr mesh;
};

class MeshRenderer : public Component {
 public:
  Color color{0.85f, 0.85f, 0.85f, 1};  // the default material's tint
  bool useLightProbes = true;
  bool useReflectionProbes = true;
  bool castShadows = true;
  bool receiveShadows = true;
  bool motionVectors = true;
  bool dynamicOcclusion = true;
};

}  // namespace engine
