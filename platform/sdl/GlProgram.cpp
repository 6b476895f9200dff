// Shader compilation and linking with readable errors.
#include "platform/sdl/GlProgram.h"

#include <GLES3/gl3.h>

#include <stdexcept>
#include <string>

namespace engine {

namespace {

// Builds a GL program from two shader sources and owns it until destruction. The constructor
// compiles each shader, links them and frees the shader objects; a failure at any of these steps
// throws with GL's log. The object therefore exists only with a linked program, which Use and the
// location lookups rely on.
std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  std::string log(std::size_t(length > 0 ? length : 1), '\0');
  program ? glGetProgramInfoLog(object, length, nullptr, log.data()) : glGetShaderInfoLog(object, length, nullptr, log.data());
  return log.c_str();
}

GLuint Compile(GLenum kind, const char* source) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // The log is read first, since deleting the shader would take it away.
    const std::string log = InfoLog(s, false);
    glDeleteShader(s);
    throw std::runtime_error("shader does not compile: " + log);
  }
  return s;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fs = 0;
  try {
    fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    // A throwing constructor does not run the destructor, so the vertex shader is released by hand
    // here.
    glDeleteShader(vs);
    throw;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Attached shaders are only marked for deletion; they go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    const std::string log = InfoLog(id_, true);
    glDeleteProgram(id_);
    throw std::runtime_error("shaders do not link: " + log);
  }
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

void GlProgram::Use() const { glUseProgram(id_); }
// Gives -1 for a name that is not an active uniform, which GL ignores when a value is set.
int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
int GlProgram::Attribute(const char* name) const { return glGetAttribLocation(id_, name); }

}  // namespace engine
