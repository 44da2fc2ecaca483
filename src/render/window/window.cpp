/*
 * Opens the GLFW window and turns what its callbacks report into events in picture pixels. Open
 * looks for a display, starts GLFW, tries two context APIs and constructs a Window only around a
 * live handle; the destructor releases both window and library. The static callbacks find their
 * Window through GLFW's user pointer and record into events_. TakeEvents later converts that batch
 * from window units and empties it, so a frame polls first and takes afterwards.
 */
#include "render/window/window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <GLFW/glfw3.h>

namespace hs::render {
namespace {

// GLFW reports errors through a callback; keep the last one for the one-line explanation.
const char* lastError = "unknown error";
void RememberError(int /*code*/, const char* description) { lastError = description; }

void ExplainNoWindow(const char* what) {
  std::fprintf(stderr, "holesiege: cannot open a window (%s: %s); run with --headless\n", what,
               lastError);
}

GLFWwindow* CreateWindow(const WindowSettings& settings, int creationApi) {
  // Hints persist between calls, so each attempt starts again from the defaults.
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
#ifndef __EMSCRIPTEN__
  glfwWindowHint(GLFW_CONTEXT_CREATION_API, creationApi);
#else
  (void)creationApi;
#endif
  glfwWindowHint(GLFW_RESIZABLE, settings.resizable ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  return glfwCreateWindow(settings.width, settings.height, settings.title.c_str(), nullptr, nullptr);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings) {
  // GLFW allows this before glfwInit, and it has to be here for a failed init to leave its reason
  // in lastError.
  glfwSetErrorCallback(RememberError);
#ifndef __EMSCRIPTEN__
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as missing; either one with a value is enough to go
  // on.
  if ((!display || !*display) && (!wayland || !*wayland)) {
    std::fprintf(stderr, "holesiege: no display to open a window on; run with --headless\n");
    return nullptr;
  }
#endif
  if (!glfwInit()) {
    ExplainNoWindow("no display");
    return nullptr;
  }
  // EGL first: it is what Mesa offers GL ES through under X and Xvfb; then the native API.
  GLFWwindow* window = CreateWindow(settings, GLFW_EGL_CONTEXT_API);
  if (!window) window = CreateWindow(settings, GLFW_NATIVE_CONTEXT_API);
  if (!window) {
    ExplainNoWindow("no GL ES 3.0 context");
    // glfwInit has succeeded by now and no Window exists whose destructor would undo it.
    glfwTerminate();
    return nullptr;
  }
  glfwMakeContextCurrent(window);
  // Acts on the current context, so it must follow the line above. 1 makes a swap wait for one
  // screen refresh.
  glfwSwapInterval(1);
  // The constructor is private, out of reach of std::make_unique.
  return std::unique_ptr<Window>(new Window(window));
}

Window::~Window() {
  glfwDestroyWindow(window_);
  // Shuts down the whole library, so a second Window alive at this moment would lose its handle.
  glfwTerminate();
}

void Window::PollEvents() { glfwPollEvents(); }
void Window::SwapBuffers() { glfwSwapBuffers(window_); }
bool Window::CloseRequested() const { return glfwWindowShouldClose(window_); }
bool Window::IsFocused() const { return glfwGetWindowAttrib(window_, GLFW_FOCUSED) == GLFW_TRUE; }

glm::ivec2 Window::FramebufferSize() const {
  glm::ivec2 size(0);
  glfwGetFramebufferSize(window_, &size.x, &size.y);
  return size;
}

// [SECTION] Input events

Window::Window(GLFWwindow* window) : window_(window) {
  // Asked once so that a press before the first move already has a position.
  double x = 0.0, y = 0.0;
  glfwGetCursorPos(window_, &x, &y);
  events_.PlaceCursor(x, y);
  // Set before the callbacks that read it. It holds this object's address, so the Window must not
  // move in memory.
  glfwSetWindowUserPointer(window_, this);
  glfwSetMouseButtonCallback(window_, &Window::OnMouseButton);
  glfwSetCursorPosCallback(window_, &Window::OnCursorPos);
  glfwSetKeyCallback(window_, &Window::OnKey);
}

void Window::OnMouseButton(GLFWwindow* window, int button, int action, int /*mods*/) {
  if (button != GLFW_MOUSE_BUTTON_LEFT) return;
  static_cast<Window*>(glfwGetWindowUserPointer(window))->events_.Button(action == GLFW_PRESS);
}

void Window::OnCursorPos(GLFWwindow* window, double x, double y) {
  static_cast<Window*>(glfwGetWindowUserPointer(window))->events_.CursorMoved(x, y);
}

void Window::OnKey(GLFWwindow* window, int key, int /*scancode*/, int action, int /*mods*/) {
  if (action == GLFW_REPEAT) return;
  static_cast<Window*>(glfwGetWindowUserPointer(window))->events_.Key(key, action == GLFW_PRESS);
}

void Window::TakeEvents(std::vector<InputEvent>& out) {
  out.clear();
  // `out` is already empty here, and a frame without events skips the size queries below.
  if (events_.Pending().empty()) return;
  // Cursor coordinates are in window units; the picture is in framebuffer px (HiDPI differs).
  int ww = 1, wh = 1;
  glfwGetWindowSize(window_, &ww, &wh);
  const glm::ivec2 framebuffer = FramebufferSize();
  const float sx = static_cast<float>(framebuffer.x) / static_cast<float>(std::max(ww, 1));
  const float sy = static_cast<float>(framebuffer.y) / static_cast<float>(std::max(wh, 1));
  const Viewport p = Letterbox(framebuffer.x, framebuffer.y);
  // p.y counts from the bottom, the cursor from the top, so the bar above the picture is worked
  // out separately. In 900 x 2401 the picture is 1950 high at y 225, which leaves 226 above it.
  const float top = static_cast<float>(framebuffer.y - p.y - p.height);
  for (const InputEvents::Raw& e : events_.Pending()) {
    // In a 450 x 1200 window with a 900 x 2400 framebuffer the scale is 2 and the top bar 225, so
    // a cursor at (100, 200) becomes (200, 175). Key events pass through the same sum, but their
    // position means nothing.
    const Vec2 position(static_cast<float>(e.x) * sx - static_cast<float>(p.x), static_cast<float>(e.y) * sy - top);
    out.push_back({e.kind, position, e.key});
  }
  events_.Clear();
}

}  // namespace hs::render
