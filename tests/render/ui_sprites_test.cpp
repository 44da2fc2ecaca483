/*
 * Checks the interface's drawing without a GPU, by filling a UiBatch and reading back the vertices
 * it holds. The sprite tests go through SpriteQuads, which draws one named sprite into kRect, and
 * Quads, which reduces the batch to one vertex per quad so that shape, colour and order can be
 * compared. The batch tests call the shape methods directly and compare the position, uv and shape
 * values stored in the vertices. The last test draws nothing: it walks the interface's JSON
 * templates and looks up each label's code points in the default glyph set.
 */
#include "render/drawing/ui_sprites.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "render/text/glyph_atlas.h"
#include "render/text/utf8.h"

namespace hs::render {
namespace {

// The corner is away from the origin, so a sprite drawn without the rectangle's offset falls
// outside it.
constexpr ScreenRect kRect{{100.0f, 200.0f}, {300.0f, 400.0f}};  // 200 px square
constexpr Color kBlue{0.2f, 0.5f, 0.9f, 1.0f};

// One vertex per quad, in drawing order.
std::vector<UiVertex> Quads(const UiBatch& batch) {
  std::vector<UiVertex> out;
  // A quad takes six vertices, so 18 vertices give entries 0, 6 and 12. The stroke and triangle
  // tests below rely on the first of the six being the top-left corner.
  for (size_t i = 0; i < batch.Vertices().size(); i += 6) out.push_back(batch.Vertices()[i]);
  return out;
}
std::vector<UiVertex> SpriteQuads(std::string_view sprite, Color color = Color(1.0f)) {
  UiBatch batch;
  AddSprite(sprite, kRect, color, 1.0f, batch);
  return Quads(batch);
}
bool Has(const std::vector<UiVertex>& quads, UiShape shape) {
  for (const UiVertex& v : quads)
    if (v.mode == static_cast<float>(shape)) return true;
  return false;
}
bool Inside(const UiVertex& v, const ScreenRect& r) {
  return v.position.x >= r.min.x - 0.01f && v.position.y >= r.min.y - 0.01f && v.position.x <= r.max.x + 0.01f &&
         v.position.y <= r.max.y + 0.01f;
}

// The sprite sheet (content/ui/sprite_sheet.json) shows every sprite the renderer knows.
std::vector<std::string> SheetSprites() {
  std::ifstream in(std::filesystem::path(HS_CONTENT_DIR) / "ui/sprite_sheet.json");
  const nlohmann::json sheet = nlohmann::json::parse(in);
  std::vector<std::string> names;
  // The sheet is const, and [] on a const json needs the key to exist: every child must have
  // "components", every component a "type". Only direct children are read, so a sprite nested
  // deeper would not be tested.
  for (const auto& child : sheet["children"])
    for (const auto& c : child["components"])
      if (c["type"] == "Image" && child["name"] != "Back") names.push_back(c["sprite"]);
  return names;
}

TEST(UiSpritesTest, EverySpriteOfTheSheetDrawsWithinItsRectangleAndAnUnknownNameDrawsAPanel) {
  const std::vector<std::string> names = SheetSprites();
  // Without a minimum, a sheet that yielded no names would pass the loop below unchecked.
  ASSERT_GE(names.size(), 20u);
  for (const std::string& name : names) {
    UiBatch batch;
    AddSprite(name, kRect, Color(1.0f), 1.0f, batch);
    ASSERT_FALSE(batch.Empty()) << name;
    // Looks at all the vertices, not at Quads, since a quad's first corner can be inside while
    // another sticks out.
    for (const UiVertex& v : batch.Vertices()) EXPECT_TRUE(Inside(v, kRect)) << name << " draws outside its rectangle";
  }
  const std::vector<UiVertex> unknown = SpriteQuads("no such sprite");
  ASSERT_EQ(unknown.size(), 1u);
  EXPECT_EQ(unknown[0].mode, static_cast<float>(UiShape::RoundedRect));
}

TEST(UiSpritesTest, TheTogglesAreTheImagesColourWhenOnAndGreyAndStruckThroughRedWhenOff) {
  for (const char* kind : {"sound", "vibration"}) {
    SCOPED_TRACE(kind);
    const std::vector<UiVertex> on = SpriteQuads(std::string(kind) + "_on", kBlue);
    const std::vector<UiVertex> off = SpriteQuads(std::string(kind) + "_off", kBlue);
    // The second quad is the button's face (the first its lip).
    EXPECT_EQ(on[1].color.b, kBlue.b);
    EXPECT_NE(off[1].color.b, kBlue.b);
    // kBlue's red and green are 0.3 apart, so a face that kept the image's colour would not pass
    // as grey.
    EXPECT_NEAR(off[1].color.r, off[1].color.g, 0.05f) << "grey";
    // Colour counts as well as shape: a stroke tinted with kBlue has too little red to be taken
    // for the strike.
    const auto struck = [](const std::vector<UiVertex>& quads) {
      for (const UiVertex& v : quads)
        if (v.mode == static_cast<float>(UiShape::Stroke) && v.color.r > 0.8f && v.color.g < 0.4f) return true;
      return false;
    };
    EXPECT_FALSE(struck(on));
    EXPECT_TRUE(struck(off));
  }
  EXPECT_TRUE(Has(SpriteQuads("sound_on"), UiShape::Arc)) << "the speaker's waves";
  EXPECT_FALSE(Has(SpriteQuads("sound_off"), UiShape::Arc));
}

TEST(UiSpritesTest, APicturesOwnColoursAreMultipliedByTheTintAndItsAlphaByTheImages) {
  const std::vector<UiVertex> gold = SpriteQuads("coin");
  const std::vector<UiVertex> faded = SpriteQuads("coin", {1.0f, 1.0f, 1.0f, 0.5f});
  const std::vector<UiVertex> red = SpriteQuads("coin", {1.0f, 0.0f, 0.0f, 1.0f});
  // The loop indexes all three lists by the size of this one, pairing quads by drawing order.
  ASSERT_EQ(gold.size(), faded.size());
  for (size_t i = 0; i < gold.size(); ++i) {
    EXPECT_FLOAT_EQ(faded[i].color.a, 0.5f * gold[i].color.a);
    EXPECT_FLOAT_EQ(red[i].color.g, 0.0f);
    EXPECT_FLOAT_EQ(red[i].color.r, gold[i].color.r);
  }
  const std::vector<UiVertex> star = SpriteQuads("star");
  const std::vector<UiVertex> empty = SpriteQuads("star_empty");
  // The last quad is the one drawn on top. Red minus blue tells the two stars apart: clearly
  // positive for gold, negative for a bluish grey.
  EXPECT_GT(star.back().color.r - star.back().color.b, 0.5f) << "gold";
  EXPECT_LT(empty.back().color.r - empty.back().color.b, 0.0f) << "grey-blue";
}

TEST(UiSpritesTest, PicturesKeepTheirShapeInTheSquareInTheMiddleOfAWideRectangle) {
  // The middle square has the height as its side: 100 wide, from (400 - 100) / 2 = 150 to 250.
  const ScreenRect wide{{0.0f, 0.0f}, {400.0f, 100.0f}};
  UiBatch batch;
  AddSprite("coin", wide, Color(1.0f), 1.0f, batch);
  for (const UiVertex& v : batch.Vertices()) {
    EXPECT_GE(v.position.x, 150.0f - 0.01f);
    EXPECT_LE(v.position.x, 250.0f + 0.01f);
  }
}

TEST(UiBatchShapesTest, AStrokeRunsBetweenTheCornersOfItsQuadEitherWay) {
  const struct {
    Vec2 from, to;
    float uvAtTopLeft;  // the quad's uv.x at its top-left corner: -1, or 1 when mirrored
  } cases[] = {
      {{10, 10}, {50, 90}, -1.0f},  // down to the right
      {{50, 90}, {10, 10}, -1.0f},  // the same stroke drawn the other way
      {{10, 90}, {50, 10}, 1.0f},   // up to the right
      {{10, 50}, {90, 50}, -1.0f},  // level
  };
  for (const auto& c : cases) {
    UiBatch batch;
    batch.AddStroke(c.from, c.to, 4.0f, Color(1.0f));
    const std::vector<UiVertex> q = Quads(batch);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].mode, static_cast<float>(UiShape::Stroke));
    // The first three cases all start at (10, 10) - 4 = (6, 6), so position alone cannot tell a
    // rising stroke from a falling one; uv.x does.
    EXPECT_EQ(q[0].position, glm::min(c.from, c.to) - 4.0f) << "the quad holds the round ends";
    EXPECT_EQ(q[0].uv.x, c.uvAtTopLeft);
    EXPECT_EQ(q[0].shape.z, 4.0f);
  }
}

TEST(UiBatchShapesTest, TrianglesArcsAndCornersCarryWhatTheShaderCutsThemBy) {
  UiBatch batch;
  batch.AddTriangle({{0, 0}, {40, 20}}, Pointing::Left, Color(1.0f), 3.0f);
  batch.AddArc({50, 50}, 30.0f, 6.0f, 45.0f, true, Color(1.0f));
  batch.AddCornerTriangle({{0, 0}, {10, 10}}, Corner::TopRight, Color(1.0f));
  batch.AddTriangle({{0, 0}, {0, 10}}, Pointing::Up, Color(1.0f));  // no width: nothing
  const std::vector<UiVertex> q = Quads(batch);
  ASSERT_EQ(q.size(), 3u);
  EXPECT_EQ(q[0].position, Vec2(-3.0f)) << "grown by its outline";
  // Half of 40 by 20 plus the outline of 3 on each side: 20 + 3 = 23 and 10 + 3 = 13.
  EXPECT_EQ(q[0].shape, Vec4(23.0f, 13.0f, static_cast<float>(Pointing::Left), 3.0f));
  EXPECT_EQ(q[1].mode, static_cast<float>(UiShape::Arc));
  EXPECT_EQ(q[1].uv.x, 1.0f) << "facing left mirrors it";
  EXPECT_FLOAT_EQ(q[1].shape.w, 0.25f) << "45 degrees is a quarter of a half turn";
  EXPECT_EQ(q[2].uv, Vec2(1.0f, 1.0f)) << "the right angle mirrored to the top right";
}

TEST(GlyphCoverageTest, EveryLabelOfTheInterfaceFindsItsGlyphsInTheBakedSet) {
  const std::u32string baked = DefaultGlyphs();
  const std::set<char32_t> have(baked.begin(), baked.end());
  int labels = 0;
  const std::filesystem::path content(HS_CONTENT_DIR);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(content / "templates/ui")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const nlohmann::json file = nlohmann::json::parse(in);
    // A stack of nodes still to visit. The pointers lead into `file`, which stays unchanged until
    // the stack is empty.
    std::vector<const nlohmann::json*> nodes{&file};
    while (!nodes.empty()) {
      const nlohmann::json& node = *nodes.back();
      nodes.pop_back();
      if (!node.is_object()) continue;
      // The conditional yields a temporary copy that lives as long as the loop, so no pointer into
      // it may be kept. The children below are pushed from `node` itself for that reason.
      for (const auto& c : node.contains("components") ? node["components"] : nlohmann::json::array()) {
        if (c.value("type", "") != "Text") continue;
        ++labels;
        const std::string text = c.value("text", "");
        for (const char32_t cp : DecodeUtf8(text))
          EXPECT_TRUE(have.contains(cp)) << entry.path().filename() << ": \"" << text << "\" has a glyph that is not baked";
      }
      if (node.contains("children"))
        for (const auto& child : node["children"]) nodes.push_back(&child);
    }
  }
  // Keeps the test from passing when the walk finds hardly any labels.
  EXPECT_GT(labels, 15);
}

}  // namespace
}  // namespace hs::render
