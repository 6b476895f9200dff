// The layout of a recording of the GL draws of rendered frames (PILLARS_RECORD_FRAMES): what
// platform/sdl/FrameRecorder writes and bench/FrameReplay.cpp replays. Native byte order.
#pragma once

#include <cstdint>

namespace engine::record {

// The file starts with these bytes; then records, each a Tag, its payload's size and the payload.
constexpr char kMagic[8] = {'P', 'L', 'R', 'F', 'R', 'M', 'S', '1'};

enum Tag : std::uint32_t {
  kTexture = 1,  // TextureHead, then width * height * 4 premultiplied RGBA bytes, rows as uploaded
  kName,         // std::uint32_t serial, then the image file's path (no terminator)
  kProgram,      // std::uint32_t kind, std::uint32_t vertex source length, the vertex, the fragment source
  kClear,        // ClearHead: the frame's clear
  kDraw,         // DrawHead, its uniforms' floats, its textures' serials (std::uint32_t), its vertices' floats
  kFrameEnd,     // no payload: the frame is complete
};

// What a draw draws: textured quads (two triangles a quad, corners 0 1 2 / 0 2 3) or a mesh's triangles.
enum Kind : std::uint32_t { kQuads = 0, kMesh = 1 };
// Floats a vertex: position, uv, premultiplied colour, texture unit / position, normal.
constexpr std::uint32_t kVertexFloats[2] = {10, 6};

struct Attribute {
  const char* name;
  int floats;
};
// Each kind's vertex attributes, in the order of a vertex's floats.
constexpr Attribute kQuadAttributes[] = {{"aPos", 3}, {"aUv", 2}, {"aColor", 4}, {"aUnit", 1}};
constexpr Attribute kMeshAttributes[] = {{"aPos", 3}, {"aNormal", 3}};

struct Uniform {
  const char* name;
  int floats;  // 16: mat4, 9: mat3, else a float or vector of that many
};
// Each kind's uniforms in the order their floats are recorded; the quads' sampler units are not
// recorded: a draw's textures bind to units 0, 1, ... in order.
constexpr Uniform kQuadUniforms[] = {{"uToClip", 16}};
constexpr Uniform kMeshUniforms[] = {{"uMvp", 16},  {"uModel", 16}, {"uNormal", 9}, {"uColor", 4},
                                     {"uLight", 3}, {"uEye", 3},    {"uAmbient", 1}};
constexpr int kMeshUniformFloats = 52;

// The fixed-function state of a draw or clear, as GL reports it.
struct State {
  std::int32_t blend, blendSrcRgb, blendDstRgb, blendSrcAlpha, blendDstAlpha;
  std::int32_t depthTest, depthFunc, depthMask;
  std::int32_t cull, cullFace, frontFace;
  std::int32_t colorMask[4];
  std::int32_t scissor, scissorBox[4];
  std::int32_t viewport[4];
};

struct TextureHead {
  std::uint32_t serial;     // a new serial for each texture made (GL names are reused)
  std::uint32_t mipmapped;  // repeating, trilinear; else clamped, linear
  std::int32_t level, width, height;
};

struct ClearHead {
  State state;
  float color[4];
  float depth;
};

struct DrawHead {
  State state;
  std::uint32_t kind, uniformFloats, textures, vertexFloats;
};

}  // namespace engine::record
