#include "app/window_front_end.h"

#include "app/run_input.h"
#include "app/save_notice.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include <GLFW/glfw3.h>  // key codes

#include "platform/camera/camera_brain.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/input/input_script.h"
#include "platform/services/services.h"
#include "render/draw_list.h"
#include "render/front_end_settings.h"
#include "render/glyph_atlas.h"
#include "render/gpu_mesh_cache.h"
#include "render/openal_sound_player.h"
#include "render/renderer.h"
#include "render/scene_renderer.h"
#include "render/screenshot.h"
#include "render/sound_catalogue.h"
#include "render/ui_batch.h"
#include "render/ui_renderer.h"
#include "render/window.h"

#ifdef HS_DEBUG_CONSOLE
#include "app/window_debug_console.h"
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include "app/browser_page.h"
#endif

namespace hs::app {

using namespace hs::render;

struct WindowFrontEnd::Parts {
  WindowOptions options;
  FrontEndSettings settings;
  std::unique_ptr<Window> window;  // first: the GL objects below need its context
  std::optional<Renderer> renderer;
  std::optional<GpuMeshCache> meshCache;
  std::optional<GlyphAtlas> atlas;
  SoundCatalogue sounds;
  std::optional<OpenAlSoundPlayer> soundPlayer;
  DrawList drawList;
  UiBatch ui;
#ifdef HS_DEBUG_CONSOLE
  std::unique_ptr<DebugConsole> console;
#endif
};

namespace {

std::atomic<bool> stopRequested{false};

// The camera brain's output, once a virtual camera is live; before that a fixed view of the
// field from behind and above.
CameraView ShownView(Scene& scene) {
  const CameraBrain* brain = scene.FindModule<CameraBrain>();
  if (!brain || !brain->LiveCamera()) return CameraView{};
  const CameraPose& pose = brain->Output();
  return {pose.position, pose.rotation, brain->VerticalFieldOfView(), CameraBrain::kNearPlane,
          CameraBrain::kFarPlane};
}

// The keys the game may ask for, by the input module's names.
struct WatchedKey {
  const char* name;
  int key;  // GLFW key code
};
constexpr WatchedKey kWatchedKeys[] = {
    {"space", GLFW_KEY_SPACE}, {"enter", GLFW_KEY_ENTER},         {"escape", GLFW_KEY_ESCAPE},
    {"tab", GLFW_KEY_TAB},     {"backspace", GLFW_KEY_BACKSPACE}, {"left", GLFW_KEY_LEFT},
    {"right", GLFW_KEY_RIGHT}, {"up", GLFW_KEY_UP},               {"down", GLFW_KEY_DOWN},
    {"a", GLFW_KEY_A}, {"b", GLFW_KEY_B}, {"c", GLFW_KEY_C}, {"d", GLFW_KEY_D}, {"e", GLFW_KEY_E},
    {"f", GLFW_KEY_F}, {"g", GLFW_KEY_G}, {"h", GLFW_KEY_H}, {"i", GLFW_KEY_I}, {"j", GLFW_KEY_J},
    {"k", GLFW_KEY_K}, {"l", GLFW_KEY_L}, {"m", GLFW_KEY_M}, {"n", GLFW_KEY_N}, {"o", GLFW_KEY_O},
    {"p", GLFW_KEY_P}, {"q", GLFW_KEY_Q}, {"r", GLFW_KEY_R}, {"s", GLFW_KEY_S}, {"t", GLFW_KEY_T},
    {"u", GLFW_KEY_U}, {"v", GLFW_KEY_V}, {"w", GLFW_KEY_W}, {"x", GLFW_KEY_X}, {"y", GLFW_KEY_Y},
    {"z", GLFW_KEY_Z}, {"0", GLFW_KEY_0}, {"1", GLFW_KEY_1}, {"2", GLFW_KEY_2}, {"3", GLFW_KEY_3},
    {"4", GLFW_KEY_4}, {"5", GLFW_KEY_5}, {"6", GLFW_KEY_6}, {"7", GLFW_KEY_7}, {"8", GLFW_KEY_8},
    {"9", GLFW_KEY_9},
};

// The font from the settings, else the atlas baked ahead of time, else no text (logged).
std::optional<GlyphAtlas> LoadGlyphs(const FrontEndSettings& settings) {
  if (std::filesystem::exists(settings.font.fontPath)) {
    return GlyphAtlas::Bake(settings.font, DefaultGlyphs());
  }
  return GlyphAtlas::Load(settings.bakedAtlas);
}

}  // namespace

WindowFrontEnd::WindowFrontEnd(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
WindowFrontEnd::~WindowFrontEnd() {
  // GL objects go before the window and its context.
#ifdef HS_DEBUG_CONSOLE
  parts_->console.reset();
#endif
  parts_->meshCache.reset();
  parts_->renderer.reset();
}

std::unique_ptr<WindowFrontEnd> WindowFrontEnd::Open(const WindowOptions& options) {
  auto parts = std::make_unique<Parts>();
  parts->options = options;
  const std::filesystem::path content(options.contentDir);
  parts->settings = FrontEndSettings::Load((content / "render.json").string());
  parts->sounds = SoundCatalogue::Load((content / "sounds.json").string());
  parts->window = Window::Open(parts->settings.window);
  if (!parts->window) return nullptr;
  parts->renderer.emplace();
  parts->renderer->Light() = parts->settings.lighting;
  parts->meshCache.emplace(parts->renderer->Meshes());
  parts->atlas = LoadGlyphs(parts->settings);
  if (parts->atlas) parts->renderer->SetGlyphAtlas(*parts->atlas);
  parts->soundPlayer.emplace(parts->sounds);
#ifdef HS_DEBUG_CONSOLE
  if (options.debug) parts->console = std::make_unique<DebugConsole>(parts->window->Handle());
#else
  if (options.debug) log::Warn("[render] this build has no developer console");
#endif
  return std::unique_ptr<WindowFrontEnd>(new WindowFrontEnd(std::move(parts)));
}

SoundPlayer& WindowFrontEnd::Sound() { return *parts_->soundPlayer; }

void WindowFrontEnd::RequestStop() { stopRequested = true; }

int WindowFrontEnd::Run(Scene& scene) {
  // The run's state, and one frame of it. A browser calls the frames itself after Run has
  // returned to the page, so there the state lives on the heap for as long as the page.
  struct Frames {
    Parts& p;
    Scene& scene;
    Services& services;
    SceneRenderer sceneRenderer;
    UiRenderer uiRenderer;
    RunInput input;
    const bool repeatable;
    std::vector<InputEvent> events;          // the window's, this frame
    std::vector<InputScript::Line> live;     // what they and the console gave, for this frame
    std::vector<std::string> consoleActions;
    glm::ivec2 screen{0};                    // px, the picture's size the game was last given
    int drawHook = 0;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    bool focused = true;
#ifdef __EMSCRIPTEN__
    BrowserPage page{scene, p.options.recorder};
#endif

    Frames(Parts& parts, Scene& s)
        : p(parts), scene(s), services(s.Module<Services>()), sceneRenderer(*parts.meshCache),
          uiRenderer(parts.atlas ? &*parts.atlas : nullptr),
          input(s, {parts.options.inputFile, parts.options.recorder, false, parts.options.seed, parts.options.scene}),
          repeatable(!parts.options.screenshotPath.empty()) {
      services.SetSoundPlayer(&*p.soundPlayer);
      SaveNotice::Create(scene);  // a save that fails while the window is open says so on screen
      // Drawing is a stage of the frame: after the cameras, before deferred destruction.
      drawHook = scene.AddStageHook(Stage::Draw, [this](float) {
        sceneRenderer.Build(scene, ShownView(scene), p.drawList);
        uiRenderer.Build(scene, p.ui);
      });
    }

    // This frame's live input, as lines of the input script (so that it is recorded and
    // replays as it was given): the picture's size when it changed, the console's actions
    // of the last frame, then the pointer (the mouse; a touch in a browser) and the keys as
    // they happened. A position goes to the game in viewport coordinates, on the picture: a
    // press on the black bars beside it counts at its edge.
    void TakeLiveInput(const Viewport& picture) {
      live.clear();
      if (picture.width > 0 && picture.height > 0 && glm::ivec2(picture.width, picture.height) != screen) {
        screen = {picture.width, picture.height};
        InputScript::Line line;
        line.kind = InputScript::Kind::Screen;
        line.screen = Vec2(screen);
        live.push_back(line);
      }
      for (std::string& action : consoleActions) {
        InputScript::Line line;
        line.kind = InputScript::Kind::Action;
        line.name = std::move(action);
        live.push_back(std::move(line));
      }
      consoleActions.clear();
#ifdef HS_DEBUG_CONSOLE
      const bool console = p.console && p.console->WantsPointer();
#else
      const bool console = false;
#endif
      p.window->TakeEvents(events);
      const Vec2 size = Vec2(glm::max(screen, glm::ivec2(1)));
      for (const InputEvent& e : events) {
        InputScript::Line line;
        switch (e.kind) {
          case InputEvent::Kind::PointerDown:
            if (console) continue;  // a press on the console is the console's
            line.kind = InputScript::Kind::PointerDown;
            break;
          case InputEvent::Kind::PointerMove: line.kind = InputScript::Kind::PointerMove; break;
          case InputEvent::Kind::PointerUp: line.kind = InputScript::Kind::PointerUp; break;
          case InputEvent::Kind::KeyDown:
          case InputEvent::Kind::KeyUp: {
            const WatchedKey* k = std::find_if(std::begin(kWatchedKeys), std::end(kWatchedKeys),
                                               [&](const WatchedKey& w) { return w.key == e.key; });
            if (k == std::end(kWatchedKeys)) continue;
            line.kind = e.kind == InputEvent::Kind::KeyDown ? InputScript::Kind::KeyDown : InputScript::Kind::KeyUp;
            line.name = k->name;
            break;
          }
        }
        // As CameraBrain::ScreenToViewport, for the size the game is given this frame.
        line.viewport = glm::clamp(Vec2(e.position.x / size.x, 1.0f - e.position.y / size.y), Vec2(0.0f), Vec2(1.0f));
        live.push_back(std::move(line));
      }
    }

    // True once the run has had all the time it was given (at once for --frames 0).
    [[nodiscard]] bool TimeIsUp() const {
      const auto& clock = scene.GetClock();
      return (p.options.seconds && clock.Time() >= *p.options.seconds - 1e-6) ||
             (p.options.frames && clock.FrameCount() >= *p.options.frames);
    }

    // One frame; false once the run's time is up.
    bool Step() {
      p.window->PollEvents();
#ifndef __EMSCRIPTEN__
      // In a browser the page's visibility is the focus (BrowserPage).
      if (p.window->IsFocused() != focused) {
        focused = !focused;
        scene.SetFocus(focused);
      }
#endif
      const auto now = std::chrono::steady_clock::now();
      const float elapsed = std::chrono::duration<float>(now - last).count();
      last = now;
      const glm::ivec2 framebuffer = p.window->FramebufferSize();
      const Viewport picture = Letterbox(framebuffer.x, framebuffer.y);
      // The cameras and the interface lay out for the picture's real shape (a minimised
      // window has none: the last one stays).
      const bool shown = picture.width > 0 && picture.height > 0;
      TakeLiveInput(picture);
      const float dt = input.BeginFrame(repeatable ? 1.0f / 60.0f : elapsed, live);
      scene.Step(dt);
      p.soundPlayer->Update(dt);
      p.meshCache->Collect();

      if (shown) {
        p.renderer->Draw(p.drawList, p.ui, picture, framebuffer.x, framebuffer.y);
      }
#ifdef HS_DEBUG_CONSOLE
      if (p.console) {
        p.console->Draw(scene, {elapsed, p.renderer->LastDrawCalls(), sceneRenderer.MeshCount(),
                                static_cast<int>(p.drawList.Particles().size()),
                                p.soundPlayer->HasDevice()});
        p.console->TakeActions(consoleActions);
      }
#endif
#ifdef __EMSCRIPTEN__
      page.AfterFrame();
#endif
      const bool done = TimeIsUp();
      if (done && repeatable) WriteScreenshot(p.options.screenshotPath, picture);
      p.window->SwapBuffers();
      if (done) return false;
#ifndef __EMSCRIPTEN__
      // Keep to the game's frame rate where the display does not (no vsync under Xvfb); a
      // browser paces the frames itself.
      const auto& clock = scene.GetClock();
      if (!repeatable && clock.TargetFrameRate() > 0) {
        const auto frameEnd = now + std::chrono::duration<double>(1.0 / clock.TargetFrameRate());
        std::this_thread::sleep_until(frameEnd);
      }
#endif
      return true;
    }

    void Finish() {
      scene.RemoveStageHook(drawHook);
      // A phone pauses an app before it stops it; the game saves its record then.
      scene.SetApplicationPaused(true);
#ifdef __EMSCRIPTEN__
      page.AfterFrame();
#endif
      services.SetSoundPlayer(nullptr);  // the scene may outlive this front end
    }
  };

#ifdef __EMSCRIPTEN__
  // The page owns the loop: a frame per animation frame of the browser. Handing it over does
  // not return (emscripten unwinds the stack), so the scene stays alive in main's frame.
  auto* frames = new Frames(*parts_, scene);
  emscripten_set_main_loop_arg(
      [](void* arg) {
        auto* f = static_cast<Frames*>(arg);
        if (f->TimeIsUp() || !f->Step()) {
          emscripten_cancel_main_loop();
          f->Finish();
        }
      },
      frames, 0, true);
  return 0;
#else
  Frames frames(*parts_, scene);
  while (!parts_->window->CloseRequested() && !stopRequested && !frames.TimeIsUp() && frames.Step()) {
  }
  frames.Finish();
  return 0;
#endif
}

}  // namespace hs::app
