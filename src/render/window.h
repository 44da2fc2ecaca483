// The game's desktop window: a portrait GLFW window with a GL ES 3.0 context, its pointer and
// keys. One window per process.
#pragma once

#include <memory>
#include <string>

#include "platform/core/math.h"
#include "render/letterbox.h"

struct GLFWwindow;

namespace hs::render {

struct WindowSettings {
  int width = 540;                    // px, window size at start
  int height = 960;                   // px
  std::string title = "Hole Siege";
  bool resizable = true;
};

class Window {
 public:
  // Opens the window and makes its context current; none when there is no display or no
  // GL ES 3 driver, after printing one line that says why and points to --headless.
  static std::unique_ptr<Window> Open(const WindowSettings& settings);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles pending window events (input, resize, close).
  void PollEvents();
  void SwapBuffers();
  // True once the user asked to close the window.
  [[nodiscard]] bool CloseRequested() const;
  [[nodiscard]] bool IsFocused() const;

  // Framebuffer width and height in px (Letterbox gives the picture inside it). Under X each
  // ask is a round trip to the server: ask once a frame.
  [[nodiscard]] glm::ivec2 FramebufferSize() const;

  // The mouse in picture px (origin top-left, y down); may lie outside the picture.
  [[nodiscard]] Vec2 PointerPosition() const;
  [[nodiscard]] bool IsPointerDown() const;
  // `key` is a GLFW key code (GLFW_KEY_W, GLFW_KEY_LEFT, ...).
  [[nodiscard]] bool IsKeyDown(int key) const;

  [[nodiscard]] GLFWwindow* Handle() const { return window_; }

 private:
  explicit Window(GLFWwindow* window) : window_(window) {}
  GLFWwindow* window_;
};

}  // namespace hs::render
