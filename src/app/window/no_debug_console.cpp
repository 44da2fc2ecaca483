// The build without a developer console (the web build, or no Dear ImGui installed): there is
// none to make, and the front end says so when --debug asks for one.
#include "app/window/debug_console.h"

namespace hs::app {

bool DebugConsole::IsBuilt() { return false; }

DebugConsole::DebugConsole(GLFWwindow*) {}
DebugConsole::~DebugConsole() = default;
void DebugConsole::Draw(Scene&, const FrameFigures&) {}
void DebugConsole::TakeActions(std::vector<std::string>&) {}
bool DebugConsole::WantsPointer() const { return false; }

}  // namespace hs::app
