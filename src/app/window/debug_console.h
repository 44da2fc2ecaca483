// The developer console of `holesiege --debug`: a Dear ImGui panel over the game with the
// game's debug actions as buttons, the scene tree (objects, their components and fields), and
// the frame's figures. Native only, where Debian's Dear ImGui is installed
// (debug_console.cpp); the web build and a build without it have none (no_debug_console.cpp:
// IsBuilt() is false and nothing makes one).
#pragma once

#include <memory>
#include <string>
#include <vector>

struct GLFWwindow;

namespace hs {
class Scene;
}

namespace hs::app {

// What the front end measured this frame, shown in the console.
struct FrameFigures {
  float frameSeconds = 0.0f;  // real time of the last frame
  int drawCalls = 0;          // GL draw calls, the interface included
  int meshes = 0;             // mesh renderers drawn
  int particles = 0;
  bool soundDevice = false;   // false: playing silently
};

class DebugConsole {
 public:
  // True when this build has the console.
  [[nodiscard]] static bool IsBuilt();

  // Hooks ImGui into the window (its GL ES 3 context must be current).
  explicit DebugConsole(GLFWwindow* window);
  ~DebugConsole();
  DebugConsole(const DebugConsole&) = delete;
  DebugConsole& operator=(const DebugConsole&) = delete;

  // Draws the console over the frame just drawn.
  void Draw(Scene& scene, const FrameFigures& figures);
  // Appends to `out` the debug actions chosen since the last call, in order; the front end
  // triggers them at the start of the next frame, as an input script's, so they are recorded.
  void TakeActions(std::vector<std::string>& out);
  // True while the pointer is over the console, so the game should not see it.
  [[nodiscard]] bool WantsPointer() const;

 private:
  std::vector<std::string> chosen_;
};

}  // namespace hs::app
