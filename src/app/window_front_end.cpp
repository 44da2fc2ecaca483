#include "app/window_front_end.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "platform/core/log.h"
#include "platform/core/scene.h"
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
#include "render/window.h"

#ifdef HS_DEBUG_CONSOLE
#include "app/window_debug_console.h"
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

int WindowFrontEnd::Run(Scene& scene) {
  Parts& p = *parts_;
  SceneRenderer sceneRenderer(*p.meshCache);
  Services& services = scene.Module<Services>();
  services.SetSoundPlayer(&*p.soundPlayer);
  const bool repeatable = !p.options.screenshotPath.empty();
  // Drawing is a stage of the frame: after the cameras, before deferred destruction.
  const int drawHook = scene.AddStageHook(Stage::Draw, [&](float) {
    sceneRenderer.Build(scene, CameraView{}, p.drawList);
  });

  using ClockType = std::chrono::steady_clock;
  auto last = ClockType::now();
  bool focused = true;
  while (!p.window->CloseRequested()) {
    p.window->PollEvents();
    if (p.window->IsFocused() != focused) {
      focused = !focused;
      scene.SetFocus(focused);
    }
    const auto now = ClockType::now();
    const float elapsed = std::chrono::duration<float>(now - last).count();
    last = now;
    const float dt = repeatable ? 1.0f / 60.0f : elapsed;
    scene.Step(dt);
    p.soundPlayer->Update(dt);
    p.meshCache->Collect();

    const Viewport picture = p.window->Picture();
    p.renderer->Draw(p.drawList, p.ui, picture, p.window->FramebufferWidth(),
                     p.window->FramebufferHeight());
#ifdef HS_DEBUG_CONSOLE
    if (p.console) {
      p.console->Draw(scene, {elapsed, p.renderer->LastDrawCalls(), sceneRenderer.MeshCount(),
                              static_cast<int>(p.drawList.Particles().size()),
                              p.soundPlayer->HasDevice()});
    }
#endif
    const auto& clock = scene.GetClock();
    const bool done = (p.options.seconds > 0.0 && clock.Time() >= p.options.seconds - 1e-6) ||
                      (p.options.frames > 0 && clock.FrameCount() >= p.options.frames);
    if (done && repeatable) WriteScreenshot(p.options.screenshotPath, picture);
    p.window->SwapBuffers();
    if (done) break;
    // Keep to the game's frame rate where the display does not (no vsync under Xvfb).
    if (!repeatable && clock.TargetFrameRate() > 0) {
      const auto frameEnd = now + std::chrono::duration<double>(1.0 / clock.TargetFrameRate());
      std::this_thread::sleep_until(frameEnd);
    }
  }
  scene.RemoveStageHook(drawHook);
  // A phone pauses an app before it stops it; the game saves its record then.
  scene.SetApplicationPaused(true);
  services.SetSoundPlayer(nullptr);  // the scene may outlive this front end
  return 0;
}

}  // namespace hs::app
