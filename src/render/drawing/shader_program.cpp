/*
 * Compiles two shader stages, links them into a program and owns the result. Build either returns
 * a linked program or throws with GL's log, and exactly one object holds the program's name at a
 * time, as moves hand it over. Uniform asks GL for a location once per name and answers from a map
 * afterwards.
 */
#include "render/drawing/shader_program.h"

#include <stdexcept>
#include <utility>

namespace hs::render {
namespace {

GLuint Compile(std::string_view name, GLenum stage, std::string_view source) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.data();
  const auto length = static_cast<GLint>(source.size());
  // The length is passed explicitly because a string_view need not end in NUL.
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(std::string(name) +
                             (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                             " shader: " + log);
  }
  return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept
    : program_(std::exchange(other.program_, 0)), uniforms_(std::move(other.uniforms_)) {}

// The old program goes to the other object, whose destructor deletes it.
ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
  std::swap(program_, other.program_);
  std::swap(uniforms_, other.uniforms_);
  return *this;
}

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

ShaderProgram ShaderProgram::Build(std::string_view name, std::string_view vertex,
                                   std::string_view fragment) {
  const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex);
  const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragment);
  ShaderProgram p;
  p.program_ = glCreateProgram();
  glAttachShader(p.program_, vs);
  glAttachShader(p.program_, fs);
  glLinkProgram(p.program_);
  // An attached shader is only marked for deletion and goes away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(p.program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p.program_, sizeof log, nullptr, log);
    // The local object's destructor deletes the failed program as the exception leaves.
    throw std::runtime_error(std::string(name) + " program: " + log);
  }
  return p;
}

GLint ShaderProgram::Uniform(std::string_view name) {
  const auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  std::string key(name);  // GL wants it NUL-terminated
  const GLint location = glGetUniformLocation(program_, key.c_str());
  // A location of -1 is stored as well, so absent uniforms are not asked for again.
  uniforms_.emplace(std::move(key), location);
  return location;
}

}  // namespace hs::render
