// A compiled and linked GLSL ES 3.00 program with its uniform locations looked up by name.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "render/drawing/gl.h"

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
  // The location of uniform `name` (-1 when the driver optimised it away). Asked every frame:
  // only the first ask of a name makes a string.
  [[nodiscard]] GLint Uniform(std::string_view name);

 private:
  // Looks names up by string_view, so a frame's asks build no std::string.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint, NameHash, std::equal_to<>> uniforms_;
};

}  // namespace hs::render
