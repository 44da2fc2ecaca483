// What the window front end is made of, from its window to its sound output, as Open makes
// it and the frame stepper uses it. Internal to window/.
#pragma once

#include <memory>
#include <optional>

#include "app/window/debug_console.h"
#include "app/window/window_front_end.h"
#include "render/drawing/draw_list.h"
#include "render/drawing/gpu_mesh_cache.h"
#include "render/drawing/renderer.h"
#include "render/drawing/ui_batch.h"
#include "render/sound/openal_sound_player.h"
#include "render/sound/sound_catalogue.h"
#include "render/text/glyph_atlas.h"
#include "render/window/front_end_settings.h"
#include "render/window/window.h"

namespace hs::app {

struct FrontEndParts {
  WindowOptions options;
  render::FrontEndSettings settings;
  std::unique_ptr<render::Window> window;  // first: the GL objects below need its context
  std::optional<render::Renderer> renderer;
  std::optional<render::GpuMeshCache> meshCache;
  std::optional<render::GlyphAtlas> atlas;
  render::SoundCatalogue sounds;
  std::optional<render::OpenAlSoundPlayer> soundPlayer;
  render::DrawList drawList;
  render::UiBatch ui;
  std::unique_ptr<DebugConsole> console;   // --debug, where the build has one

  // GL objects go before the window and its context.
  ~FrontEndParts() {
    console.reset();
    meshCache.reset();
    renderer.reset();
  }
};

}  // namespace hs::app
