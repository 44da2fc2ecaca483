#include "app/window/window_front_end.h"

#include <filesystem>

#include "app/window/front_end_parts.h"
#include "platform/core/log.h"

namespace hs::app {

using namespace hs::render;

namespace {

// The atlas the build baked (of the default font and size: render.json may ask for others),
// else one baked now from the font of the settings, else the one the settings name (the web
// build ships it), else no text (logged).
std::optional<GlyphAtlas> LoadGlyphs(const FrontEndSettings& settings) {
#ifdef HS_GLYPH_ATLAS
  if (settings.font == GlyphAtlasSettings{} && std::filesystem::exists(HS_GLYPH_ATLAS ".json")) {
    if (auto built = GlyphAtlas::Load(HS_GLYPH_ATLAS)) return built;
  }
#endif
  if (std::filesystem::exists(settings.font.fontPath)) {
    return GlyphAtlas::Bake(settings.font, DefaultGlyphs());
  }
  return GlyphAtlas::Load(settings.bakedAtlas);
}

}  // namespace

WindowFrontEnd::WindowFrontEnd(std::unique_ptr<FrontEndParts> parts) : parts_(std::move(parts)) {}
WindowFrontEnd::~WindowFrontEnd() = default;

std::unique_ptr<WindowFrontEnd> WindowFrontEnd::Open(const WindowOptions& options) {
  auto parts = std::make_unique<FrontEndParts>();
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
#ifndef __EMSCRIPTEN__
  // A browser lets a page make sound only once the player has touched it: there the page opens
  // the player at the first touch (BrowserPage).
  parts->soundPlayer.emplace(parts->sounds);
#endif
  if (options.debug) {
    if (DebugConsole::IsBuilt()) {
      parts->console = std::make_unique<DebugConsole>(parts->window->Handle());
    } else {
      log::Warn("[render] this build has no developer console");
    }
  }
  return std::unique_ptr<WindowFrontEnd>(new WindowFrontEnd(std::move(parts)));
}

}  // namespace hs::app
