// A compiled and linked GLSL ES 3.00 program with its uniform locations looked up by name.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "render/gl.h"

namespace hs::render {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;
  ShaderProgram(ShaderProgram&& other) noexcept;
  ShaderProgram& operator=(ShaderProgram&& other) noexcept;
  ~ShaderProgram();

  // Compiles and links; throws std::runtime_error with the GL log when a stage fails (a bug
  // in our own shader text, not a user error). `name` appears in the message.
  static ShaderProgram Build(std::string_view name, std::string_view vertex,
                             std::string_view fragment);

  void Use() const { glUseProgram(program_); }
  // The location of uniform `name` (-1 when the driver optimised it away).
  [[nodiscard]] GLint Uniform(const std::string& name);

 private:
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace hs::render
