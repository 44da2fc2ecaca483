/*
 * Rebuilds the interface's quads from the scene: Build walks the layout's items and hands the
 * image and text of each visible one to the helpers, which turn them into shapes and glyphs in the
 * batch. Quads are appended in item order, with an item's image before its text so that a label
 * lies over its own background.
 */
#include "render/ui_renderer.h"

#include <algorithm>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"
#include "render/glyph_atlas.h"

namespace hs::render {
namespace {

// Fading touches only the alpha and Shaded only the colour, so the two can be combined in either
// order.
Color Faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
Color Shaded(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

// Picks the shapes by sprite name; a name not listed here gives a plain rounded rectangle. Sizes
// are shares of the shorter side, so the look holds at any resolution.
void AddImage(const Image& image, const hs::UiRect& rect, float alpha, float shade, UiBatch& batch) {
  const ScreenRect& s = rect.Screen();
  // The amount counts only for a filled image. At 0 the batch drops the shape altogether.
  const float fill = image.filled ? std::clamp(image.fillAmount, 0.0f, 1.0f) : 1.0f;
  const float shortSide = std::min(s.Size().x, s.Size().y);
  const Color color = Shaded(Faded(image.color, alpha), shade);
  const std::string& sprite = image.sprite;
  if (sprite == "button") {
    // A lip below the face makes it read as a button you can press.
    const float lip = 0.08f * shortSide;
    // With a shorter side of 100 px the lip is 8 px and the radius 30 px, and the shine runs from
    // 4.8 to 11.2 px below the top, inset 18 px on both sides.
    const float radius = 0.3f * shortSide;
    // The darker base goes first at full height; the face drawn over it stops short of the bottom
    // and leaves the lip showing.
    batch.AddShape(UiShape::RoundedRect, s, Shaded(color, 0.7f), radius, fill);
    const ScreenRect face{s.min, {s.max.x, s.max.y - lip}};
    batch.AddShape(UiShape::RoundedRect, face, color, radius, fill);
    const ScreenRect shine{{s.min.x + radius * 0.6f, s.min.y + lip * 0.6f},
                       {s.max.x - radius * 0.6f, s.min.y + lip * 1.4f}};
    batch.AddShape(UiShape::RoundedRect, shine, Color(1, 1, 1, 0.28f * color.a), lip, fill);
  } else if (sprite == "circle") {
    batch.AddShape(UiShape::Ellipse, s, color, 0.0f, fill);
  } else if (sprite == "knob") {
    batch.AddShape(UiShape::Ellipse, s, Shaded(color, 0.78f), 0.0f, fill);
    const float rim = 0.1f * shortSide;
    batch.AddShape(UiShape::Ellipse, {s.min + rim, s.max - rim}, color, 0.0f, fill);
  } else if (sprite == "ring") {
    batch.AddShape(UiShape::Ring, s, color, 0.12f * shortSide, fill);
  } else if (sprite == "gear") {
    batch.AddShape(UiShape::Gear, s, color, 0.0f, fill);
  } else {
    batch.AddShape(UiShape::RoundedRect, s, color, 0.25f * shortSide, fill);
  }
}

void AddText(const GlyphAtlas& atlas, const Text& text, const hs::UiRect& rect, float alpha,
             UiBatch& batch) {
  const ScreenRect& s = rect.Screen();
  const float height = text.fontSize * rect.PixelsPerUnit().y;
  if (height <= 0.0f || text.text.empty()) return;
  // The line is pixelHeight tall at the bake, its baseline `ascent` below its top.
  const float top = s.Center().y - 0.5f * height;
  // For a centre at y = 100 and a height of 48 px the top is 76; an ascent of 38 px in a 48 px
  // bake puts the baseline at 114.
  const float baseline = top + atlas.Ascent() * height / atlas.PixelHeight();
  float x = s.Center().x;
  TextAlign align = TextAlign::Center;
  if (text.alignment == TextAlignment::Left) {
    x = s.min.x;
    align = TextAlign::Left;
  } else if (text.alignment == TextAlignment::Right) {
    x = s.max.x;
    align = TextAlign::Right;
  }
  batch.AddText(atlas, text.text, {x, baseline}, height, Faded(text.color, alpha), align,
                text.outline ? 0.6f : 0.0f);
}

}  // namespace

void UiRenderer::Build(Scene& scene, UiBatch& batch) {
  batch.Clear();
  UiLayout& layout = scene.Module<UiLayout>();
  // Refreshed before the pressed target and the items are read, so both come from the same pass.
  layout.Refresh();
  const PointerTarget* held = layout.PressedTarget();
  for (const UiItem& item : layout.Items()) {
    if (!item.rect || item.alpha <= 0.0f) continue;
    const SceneObject& object = item.rect->Object();
    if (const auto* image = object.GetComponent<Image>(); image && image->IsActiveInScene()) {
      // A button held down is a little darker; one that cannot be pressed, greyed.
      const auto* button = object.GetComponent<Button>();
      // Being unpressable wins over being held. The null check on `held` keeps items without a
      // target from matching when nothing is pressed.
      const float shade = button && !button->interactable ? 0.6f
                          : held && item.target == held   ? 0.85f
                                                          : 1.0f;
      AddImage(*image, *item.rect, item.alpha, shade, batch);
    }
    // Without an atlas the texts are left out and the images still drawn.
    if (const auto* text = object.GetComponent<Text>(); text && text->IsActiveInScene() && atlas_) {
      AddText(*atlas_, *text, *item.rect, item.alpha, batch);
    }
  }
}

}  // namespace hs::render
