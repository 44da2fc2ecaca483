/*
 * Turns a font into one texture of distance-field glyphs with the metrics to lay them out, and
 * stores or restores the pair as a PNG and a JSON file. Bake renders the glyphs first, packs their
 * sizes, then copies the pixels and records texture coordinates, because the atlas height is known
 * only after packing. Save and Load share one layout of nine numbers per glyph and must change
 * together. Bake and Load both fill a local atlas and return nothing on failure, so a caller never
 * receives a half-built one.
 */
#include "render/text/glyph_atlas.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include "platform/core/log.h"
#include "render/text/utf8.h"

namespace hs::render {
namespace {

constexpr int kAtlasWidth = 512;  // px; the height grows to fit
constexpr int kGap = 1;           // px between glyphs so filtering never bleeds

// One glyph between rendering and packing. It owns a copy of its distance field, row by row at
// `width` bytes each; a blank glyph keeps zero size and no pixels.
struct BakedGlyph {
  char32_t codepoint = 0;
  int width = 0, height = 0, xoff = 0, yoff = 0;
  float advance = 0.0f;
  std::vector<uint8_t> pixels;
};

std::optional<std::vector<unsigned char>> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// Packs the glyphs into the narrowest power-of-two height that holds them; 0 when none does.
int Pack(const std::vector<BakedGlyph>& glyphs, std::vector<stbrp_rect>& rects) {
  // Tries 64, 128 and so on up to 4096 and stops at the first height that takes all the
  // rectangles. The rectangles are rebuilt for each try, since a failed try has already written
  // positions into them.
  for (int height = 64; height <= 4096; height *= 2) {
    rects.assign(glyphs.size(), {});
    for (size_t i = 0; i < glyphs.size(); ++i) {
      rects[i].id = static_cast<int>(i);
      // The gap is added to the right and bottom only; the pixels are later copied to the
      // rectangle's own corner. A blank glyph still takes a 1 by 1 px rectangle.
      rects[i].w = glyphs[i].width + kGap;
      rects[i].h = glyphs[i].height + kGap;
    }
    // With as many nodes as the atlas is wide, stb_rect_pack works at full pixel precision instead
    // of rounding widths up.
    std::vector<stbrp_node> nodes(kAtlasWidth);
    stbrp_context context;
    stbrp_init_target(&context, kAtlasWidth, height, nodes.data(), static_cast<int>(nodes.size()));
    if (stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) return height;
  }
  return 0;
}

}  // namespace

std::u32string DefaultGlyphs() {
  std::u32string glyphs;
  // 0x20 to 0x7E, the 95 printable characters; 0x7F is a control character and stays out.
  for (char32_t c = 0x20; c < 0x7F; ++c) glyphs.push_back(c);
  glyphs += U"关卡";  // the level label
  // The words of the interface's screens and buttons (content/templates/ui/); a test checks
  // that every label there finds its glyphs here.
  glyphs += U"滑动开始按住拖瞄准松手发射胜利失败下一重试来袭合并火";
  glyphs += U"敌方太远近命中击杀破盔指越低弧线高";  // the battle's signs and the aiming hint
  return glyphs;
}

std::optional<GlyphAtlas> GlyphAtlas::Bake(const GlyphAtlasSettings& settings,
                                           std::u32string_view codepoints) {
  // stb_truetype keeps a pointer into these bytes instead of copying them, so `data` must live as
  // long as `font` is in use.
  const auto data = ReadFile(settings.fontPath);
  stbtt_fontinfo font;
  if (!data || !stbtt_InitFont(&font, data->data(), stbtt_GetFontOffsetForIndex(data->data(), 0))) {
    log::Warn("[render] cannot read the font {}; text will not show", settings.fontPath);
    return std::nullopt;
  }
  // Converts font units to px; the advance and the ascent below need it as well as the outlines.
  const float scale = stbtt_ScaleForPixelHeight(&font, settings.pixelHeight);
  // Makes the field reach 0 just at the edge of the padding: with 160 and 6 px it falls by about
  // 26.7 per px, so 3 px outside the outline the byte is about 80. A padding of 0 would divide by
  // zero.
  const float onedgeStep = static_cast<float>(kEdgeValue) / static_cast<float>(settings.padding);
  std::vector<BakedGlyph> baked;
  for (char32_t cp : codepoints) {
    const int index = stbtt_FindGlyphIndex(&font, static_cast<int>(cp));
    if (index == 0) continue;  // the font lacks it
    BakedGlyph g;
    g.codepoint = cp;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&font, index, &advance, &bearing);
    g.advance = static_cast<float>(advance) * scale;
    unsigned char* sdf = stbtt_GetGlyphSDF(&font, scale, index, settings.padding, kEdgeValue,
                                           onedgeStep, &g.width, &g.height, &g.xoff, &g.yoff);
    if (sdf) {
      // The field is copied because stb_truetype allocated it, and it has to go back through its
      // own FreeSDF.
      g.pixels.assign(sdf, sdf + static_cast<ptrdiff_t>(g.width) * g.height);
      stbtt_FreeSDF(sdf, nullptr);
    } else {
      g.width = g.height = 0;  // a blank glyph such as the space: advance only
    }
    baked.push_back(std::move(g));
  }

  std::vector<stbrp_rect> rects;
  const int height = Pack(baked, rects);
  if (height == 0) {
    log::Warn("[render] {} glyphs do not fit a {} px wide atlas", baked.size(), kAtlasWidth);
    return std::nullopt;
  }
  GlyphAtlas atlas;
  atlas.width_ = kAtlasWidth;
  atlas.height_ = height;
  atlas.pixels_.assign(static_cast<size_t>(kAtlasWidth) * height, 0);
  atlas.pixelHeight_ = settings.pixelHeight;
  atlas.padding_ = settings.padding;
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);
  atlas.ascent_ = static_cast<float>(ascent) * scale;
  for (const stbrp_rect& r : rects) {
    // The id set in Pack leads back to the glyph, so this does not depend on the order of the
    // rectangles.
    const BakedGlyph& g = baked[static_cast<size_t>(r.id)];
    for (int y = 0; y < g.height; ++y) {
      // Copies one row of the glyph to its place in the atlas, whose rows are kAtlasWidth bytes
      // apart.
      std::copy_n(g.pixels.begin() + static_cast<ptrdiff_t>(y) * g.width, g.width,
                  atlas.pixels_.begin() + static_cast<ptrdiff_t>(r.y + y) * kAtlasWidth + r.x);
    }
    // Scales px to 0..1 texture coordinates: a 32 px wide glyph placed at x = 64 spans 0.125 to
    // 0.1875 of the 512 px width.
    const Vec2 texel(1.0f / kAtlasWidth, 1.0f / static_cast<float>(height));
    atlas.glyphs_[g.codepoint] = Glyph{
        .uvMin = Vec2(r.x, r.y) * texel,
        .uvMax = Vec2(r.x + g.width, r.y + g.height) * texel,
        .size = Vec2(g.width, g.height),
        .offset = Vec2(g.xoff, g.yoff),
        .advance = g.advance,
    };
  }
  return atlas;
}

bool GlyphAtlas::Save(const std::string& prefix) const {
  // One channel, so the row stride equals the width in bytes. The image goes first, and if it
  // fails no JSON is written.
  if (!stbi_write_png((prefix + ".png").c_str(), width_, height_, 1, pixels_.data(), width_)) {
    return false;
  }
  nlohmann::json glyphs = nlohmann::json::object();
  for (const auto& [cp, g] : glyphs_) {
    // The key is the character itself in UTF-8; Load reads the nine values back by position.
    glyphs[EncodeUtf8(std::u32string(1, cp))] = {g.uvMin.x, g.uvMin.y, g.uvMax.x, g.uvMax.y,
                                                  g.size.x,  g.size.y,  g.offset.x, g.offset.y,
                                                  g.advance};
  }
  const nlohmann::json meta = {{"pixelHeight", pixelHeight_}, {"ascent", ascent_},
                               {"padding", padding_}, {"glyphs", glyphs}};
  std::ofstream out(prefix + ".json");
  out << meta.dump(1) << "\n";
  return static_cast<bool>(out);
}

std::optional<GlyphAtlas> GlyphAtlas::Load(const std::string& prefix) {
  std::ifstream in(prefix + ".json");
  int w = 0, h = 0, channels = 0;
  // The last argument forces one grey channel whatever the PNG holds, so the buffer is exactly w *
  // h bytes.
  unsigned char* image = stbi_load((prefix + ".png").c_str(), &w, &h, &channels, 1);
  if (!in || !image) {
    if (image) stbi_image_free(image);
    log::Warn("[render] cannot read the glyph atlas {}.png / .json", prefix);
    return std::nullopt;
  }
  GlyphAtlas atlas;
  atlas.width_ = w;
  atlas.height_ = h;
  atlas.pixels_.assign(image, image + static_cast<ptrdiff_t>(w) * h);
  // Freed before the parsing starts, so an exception there cannot leak it.
  stbi_image_free(image);
  try {
    const auto meta = nlohmann::json::parse(in);
    atlas.pixelHeight_ = meta.at("pixelHeight").get<float>();
    atlas.ascent_ = meta.at("ascent").get<float>();
    atlas.padding_ = meta.at("padding").get<int>();
    for (const auto& [key, v] : meta.at("glyphs").items()) {
      const std::u32string cp = DecodeUtf8(key);
      // An entry whose key is not a single code point, or that lacks the nine values, is skipped
      // and the rest still load. A missing field or a wrong type throws instead and rejects the
      // whole atlas.
      if (cp.size() != 1 || v.size() != 9) continue;
      atlas.glyphs_[cp[0]] = Glyph{.uvMin = {v[0], v[1]}, .uvMax = {v[2], v[3]},
                                   .size = {v[4], v[5]}, .offset = {v[6], v[7]}, .advance = v[8]};
    }
  } catch (const nlohmann::json::exception& e) {
    log::Warn("[render] the glyph atlas {}.json is malformed: {}", prefix, e.what());
    return std::nullopt;
  }
  return atlas;
}

const Glyph* GlyphAtlas::Find(char32_t codepoint) const {
  const auto it = glyphs_.find(codepoint);
  return it == glyphs_.end() ? nullptr : &it->second;
}

float GlyphAtlas::MeasureWidth(std::string_view text, float height) const {
  // An atlas without a bake height has no scale to measure by, and the division below would fail.
  if (pixelHeight_ <= 0.0f) return 0.0f;
  float width = 0.0f;
  ForEachCodepoint(text, [&](char32_t cp) {
    if (const Glyph* g = Find(cp)) width += g->advance;
  });
  // Advances are stored at the bake height: 24 px baked at 48 px tall becomes 16 px when drawn 32
  // px tall.
  return width * height / pixelHeight_;
}

}  // namespace hs::render
