/*
 * Bakes a glyph atlas from the default font and checks its contents, its trip through files and
 * the text quads built from it. The tests share one baked atlas and only read it. The last test
 * covers the UTF-8 conversion that turns label strings into the code points glyphs are looked up
 * by.
 */
#include "render/text/glyph_atlas.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "render/drawing/ui_batch.h"
#include "render/text/utf8.h"

namespace hs::render {
namespace {

const GlyphAtlas& Atlas() {
  // A function's static is made on the first call, so the baking is done once for all tests in the
  // run.
  static const std::optional<GlyphAtlas> atlas = GlyphAtlas::Bake({}, DefaultGlyphs());
  return *atlas;
}

TEST(GlyphAtlasTest, HoldsEveryGlyphOfTheLevelLabelAndTheCounters) {
  ASSERT_GT(Atlas().GlyphCount(), 0u) << "font " << kDefaultFontPath;
  for (char32_t cp : DecodeUtf8("关卡 0123456789 / ")) {
    EXPECT_TRUE(Atlas().Has(cp)) << "U+" << std::hex << static_cast<uint32_t>(cp);
  }
  const Glyph* guan = Atlas().Find(U'关');
  ASSERT_NE(guan, nullptr);
  EXPECT_GT(guan->size.x, 10.0f) << "a real shape, not a blank box";
  EXPECT_GT(guan->advance, 0.0f);
}

TEST(GlyphAtlasTest, TheDistanceFieldHasInsideAndOutside) {
  const Glyph* g = Atlas().Find(U'卡');
  ASSERT_NE(g, nullptr);
  int inside = 0, outside = 0;
  // The uv coordinates are fractions of the atlas, so multiplying by its size gives the glyph's
  // first texel. Pixels are one byte each, stored row by row.
  const int x0 = static_cast<int>(g->uvMin.x * Atlas().Width());
  const int y0 = static_cast<int>(g->uvMin.y * Atlas().Height());
  for (int y = 0; y < static_cast<int>(g->size.y); ++y) {
    for (int x = 0; x < static_cast<int>(g->size.x); ++x) {
      const uint8_t v = Atlas().Pixels()[static_cast<size_t>((y0 + y) * Atlas().Width() + x0 + x)];
      (v >= kEdgeValue ? inside : outside)++;
    }
  }
  EXPECT_GT(inside, 20);
  // Strokes fill less than half of the glyph's box. A field with its sign turned round would fail
  // here.
  EXPECT_GT(outside, inside);
}

TEST(GlyphAtlasTest, SavedAtlasLoadsBackTheSameGlyphs) {
  const std::string prefix =
      (std::filesystem::temp_directory_path() / "hs_glyph_atlas_test").string();
  ASSERT_TRUE(Atlas().Save(prefix));
  const std::optional<GlyphAtlas> loaded = GlyphAtlas::Load(prefix);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->GlyphCount(), Atlas().GlyphCount());
  // Compared byte by byte: saving must lose nothing.
  EXPECT_EQ(loaded->Pixels(), Atlas().Pixels());
  EXPECT_EQ(loaded->Find(U'关')->uvMax, Atlas().Find(U'关')->uvMax);
  EXPECT_FLOAT_EQ(loaded->MeasureWidth("关卡 12", 40), Atlas().MeasureWidth("关卡 12", 40));
}

TEST(GlyphAtlasTest, AMissingFontGivesNoAtlasInsteadOfFailing) {
  GlyphAtlasSettings settings;
  settings.fontPath = "/no/such/font.ttf";
  // Failure shows as an empty optional, so the caller can go on without text.
  EXPECT_FALSE(GlyphAtlas::Bake(settings, U"abc").has_value());
  EXPECT_FALSE(GlyphAtlas::Load("/no/such/atlas").has_value());
}

TEST(UiBatchTest, TextMakesOneQuadPerVisibleGlyphCentredOnItsAnchor) {
  UiBatch batch;
  batch.AddText(Atlas(), "关卡 7", {270, 100}, 60, Color(1), TextAlign::Center);
  ASSERT_EQ(batch.Vertices().size(), 3u * 6u) << "the space takes room but no quad";
  float left = 1e9f, right = -1e9f;
  for (const UiVertex& v : batch.Vertices()) {
    left = std::min(left, v.position.x);
    right = std::max(right, v.position.x);
  }
  // The tolerance allows for the quads' outer edges not lying evenly around the anchor, as a
  // glyph's shape and its advance differ.
  EXPECT_NEAR(0.5f * (left + right), 270.0f, 8.0f);
}

TEST(DecodeUtf8Test, DecodesTheLabelAndReplacesBrokenBytes) {
  EXPECT_EQ(DecodeUtf8("关卡 3"), U"关卡 3");
  // The byte E5 announces a sequence of three bytes, but z cannot continue it. Only the broken
  // byte is replaced, and the z is kept.
  EXPECT_EQ(DecodeUtf8("a\xE5z"), U"a\uFFFDz");
  EXPECT_EQ(EncodeUtf8(U"关卡 3"), "关卡 3");
}

}  // namespace
}  // namespace hs::render
