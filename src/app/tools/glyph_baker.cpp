// hs_glyph_baker: bakes the interface's glyph atlas ahead of time, for the web build, which
// ships only the glyphs the game shows instead of the whole font.
//
//   hs_glyph_baker PREFIX [--font FILE] [--size PX] [--glyphs TEXT]
// writes PREFIX.png and PREFIX.json (see GlyphAtlas::Save).
#include <cstdio>

#include <CLI/CLI.hpp>

#include "render/text/glyph_atlas.h"
#include "render/text/utf8.h"

int main(int argc, char** argv) {
  CLI::App app{"Bakes the glyph atlas of the game's interface text"};
  std::string prefix;
  hs::render::GlyphAtlasSettings settings;
  std::string extra;
  app.add_option("prefix", prefix, "output path without extension (PREFIX.png, PREFIX.json)")
      ->required();
  app.add_option("--font", settings.fontPath, "TrueType font or collection")
      ->capture_default_str();
  app.add_option("--size", settings.pixelHeight, "bake height in px")->capture_default_str();
  app.add_option("--glyphs", extra, "UTF-8 text whose glyphs are baked too");
  CLI11_PARSE(app, argc, argv);

  const std::u32string glyphs = hs::render::DefaultGlyphs() + hs::render::DecodeUtf8(extra);
  const auto atlas = hs::render::GlyphAtlas::Bake(settings, glyphs);
  if (!atlas || !atlas->Save(prefix)) {
    std::fprintf(stderr, "hs_glyph_baker: could not bake %s from %s\n", prefix.c_str(),
                 settings.fontPath.c_str());
    return 1;
  }
  std::printf("hs_glyph_baker: %zu glyphs, %d x %d px, in %s.png and %s.json\n",
              atlas->GlyphCount(), atlas->Width(), atlas->Height(), prefix.c_str(), prefix.c_str());
  return 0;
}
