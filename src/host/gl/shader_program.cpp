/*
 * Turns two GLSL sources into one linked program and answers uniform lookups from a cache. Build
 * stops at the first stage that fails and passes its log up under the given name. Uniform needs a
 * program that has linked, because it asks the driver about program_.
 */
#include "host/gl/shader_program.h"

#include <vector>

namespace ps {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the terminator and is 0 when there is no log, so one zero byte is
  // the least kept.
  std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, log.data());
  else
    glGetShaderInfoLog(object, length, nullptr, log.data());
  return log.data();
}

GLuint Compile(GLenum stage, const char* source, const std::string& defines, std::string* error) {
  // The version directive must come first, and the defines must precede the source for its #ifdefs
  // to see them.
  const std::string text = "#version 300 es\n" + defines + source;
  const char* ptr = text.c_str();
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &ptr, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  if (error) *error = InfoLog(shader, false);
  glDeleteShader(shader);
  return 0;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::Build(const char* name, const char* vertex, const char* fragment, const std::string& defines,
                          std::string* error) {
  std::string log;
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, defines, &log);
  GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragment, defines, &log) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (error) *error = std::string(name) + " shader: " + log;
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // Attached shaders are only marked here; they go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok) return true;
  if (error) *error = std::string(name) + " program: " + InfoLog(program_, true);
  glDeleteProgram(program_);
  program_ = 0;
  return false;
}

GLint ShaderProgram::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  const GLint location = glGetUniformLocation(program_, name);
  // A location of -1 is kept too, so an unused name is not asked for again.
  uniforms_.emplace(name, location);
  return location;
}

}  // namespace ps
