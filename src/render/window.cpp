/*
 * Opens a GL ES 3.0 window through GLFW and answers per-frame questions about its size, pointer
 * and keys. Open starts the library and the destructor shuts it down, so a Window stands for the
 * whole GLFW session and two should not be alive together. Failures print one line to stderr and
 * return null.
 */
#include "render/window.h"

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
  // Hints persist between calls, so they are reset before each of the two attempts.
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
  // Set before glfwInit so that a failure to start is remembered too.
  glfwSetErrorCallback(RememberError);
#ifndef __EMSCRIPTEN__
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // An empty variable counts as unset.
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
    // GLFW has started by now and no Window exists to end it, so it is shut down here.
    glfwTerminate();
    return nullptr;
  }
  glfwMakeContextCurrent(window);
  // Acts on the current context, so it must follow the call above; 1 waits for one screen refresh
  // per swap.
  glfwSwapInterval(1);
  return std::unique_ptr<Window>(new Window(window));
}

Window::~Window() {
  glfwDestroyWindow(window_);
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

// Maps the cursor to px of the letterboxed picture. With a framebuffer twice the window size and a
// picture starting at x = 200, a cursor at x = 300 gives 600 - 200 = 400. Over the bars the result
// lies outside the picture, as nothing clamps it.
Vec2 Window::PointerPosition() const {
  double x = 0, y = 0;
  glfwGetCursorPos(window_, &x, &y);
  int ww = 1, wh = 1;
  glfwGetWindowSize(window_, &ww, &wh);
  const glm::ivec2 framebuffer = FramebufferSize();
  // Cursor coordinates are in window units; the picture is in framebuffer px (HiDPI differs).
  const float sx = static_cast<float>(framebuffer.x) / static_cast<float>(std::max(ww, 1));
  const float sy = static_cast<float>(framebuffer.y) / static_cast<float>(std::max(wh, 1));
  const Viewport p = Letterbox(framebuffer.x, framebuffer.y);
  // The viewport's y counts from the bottom as in GL, while the cursor's counts from the top, so
  // the bar above the picture is worked out here.
  const float top = static_cast<float>(framebuffer.y - p.y - p.height);
  return {static_cast<float>(x) * sx - static_cast<float>(p.x), static_cast<float>(y) * sy - top};
}

// This and IsKeyDown report the state GLFW last recorded, which changes only as PollEvents handles
// events.
bool Window::IsPointerDown() const {
  return glfwGetMouseButton(window_, GLFW_MOUSE_BUTTON_LEFT) == GLFW_PRESS;
}

bool Window::IsKeyDown(int key) const { return glfwGetKey(window_, key) == GLFW_PRESS; }

}  // namespace hs::render
