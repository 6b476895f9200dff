// The minimal program beside the game's frames: an SDL2 window with an OpenGL ES 3 context that
// draws frames the game recorded (PILLARS_RECORD_FRAMES) as a hand-written program would: every
// vertex in static buffers made at start, the recorded programs, one draw per run of quads of
// one texture and per mesh, and a GL call only where the state, a uniform or a texture changes.
#include <SDL.h>
#include <GLES3/gl3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "bench/GlesWindow.h"
#include "platform/sdl/FrameRecordFormat.h"

namespace {

namespace rec = engine::record;

// Reads a frame recording, turns it into static GL buffers and a list of draws per frame, then
// plays those frames in a loop. The order is fixed: Replay's constructor reads and checks the
// bytes, a GL context must exist before Load makes the GL objects, and DrawFrame uses what Load
// built. Draws hold offsets and GL names rather than data; vertices sit in the buffers and uniform
// floats in one shared array. Replay remembers the state it set last and skips calls that would
// change nothing, so code that changes that state elsewhere must keep the copy in step.
struct Draw {
  rec::State state;
  rec::Kind kind;
  std::size_t uniforms;  // offset of its uniforms' floats
  GLuint texture;        // quads only
  GLsizei first, count;  // quads: into the indices; meshes: vertices
};

// A clear and the draws after it; a frame drawn in part has one for each of its rectangles.
struct Part {
  // Carries a full GL state besides colour and depth, since the scissor box in it limits the clear
  // to the part's rectangle.
  rec::ClearHead clear;
  std::vector<Draw> draws;
};

struct Frame {
  std::vector<Part> parts;
  // Only the first clear is looked at; a frame without any clear counts as whole.
  bool InPart() const { return !parts.empty() && parts.front().clear.state.scissor; }
  std::size_t Draws() const {
    std::size_t n = 0;
    for (const Part& part : parts) n += part.draws.size();
    return n;
  }
};

struct Program {
  GLuint id = 0;
  // A uniform the linked program does not use has location -1, which GL ignores when it is set, so
  // the table's order stays intact.
  std::vector<GLint> uniforms;  // locations, in the order of the kind's uniform table
};

// Ends the process at once, so callers need no error path after it.
[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "frame_replay: %s\n", why.c_str());
  std::exit(1);
}

GLuint Compile(GLenum type, const std::string& source) {
  const GLuint s = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) Fail("a recorded shader does not compile");
  return s;
}

// The length is deduced from the array type; a plain pointer does not compile here.
template <std::size_t N, typename T>
constexpr std::size_t Count(const T (&)[N]) {
  return N;
}

// Has no destructor: its GL objects last until main deletes the context.
class Replay {
 public:
  // Needs no GL context, so a wrong file is reported before a window opens. A file that cannot be
  // opened yields no bytes and fails the same check.
  explicit Replay(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    data_.assign(std::istreambuf_iterator<char>(in), {});
    if (data_.size() < sizeof rec::kMagic || std::memcmp(data_.data(), rec::kMagic, sizeof rec::kMagic) != 0)
      Fail(path + " is not a frame recording");
  }

  // Makes the textures, programs and static buffers; the frames' draws refer to them.
  void Load() {
    // Vertices of all frames gather here and are uploaded once, after the last record.
    std::vector<float> quads, meshes;
    Frame frame{};
    // A record is a kind and a payload length of four bytes each, then the payload: one at offset
    // 100 with 40 payload bytes puts the next at 148. Fewer than 8 bytes left at the end stop the
    // loop.
    for (std::size_t at = sizeof rec::kMagic; at + 8 <= data_.size();) {
      std::uint32_t head[2];
      std::memcpy(head, &data_[at], 8);
      const char* p = &data_[at + 8];
      at += 8 + head[1];
      if (at > data_.size()) Fail("the recording is cut short");
      switch (head[0]) {
        case rec::kTexture: Texture(p); break;
        case rec::kName: {
          std::uint32_t serial;
          std::memcpy(&serial, p, 4);
          // The name fills the payload after the serial and has no terminator, hence the explicit
          // length.
          names_[serial] = std::string(p + 4, head[1] - 4);
          break;
        }
        case rec::kProgram: MakeProgram(p, head[1]); break;
        // Each clear opens a new part, and the draws that follow go into it until the next clear
        // or the frame's end.
        case rec::kClear: std::memcpy(&frame.parts.emplace_back().clear, p, sizeof(rec::ClearHead)); break;
        case rec::kDraw: AddDraw(p, frame, quads, meshes); break;
        // A moved-from frame has unspecified contents, so a fresh one is assigned. Draws without a
        // closing frame-end record never reach frames_.
        case rec::kFrameEnd: frames_.push_back(std::move(frame)), frame = Frame{}; break;
        default: Fail("an unknown record");
      }
    }
    data_.clear();
    // Comes after the loop because it needs the complete vertices and the attribute locations of
    // both linked programs.
    Buffers(quads, meshes);
  }

  std::size_t frames() const { return frames_.size(); }
  // The last frame at or before `index` drawn whole (not scissored to a part).
  std::size_t LastWhole(std::size_t index) const {
    while (index > 0 && frames_[index].InPart()) --index;
    // Frame 0 is returned even when it was drawn in part, as nothing comes before it. With frame 4
    // whole and 5 and 6 in part, 6 gives 4.
    return index;
  }

  void DrawFrame(std::size_t index) {
    for (const Part& part : frames_[index].parts) DrawPart(part);
    // The scissor test would clip a framebuffer copy too. state_ has to change along with GL, or
    // the next Apply would take the test for enabled and leave it off.
    if (state_.scissor) glDisable(GL_SCISSOR_TEST), state_.scissor = 0;  // the frame's copy goes whole
  }

  void DrawPart(const Part& f) {
    // Must come before glClear, which obeys the scissor box, the colour mask and the depth mask;
    // with depth writes off the depth buffer would keep its old values.
    Apply(f.clear.state);
    if (std::memcmp(clearColor_, f.clear.color, sizeof clearColor_) != 0) {
      std::memcpy(clearColor_, f.clear.color, sizeof clearColor_);
      glClearColor(clearColor_[0], clearColor_[1], clearColor_[2], clearColor_[3]);
    }
    if (clearDepth_ != f.clear.depth) glClearDepthf(clearDepth_ = f.clear.depth);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const Draw& d : f.draws) {
      Apply(d.state);
      Use(d.kind, &uniforms_[d.uniforms]);
      if (d.kind == rec::kQuads) {
        if (d.texture != texture_) glBindTexture(GL_TEXTURE_2D, texture_ = d.texture);
        // With an index buffer bound the last argument is a byte offset: quad 10 starts at index
        // 60, so at byte 240.
        glDrawElements(GL_TRIANGLES, d.count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(std::size_t(d.first) * 4));
      } else {
        glDrawArrays(GL_TRIANGLES, d.first, d.count);
      }
    }
  }

  // Frames, draws and textures, for a look at what is replayed.
  void List() const {
    for (std::size_t i = 0; i < frames_.size(); ++i) {
      std::size_t meshes = 0;
      for (const Part& part : frames_[i].parts)
        for (const Draw& d : part.draws) meshes += d.kind == rec::kMesh;
      std::printf("frame %zu: %zu draws (%zu meshes)%s\n", i, frames_[i].Draws(), meshes,
                  frames_[i].InPart() ? (", in part (" + std::to_string(frames_[i].parts.size()) + " rectangles)").c_str() : "");
    }
    for (const auto& [serial, size] : sizes_) {
      const auto name = names_.find(serial);
      std::printf("texture %u: %dx%d %s\n", serial, size.first, size.second,
                  name == names_.end() ? "(made in code or text)" : name->second.c_str());
    }
  }

 private:
  void Texture(const char* p) {
    rec::TextureHead t;
    std::memcpy(&t, p, sizeof t);
    // Level 0 creates the texture, so it has to be recorded before the smaller levels, which look
    // the same serial up.
    if (t.level == 0) {
      GLuint id = 0;
      glGenTextures(1, &id);
      // Draws store the GL name, not the serial. A serial recorded again at level 0 gets a new
      // texture, and earlier frames keep drawing with the old one.
      textures_[t.serial] = id;
      sizes_[t.serial] = {t.width, t.height};
      glBindTexture(GL_TEXTURE_2D, id);
      const GLint wrap = t.mipmapped ? GL_REPEAT : GL_CLAMP_TO_EDGE;
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      // The mipmap filter needs a complete chain of levels; with one absent the texture is
      // incomplete and does not sample its image.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, t.mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }
    glBindTexture(GL_TEXTURE_2D, textures_[t.serial]);
    glTexImage2D(GL_TEXTURE_2D, t.level, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, p + sizeof t);
  }

  void MakeProgram(const char* p, std::size_t bytes) {
    std::uint32_t head[2];
    std::memcpy(head, p, 8);
    // The second header word is the length of the vertex source; the fragment source is the rest.
    // In a payload of 1008 bytes with 600 for the vertex shader, 400 remain.
    const std::string vertex(p + 8, head[1]), fragment(p + 8 + head[1], bytes - 8 - head[1]);
    // The comparison gives index 1 for meshes and 0 for quads; vaos_ and lastUniforms_ are indexed
    // the same way.
    Program& prog = programs_[head[0] == rec::kMesh];
    prog.id = glCreateProgram();
    glAttachShader(prog.id, Compile(GL_VERTEX_SHADER, vertex));
    glAttachShader(prog.id, Compile(GL_FRAGMENT_SHADER, fragment));
    glLinkProgram(prog.id);
    GLint ok = 0;
    glGetProgramiv(prog.id, GL_LINK_STATUS, &ok);
    if (!ok) Fail("a recorded program does not link");
    prog.uniforms.clear();
    if (head[0] == rec::kMesh)
      for (const rec::Uniform& u : rec::kMeshUniforms) prog.uniforms.push_back(glGetUniformLocation(prog.id, u.name));
    else
      for (const rec::Uniform& u : rec::kQuadUniforms) prog.uniforms.push_back(glGetUniformLocation(prog.id, u.name));
    // glUniform1i acts on the program in use. The sampler's unit is stored in the program, so
    // setting it once is enough.
    glUseProgram(prog.id);
    if (head[0] == rec::kQuads) glUniform1i(glGetUniformLocation(prog.id, "uTexture[0]"), 0);
  }

  // The reference holds only until another part is added to the frame.
  static std::vector<Draw>& Drawn(Frame& frame) {
    if (frame.parts.empty()) Fail("a draw before its frame's clear");
    return frame.parts.back().draws;
  }

  void AddDraw(const char* p, Frame& frame, std::vector<float>& quads, std::vector<float>& meshes) {
    rec::DrawHead h;
    std::memcpy(&h, p, sizeof h);
    p += sizeof h;
    // Stores the size before growth as an offset; a pointer would dangle when a later draw makes
    // uniforms_ reallocate.
    Draw d{h.state, rec::Kind(h.kind), uniforms_.size(), 0, 0, 0};
    uniforms_.resize(uniforms_.size() + h.uniformFloats);
    std::memcpy(&uniforms_[d.uniforms], p, h.uniformFloats * 4);
    p += h.uniformFloats * 4;
    // The payload runs in a fixed order: head, uniform floats, texture serials, vertex floats. p
    // must pass each block in turn, even for meshes, which do not use the serials.
    std::vector<std::uint32_t> serials(h.textures);
    std::memcpy(serials.data(), p, h.textures * 4);
    p += h.textures * 4;
    const std::size_t n = h.vertexFloats;
    if (h.kind == rec::kMesh) {
      // glDrawArrays counts vertices, so the float counts are divided by the floats per vertex.
      d.first = GLsizei(meshes.size() / rec::kVertexFloats[rec::kMesh]);
      d.count = GLsizei(n / rec::kVertexFloats[rec::kMesh]);
      meshes.resize(meshes.size() + n);
      std::memcpy(&meshes[meshes.size() - n], p, n * 4);
      Drawn(frame).push_back(d);
      return;
    }
    // Quads: one draw per run of quads of one texture, each sampling unit 0.
    const std::size_t stride = rec::kVertexFloats[rec::kQuads], quad = 4 * stride;
    // Counts the quads of earlier draws, so it must be taken before the resize below.
    const std::size_t base = quads.size() / quad;
    quads.resize(quads.size() + n);
    float* v = &quads[quads.size() - n];
    std::memcpy(v, p, n * 4);
    for (std::size_t q = 0; q < n / quad;) {
      // The last float of a vertex is its texture unit; adding 0.5 rounds it before the cast cuts
      // off the fraction. The quad's first vertex speaks for all four.
      const int unit = int(v[q * quad + stride - 1] + 0.5f);
      std::size_t end = q;
      // Extends the run while the unit stays the same, zeroing the unit of each quad only after it
      // was compared. With base 10 and units 0, 0, 1 the first draw has first 60 and count 12, the
      // second first 72 and count 6.
      for (; end < n / quad && int(v[end * quad + stride - 1] + 0.5f) == unit; ++end)
        for (int k = 0; k < 4; ++k) v[end * quad + k * stride + stride - 1] = 0;
      // Resolved now, so the texture must be recorded before the draw. A unit beyond the recorded
      // serials gets texture 0.
      d.texture = unit < int(serials.size()) ? textures_[serials[std::size_t(unit)]] : 0;
      d.first = GLsizei((base + q) * 6);
      d.count = GLsizei((end - q) * 6);
      Drawn(frame).push_back(d);
      q = end;
    }
  }

  void Buffers(const std::vector<float>& quads, const std::vector<float>& meshes) {
    glGenVertexArrays(2, vaos_);
    GLuint buffers[3];
    glGenBuffers(3, buffers);
    // Attributes are packed without gaps: sizes of 3, 2 and 4 floats give a stride of 36 bytes and
    // offsets 0, 12 and 20. The offset advances even when the program lacks an attribute, or the
    // ones after it would read the wrong floats.
    const auto layout = [&](int kind, const rec::Attribute* a, std::size_t count) {
      GLsizei stride = 0;
      for (std::size_t i = 0; i < count; ++i) stride += a[i].floats * 4;
      std::size_t offset = 0;
      for (std::size_t i = 0; i < count; ++i) {
        const GLint loc = glGetAttribLocation(programs_[kind].id, a[i].name);
        if (loc >= 0) {
          glEnableVertexAttribArray(GLuint(loc));
          glVertexAttribPointer(GLuint(loc), a[i].floats, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
        }
        offset += std::size_t(a[i].floats) * 4;
      }
    };
    // The vertex array is bound first because it records the attribute pointers set while it is
    // bound.
    glBindVertexArray(vaos_[0]);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quads.size() * 4), quads.data(), GL_STATIC_DRAW);
    layout(0, rec::kQuadAttributes, Count(rec::kQuadAttributes));
    std::vector<std::uint32_t> indices;
    const std::size_t count = quads.size() / (4 * rec::kVertexFloats[rec::kQuads]);
    indices.reserve(count * 6);
    // Two triangles share the diagonal of each quad: quad 2 gives 8, 9, 10 and 8, 10, 11.
    for (std::uint32_t q = 0; q < count; ++q)
      for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + i);
    // The index buffer binding belongs to the bound vertex array, so this has to stay ahead of the
    // switch to vaos_[1].
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(vaos_[1]);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[2]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(meshes.size() * 4), meshes.data(), GL_STATIC_DRAW);
    layout(1, rec::kMeshAttributes, Count(rec::kMeshAttributes));
    // Leaves unit 0 active, since DrawPart binds textures without choosing a unit.
    glActiveTexture(GL_TEXTURE0);
  }

  void Use(rec::Kind kind, const float* u) {
    const int k = kind == rec::kMesh;
    const Program& prog = programs_[k];
    // kind_ starts at -1, so the first draw always binds its program and vertex array, whatever
    // Load left in use.
    if (kind_ != k) {
      glUseProgram(prog.id);
      glBindVertexArray(vaos_[k]);
      kind_ = k;
    }
    const rec::Uniform* table = k ? rec::kMeshUniforms : rec::kQuadUniforms;
    const std::size_t count = k ? Count(rec::kMeshUniforms) : Count(rec::kQuadUniforms);
    // Kept per kind, as uniform values belong to a program and survive a switch to the other one.
    std::vector<float>& last = lastUniforms_[k];
    // at is the float offset of uniform i and moves in the loop header, so the continue below
    // cannot leave it behind.
    for (std::size_t i = 0, at = 0; i < count; at += std::size_t(table[i].floats), ++i) {
      const float* v = u + at;
      // On a kind's first draw last is empty, the size test fails and every uniform is sent.
      if (last.size() > at && std::memcmp(&last[at], v, std::size_t(table[i].floats) * 4) == 0) continue;
      const GLint loc = prog.uniforms[i];
      // The float count alone picks the call; the default sends a single float.
      switch (table[i].floats) {
        case 16: glUniformMatrix4fv(loc, 1, GL_FALSE, v); break;
        case 9: glUniformMatrix3fv(loc, 1, GL_FALSE, v); break;
        case 4: glUniform4fv(loc, 1, v); break;
        case 3: glUniform3fv(loc, 1, v); break;
        default: glUniform1fv(loc, 1, v); break;
      }
    }
    std::size_t total = 0;
    for (std::size_t i = 0; i < count; ++i) total += std::size_t(table[i].floats);
    // Copied only after the loop, which still compares with the previous draw's values.
    last.assign(u, u + total);
  }

  // Sets what differs from the state set last.
  void Apply(const rec::State& s) {
    // DrawFrame also writes to this copy, when it turns the scissor test off.
    rec::State& c = state_;
    const auto cap = [](GLenum e, std::int32_t on) { on ? glEnable(e) : glDisable(e); };
    if (!known_ || c.blend != s.blend) cap(GL_BLEND, s.blend);
    // One call sets all four factors, so a change in any of them sends them together.
    if (!known_ || c.blendSrcRgb != s.blendSrcRgb || c.blendDstRgb != s.blendDstRgb || c.blendSrcAlpha != s.blendSrcAlpha ||
        c.blendDstAlpha != s.blendDstAlpha)
      glBlendFuncSeparate(GLenum(s.blendSrcRgb), GLenum(s.blendDstRgb), GLenum(s.blendSrcAlpha), GLenum(s.blendDstAlpha));
    if (!known_ || c.depthTest != s.depthTest) cap(GL_DEPTH_TEST, s.depthTest);
    if (!known_ || c.depthFunc != s.depthFunc) glDepthFunc(GLenum(s.depthFunc));
    if (!known_ || c.depthMask != s.depthMask) glDepthMask(GLboolean(s.depthMask));
    if (!known_ || c.cull != s.cull) cap(GL_CULL_FACE, s.cull);
    if (!known_ || c.cullFace != s.cullFace) glCullFace(GLenum(s.cullFace));
    if (!known_ || c.frontFace != s.frontFace) glFrontFace(GLenum(s.frontFace));
    if (!known_ || std::memcmp(c.colorMask, s.colorMask, sizeof s.colorMask) != 0)
      glColorMask(GLboolean(s.colorMask[0]), GLboolean(s.colorMask[1]), GLboolean(s.colorMask[2]), GLboolean(s.colorMask[3]));
    if (!known_ || c.scissor != s.scissor) cap(GL_SCISSOR_TEST, s.scissor);
    if (!known_ || std::memcmp(c.scissorBox, s.scissorBox, sizeof s.scissorBox) != 0)
      glScissor(s.scissorBox[0], s.scissorBox[1], s.scissorBox[2], s.scissorBox[3]);
    if (!known_ || std::memcmp(c.viewport, s.viewport, sizeof s.viewport) != 0)
      glViewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
    c = s;
    known_ = true;
  }

  std::vector<char> data_;
  std::vector<Frame> frames_;
  std::vector<float> uniforms_;
  std::map<std::uint32_t, GLuint> textures_;
  std::map<std::uint32_t, std::pair<int, int>> sizes_;
  std::map<std::uint32_t, std::string> names_;
  Program programs_[2];
  GLuint vaos_[2] = {0, 0};
  std::vector<float> lastUniforms_[2];
  int kind_ = -1;
  GLuint texture_ = 0;
  // -1 lies outside the usual 0 to 1 range of colours, so the first clear differs and sets its
  // colour.
  float clearColor_[4] = {-1, -1, -1, -1}, clearDepth_ = 1;  // GL's initial depth clear
  rec::State state_{};
  // Until the first Apply, state_ holds zeros rather than GL's real state, so comparing with it
  // could skip a needed call.
  bool known_ = false;
};

// Writes the drawable's pixels as a binary PPM, top row first.
void SavePpm(const char* path, int width, int height) {
  std::vector<unsigned char> rgba(std::size_t(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Reads the framebuffer bound for reading; main has the window bound by then, with or without
  // --via-texture.
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  std::FILE* f = std::fopen(path, "wb");
  if (!f) Fail(std::string("cannot write ") + path);
  std::fprintf(f, "P6\n%d %d\n255\n", width, height);
  // GL returns the bottom row first, so rows are written from the last to the first. Three of each
  // pixel's four bytes are written, as PPM has no alpha.
  for (int y = height - 1; y >= 0; --y)
    for (int x = 0; x < width; ++x) std::fwrite(&rgba[(std::size_t(y) * width + x) * 4], 1, 3, f);
  std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
  const char *recording = nullptr, *screenshot = nullptr;
  int frames = 1, samples = 0, width = 540, height = 960;
  long from = 0;  // below 0: counted from the end
  bool list = false, viaTexture = false;
  for (int i = 1; i < argc; ++i) {
    // An option that needs a value but stands last matches no branch below and ends in the usage
    // message.
    const bool value = i + 1 < argc;
    if (!std::strcmp(argv[i], "--list")) list = true;
    else if (!std::strcmp(argv[i], "--via-texture")) viaTexture = true;
    else if (value && !std::strcmp(argv[i], "--recording")) recording = argv[++i];
    else if (value && !std::strcmp(argv[i], "--frames")) frames = std::atoi(argv[++i]);
    else if (value && !std::strcmp(argv[i], "--from")) from = std::atol(argv[++i]);
    else if (value && !std::strcmp(argv[i], "--samples")) samples = std::atoi(argv[++i]);
    else if (value && !std::strcmp(argv[i], "--screenshot")) screenshot = argv[++i];
    else if (value && !std::strcmp(argv[i], "--size")) std::sscanf(argv[++i], "%dx%d", &width, &height);
    else Fail(std::string("usage: frame_replay --recording FILE [--from F] [--frames N] [--size WxH] [--samples S] "
                          "[--screenshot OUT.ppm] [--via-texture] [--list]; not ") + argv[i]);
  }
  if (!recording) Fail("no --recording");
  Replay replay(recording);
  SDL_GLContext context = nullptr;
  SDL_Window* window = OpenGlesWindow("frame_replay", width, height, samples, 0, context);
  if (!window) return 1;
  // Follows the window because it needs the current GL context.
  replay.Load();
  // --via-texture: each frame drawn into a texture and copied to the window, as the game's
  // single-sampled window does (llvmpipe blends into its window's format with other rounding).
  GLuint fbo = 0;
  if (viaTexture) {
    GLuint tex = 0, depth = 0;
    glGenFramebuffers(1, &fbo);
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // Has the window's size, so the copy below maps pixel to pixel without scaling.
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  }
  const long count = long(replay.frames());
  // With 100 frames, -3 becomes 97.
  if (from < 0) from += count;
  // Also stops an empty recording, where 0 >= 0 holds, and so keeps the divisor count - from in
  // the loop at 1 or more.
  if (from < 0 || from >= count) Fail("--from is outside the " + std::to_string(count) + " frames recorded");
  if (list) replay.List();
  // A frame drawn in part goes over the frames before it, back to one drawn whole (not timed:
  // the same in every run from `from`).
  if (fbo) glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  // Does nothing when the frame at `from` was itself drawn whole.
  for (std::size_t f = replay.LastWhole(std::size_t(from)); f < std::size_t(from); ++f) replay.DrawFrame(f);
  // Frames from `from` to the last recorded, then from `from` again.
  for (int i = 0; i < frames; ++i) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    // Needed each time round, since the copy of the previous frame left the window's framebuffer
    // bound.
    if (fbo) glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    // From 97 of 100 frames, five rounds draw 97, 98, 99, 97, 98.
    replay.DrawFrame(std::size_t(from + i % (count - from)));
    if (fbo) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
      glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // Has to come before the swap, after which the back buffer's contents are undefined.
    if (screenshot && i == frames - 1) SavePpm(screenshot, width, height);
    SDL_GL_SwapWindow(window);
    glFinish();  // as the game's fixed-step runs
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
