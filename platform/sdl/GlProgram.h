// A linked OpenGL ES shader program.
#pragma once

namespace engine {

class GlProgram {
 public:
  // Compiles and links; throws std::runtime_error with the driver's log on failure.
  GlProgram(const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const;
  int Uniform(const char* name) const;
  int Attribute(const char* name) const;

 private:
  unsigned id_ = 0;
};

}  // namespace engine
