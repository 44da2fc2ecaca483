// The interface's glyphs as signed-distance images packed into one texture.
//
// Each glyph is baked from a TrueType font (stb_truetype) as a distance field: the byte value
// kEdgeValue lies on the outline, and values fall by kEdgeValue / padding per pixel outwards.
// From one bake the text shader draws any size, a crisp white fill and a dark outline, which
// keeps the labels legible on a phone. Both builds load an atlas baked ahead of time
// (hs_glyph_baker), holding only the glyphs the game shows: the native game the one its build
// baked of the default font (it bakes at start only when render.json asks for other font
// settings, or the built atlas is missing or unreadable), the web build the one it ships.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace hs::render {

inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
inline constexpr int kEdgeValue = 160;  // distance-field byte on the outline

// The glyphs the game shows: printable ASCII, the level label's "关卡" and the words of the
// interface's screens and buttons.
[[nodiscard]] std::u32string DefaultGlyphs();

struct Glyph {
  Vec2 uvMin{0.0f};   // atlas texture coordinates, top-left
  Vec2 uvMax{0.0f};   // bottom-right
  Vec2 size{0.0f};    // px at the bake height, padding included
  Vec2 offset{0.0f};  // px from the pen on the baseline to the top-left, y down
  float advance = 0;  // px the pen moves on
};

struct GlyphAtlasSettings {
  std::string fontPath = kDefaultFontPath;  // TrueType file or collection (first face)
  float pixelHeight = 48.0f;                // px from the highest ascender to the lowest descender
  int padding = 6;                          // px of distance field around each glyph
  bool operator==(const GlyphAtlasSettings&) const = default;
};

class GlyphAtlas {
 public:
  // Bakes `codepoints` from the font; none when the font cannot be read (logged). A code point
  // the font lacks is left out, so Has() tells which labels will show.
  static std::optional<GlyphAtlas> Bake(const GlyphAtlasSettings& settings,
                                        std::u32string_view codepoints);
  // Writes the atlas as `prefix`.png (8-bit grey) and `prefix`.json (metrics); false on failure.
  bool Save(const std::string& prefix) const;
  // Reads an atlas written by Save; none when the files are missing or unreadable (logged).
  static std::optional<GlyphAtlas> Load(const std::string& prefix);

  [[nodiscard]] bool Has(char32_t codepoint) const { return glyphs_.contains(codepoint); }
  // The glyph of `codepoint`, or nullptr when the atlas lacks it.
  [[nodiscard]] const Glyph* Find(char32_t codepoint) const;
  [[nodiscard]] size_t GlyphCount() const { return glyphs_.size(); }

  [[nodiscard]] int Width() const { return width_; }
  [[nodiscard]] int Height() const { return height_; }
  [[nodiscard]] const std::vector<uint8_t>& Pixels() const { return pixels_; }  // row 0 on top
  [[nodiscard]] float PixelHeight() const { return pixelHeight_; }  // bake height, px
  [[nodiscard]] float Ascent() const { return ascent_; }            // px above the baseline
  [[nodiscard]] int Padding() const { return padding_; }            // px of distance field

  // Width in px of `text` (UTF-8) drawn `height` px tall; missing glyphs take no room.
  [[nodiscard]] float MeasureWidth(std::string_view text, float height) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
  float pixelHeight_ = 0.0f;
  float ascent_ = 0.0f;
  int padding_ = 0;
  std::map<char32_t, Glyph> glyphs_;
};

}  // namespace hs::render
