#pragma once
// A linked GLSL ES 3.00 program and its uniform locations, looked up once by name.
#include <map>
#include <string>

#include "host/gl/gl.h"

namespace ps {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Compiles both stages with `defines` placed after the version line; the log of a failure goes to *error.
  bool Build(const char* name, const char* vertex, const char* fragment, const std::string& defines,
             std::string* error);
  void Use() const { glUseProgram(program_); }
  // -1 when the shader does not use it (the driver may have optimised it away).
  GLint Uniform(const char* name);
  GLuint id() const { return program_; }

 private:
  GLuint program_ = 0;
  std::map<std::string, GLint, std::less<>> uniforms_;
};

}  // namespace ps
