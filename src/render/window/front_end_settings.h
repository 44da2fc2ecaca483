// The front end's settings, read from content/render.json:
//   {
//     "fontPath": "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",  font of the interface text
//     "fontPixelHeight": 48,        px the glyphs are baked at (any size draws from them)
//     "bakedAtlas": "/glyphs/atlas", atlas prefix used when the font cannot be read (the web
//                                   build ships one, baked by hs_glyph_baker)
//     "windowWidth": 540, "windowHeight": 960   px, the window at start
//     "lighting": {"sunDirection": [x, y, z], "sunColor": [r, g, b], "skyAmbient": [r, g, b],
//                  "groundAmbient": [r, g, b], "skyTop": [r, g, b], "horizon": [r, g, b],
//                  "shadowColor": [r, g, b], "fogStart": 45, "fogEnd": 140}   (lighting.h)
//   }
// Every key is optional. A missing file gives the defaults; a malformed one (an unknown key
// included) is a ContentError.
#pragma once

#include <string>

#include "render/text/glyph_atlas.h"
#include "render/drawing/lighting.h"
#include "render/window/window.h"

namespace hs::render {

struct FrontEndSettings {
  GlyphAtlasSettings font;                   // = WenQuanYi Micro Hei at 48 px
  std::string bakedAtlas = "/glyphs/atlas";  // PREFIX of PREFIX.png and PREFIX.json
  WindowSettings window;                     // = 540 x 960, resizable
  Lighting lighting;                         // = the bright afternoon of lighting.h

  static FrontEndSettings Load(const std::string& path);
};

}  // namespace hs::render
