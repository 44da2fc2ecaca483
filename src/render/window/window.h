// The game's desktop window: a portrait GLFW window with a GL ES 3.0 context, its pointer and
// keys. One window per process.
//
// The pointer and the keys come as events, in the order they happened, as GLFW's callbacks
// report them while events are polled (in a browser, as the page's mouse and touch events
// arrive): a press and its release between two frames are both there, never lost to a look
// at the button once a frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "render/window/input_events.h"
#include "render/window/letterbox.h"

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

  // Moves `out` the pointer's and the keys' events since the last call, in order (a run of
  // moves as its last one; a key's repeats left out).
  void TakeEvents(std::vector<InputEvent>& out);

  [[nodiscard]] GLFWwindow* Handle() const { return window_; }

 private:
  explicit Window(GLFWwindow* window);
  static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
  static void OnCursorPos(GLFWwindow* window, double x, double y);
  static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);

  GLFWwindow* window_;
  InputEvents events_;  // what the callbacks saw, in window units until it is taken
};

}  // namespace hs::render
