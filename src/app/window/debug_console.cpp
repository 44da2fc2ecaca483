/*
 * Draws a Dear ImGui panel over the finished frame and collects the debug actions pressed in it.
 * Draw builds the whole panel anew each frame, reading the scene tree through ShowObject and
 * ShowComponent, and only remembers the pressed buttons' names. TakeActions then hands those names
 * to the front end, which feeds them in as input on the next frame. The constructor creates the
 * ImGui context that the other calls use, so one must exist before WantsPointer or Draw is called.
 */
#include "app/window/debug_console.h"

#include <string>
#include <typeinfo>

#include <imgui.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>

#include "platform/content/component_registry.h"
#include "platform/core/handle.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"
#include "platform/services/services.h"

namespace hs::app {
namespace {

// A component whose type isn't registered still gets a label, from the compiler's own type name,
// which may be mangled.
const char* TypeName(const Component& c) {
  const ComponentType* type = ComponentRegistry::Global().TypeOf(c);
  return type ? type->name.c_str() : typeid(c).name();
}

void ShowComponent(const Component& c) {
  const ComponentType* type = ComponentRegistry::Global().TypeOf(c);
  // The object's address is the node's ID, so two components of one type keep separate open
  // states.
  const bool open = ImGui::TreeNodeEx(&c, c.IsActiveInScene() ? 0 : ImGuiTreeNodeFlags_None,
                                      "%s%s", TypeName(c), c.IsActiveInScene() ? "" : " (inactive)");
  if (!open) return;
  if (type) {
    // The fields as content would write them.
    const Json fields = type->write(c);
    // dump() gives JSON text, so a string value appears in quotes.
    for (const auto& [key, value] : fields.items()) {
      ImGui::TextUnformatted((key + ": " + value.dump()).c_str());
    }
  }
  // Pops only what an open node pushed, hence the early return for a closed one.
  ImGui::TreePop();
}

void ShowObject(const SceneObject& o) {
  const Vec3 p = o.transform.Position();
  const bool open = ImGui::TreeNode(&o, "%s%s  (%.1f, %.1f, %.1f)", o.Name().c_str(),
                                    o.IsActiveInScene() ? "" : " (inactive)", p.x, p.y, p.z);
  if (!open) return;
  // Components and children are visited only under an open node, so a collapsed subtree costs
  // nothing.
  for (int i = 0; i < o.ComponentCount(); ++i) ShowComponent(o.ComponentAt(i));
  for (int i = 0; i < o.ChildCount(); ++i) ShowObject(o.Child(i));
  ImGui::TreePop();
}

}  // namespace

bool DebugConsole::IsBuilt() { return true; }

DebugConsole::DebugConsole(GLFWwindow* window) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini left in the working folder
  ImGui::StyleColorsDark();
  // True installs ImGui's GLFW callbacks, which chain to those already set on the window.
  ImGui_ImplGlfw_InitForOpenGL(window, true);
  ImGui_ImplOpenGL3_Init("#version 300 es");
}

DebugConsole::~DebugConsole() {
  // Undoes the constructor in reverse; deleting the backend's GL objects needs the window's
  // context still current.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplGlfw_Shutdown();
  ImGui::DestroyContext();
}

void DebugConsole::TakeActions(std::vector<std::string>& out) {
  out.insert(out.end(), chosen_.begin(), chosen_.end());
  chosen_.clear();
}

// ImGui updates this flag in NewFrame, so a call made before Draw sees the state as of the
// previous frame.
bool DebugConsole::WantsPointer() const { return ImGui::GetIO().WantCaptureMouse; }

void DebugConsole::Draw(Scene& scene, const FrameFigures& figures) {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplGlfw_NewFrame();
  ImGui::NewFrame();
  ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(400, 420), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(0.85f);
  if (ImGui::Begin("Hole Siege console")) {
    const DebugActions& actions = scene.Module<Services>().Debug();
    for (const std::string& name : actions.Names()) {
      if (ImGui::Button(name.c_str())) chosen_.push_back(name);
      ImGui::SameLine();
    }
    ImGui::NewLine();
    if (ImGui::CollapsingHeader("Frame", ImGuiTreeNodeFlags_DefaultOpen)) {
      const Clock& clock = scene.GetClock();
      // A frame of 0.02 s shows as 50.0 fps (20.00 ms); a zero duration shows 0.0 instead of
      // dividing by zero.
      ImGui::Text("%.1f fps (%.2f ms)   frame %lld   t %.2f s",
                  figures.frameSeconds > 0 ? 1.0f / figures.frameSeconds : 0.0f,
                  1000.0f * figures.frameSeconds, static_cast<long long>(clock.FrameCount()),
                  clock.Time());
      ImGui::Text("draw calls %d   meshes %d   particles %d", figures.drawCalls, figures.meshes,
                  figures.particles);
      ImGui::Text("live objects and components %d   updating %d", Liveness::LiveCount(),
                  scene.UpdatingCount());
      if (const PhysicsWorld* physics = scene.FindModule<PhysicsWorld>()) {
        ImGui::Text("physics bodies %d   colliders %d   trigger overlaps %d   steps %lld",
                    physics->BodyCount(), physics->ColliderCount(), physics->TriggerOverlapCount(),
                    static_cast<long long>(physics->StepCount()));
      }
      ImGui::Text("sound %s", figures.soundDevice ? "on" : "silent (no audio device)");
    }
    if (ImGui::CollapsingHeader("Scene")) {
      for (int i = 0; i < scene.RootCount(); ++i) ShowObject(scene.Root(i));
    }
  }
  // End is needed even when Begin returned false for a collapsed window.
  ImGui::End();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace hs::app
