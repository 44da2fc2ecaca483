/*
 * Builds the interface's vertex batch from a real screen template and checks it on the CPU, with
 * no drawing. The fixture instantiates the screen at 540 x 960, UiRenderer turns the scene into a
 * UiBatch, and Quads picks out the shapes or glyphs by mode. Several checks address shapes by
 * index, so they depend on the draw order of the template.
 */
#include "render/drawing/ui_renderer.h"

#include <gtest/gtest.h>

#include "platform/camera/camera_brain.h"
#include "platform/content/content.h"
#include "platform/content/template.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/ui_components.h"
#include "platform/ui/ui_layout.h"
#include "render/text/glyph_atlas.h"

namespace hs::render {
namespace {

// The interface's test screen (content/ui/layout_test_screen.json): a background, a top bar
// faded to half holding the label "关卡 1" faded to half again, a quarter-filled image in the
// middle, and two buttons at the bottom.
class UiRendererTest : public testing::Test {
 protected:
  void SetUp() override {
    RegisterUiComponents();
    scene_.Module<CameraBrain>().SetScreenSize({540.0f, 960.0f});
    content_.GetTemplate("ui/layout_test_screen.json")->Instantiate(scene_);
  }
  // One entry per quad: a quad is six vertices, two triangles, and only its first is kept. Enough
  // for colour and shape values, but not for a quad's extent.
  std::vector<UiVertex> Quads(UiShape mode) const {
    std::vector<UiVertex> out;
    for (size_t i = 0; i < batch_.Vertices().size(); i += 6) {
      if (batch_.Vertices()[i].mode == static_cast<float>(mode)) out.push_back(batch_.Vertices()[i]);
    }
    return out;
  }
  static const GlyphAtlas& Atlas() {
    // Baked on the first call and then shared by the tests in this process.
    static const std::optional<GlyphAtlas> atlas = GlyphAtlas::Bake({}, DefaultGlyphs());
    return *atlas;
  }
  Content content_{HS_CONTENT_DIR};
  Scene scene_;
  UiBatch batch_;
};

TEST_F(UiRendererTest, GroupAlphasMultiplyIntoTheLabelsColour) {
  UiRenderer(&Atlas()).Build(scene_, batch_);
  const std::vector<UiVertex> glyphs = Quads(UiShape::Text);
  ASSERT_EQ(glyphs.size(), 3u) << "关, 卡 and 1; the space draws nothing";
  // Two nested groups at half: 0.5 * 0.5 = 0.25.
  for (const UiVertex& v : glyphs) EXPECT_FLOAT_EQ(v.color.a, 0.25f);
  // Centred in its rectangle, which is centred on the screen's width.
  float left = 1e9f, right = -1e9f;
  // Goes over every vertex rather than Quads, because the right edge needs the other corners as
  // well.
  for (size_t i = 0; i < batch_.Vertices().size(); ++i) {
    const UiVertex& v = batch_.Vertices()[i];
    if (v.mode != static_cast<float>(UiShape::Text)) continue;
    left = std::min(left, v.position.x);
    right = std::max(right, v.position.x);
  }
  // Half of 540 is 270; the margin allows for glyphs that do not fill their advance evenly.
  EXPECT_NEAR(0.5f * (left + right), 270.0f, 6.0f);
}

TEST_F(UiRendererTest, FilledImagesCarryTheirShareAndButtonsTheirLip) {
  UiRenderer(&Atlas()).Build(scene_, batch_);
  const std::vector<UiVertex> shapes = Quads(UiShape::RoundedRect);
  // Background, middle image, and three shapes (lip, face, shine) for each of two buttons.
  ASSERT_EQ(shapes.size(), 2u + 2u * 3u);
  EXPECT_FLOAT_EQ(shapes[0].shape.w, 1.0f) << "the background is whole";
  EXPECT_FLOAT_EQ(shapes[1].shape.w, 0.25f) << "the middle image shows a quarter of its sweep";
  EXPECT_LT(shapes[2].color.r, shapes[3].color.r) << "a button's lip is darker than its face";
}

TEST_F(UiRendererTest, WithoutAFontTheShapesStillDraw) {
  UiRenderer(nullptr).Build(scene_, batch_);
  EXPECT_TRUE(Quads(UiShape::Text).empty());
  // The same 2 + 2 * 3 shapes as with a font.
  EXPECT_EQ(Quads(UiShape::RoundedRect).size(), 8u);
}

TEST_F(UiRendererTest, AHeldButtonIsDrawnDarkerAndOneThatCannotBePressedDarkerStill) {
  UiRenderer renderer(&Atlas());
  renderer.Build(scene_, batch_);
  // Index 3 is the face of Next, the first button drawn. The value is copied out because the next
  // Build replaces the batch's contents.
  const float face = Quads(UiShape::RoundedRect)[3].color.r;
  UiLayout& layout = scene_.Module<UiLayout>();
  const ScreenRect next = scene_.Find("LayoutTestScreen/Next")->GetComponent<UiRect>()->Screen();
  layout.PointerDown({next.min.x + 10.0f, next.max.y - 10.0f});  // clear of Restart above it
  renderer.Build(scene_, batch_);
  const float held = Quads(UiShape::RoundedRect)[3].color.r;
  EXPECT_LT(held, face);
  // Released before it is disabled, so the last colour comes from the disabled state and not from
  // a press still held.
  layout.PointerUp({next.min.x + 10.0f, next.max.y - 10.0f});
  scene_.Find("LayoutTestScreen/Next")->GetComponent<Button>()->interactable = false;
  renderer.Build(scene_, batch_);
  EXPECT_LT(Quads(UiShape::RoundedRect)[3].color.r, held);
}

}  // namespace
}  // namespace hs::render
