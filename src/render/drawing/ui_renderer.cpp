/*
 * Rebuilds the whole batch from the scene on each call: it clears the batch, refreshes the layout,
 * then adds every visible item in layout order. An item's image goes in before its text, so a
 * label lies over its own background. Images pass through AddSprite and text through
 * UiBatch::AddText, both with the item's alpha already multiplied into the colour.
 */
#include "render/drawing/ui_renderer.h"

#include <algorithm>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"
#include "render/text/glyph_atlas.h"
#include "render/drawing/ui_sprites.h"

namespace hs::render {
namespace {

Color Faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
Color Shaded(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

void AddImage(const Image& image, const hs::UiRect& rect, float alpha, float shade, UiBatch& batch) {
  const float fill = image.filled ? std::clamp(image.fillAmount, 0.0f, 1.0f) : 1.0f;
  AddSprite(image.sprite, rect.Screen(), Shaded(Faded(image.color, alpha), shade), fill, batch);
}

void AddText(const GlyphAtlas& atlas, const Text& text, const hs::UiRect& rect, float alpha,
             UiBatch& batch) {
  const ScreenRect& s = rect.Screen();
  const float height = text.fontSize * rect.PixelsPerUnit().y;
  if (height <= 0.0f || text.text.empty()) return;
  // The line is pixelHeight tall at the bake, its baseline `ascent` below its top.
  const float top = s.Center().y - 0.5f * height;
  // With an ascent of 36 in a pixel height of 48, a 24 px line starts 12 px above the centre and
  // has its baseline 6 px below it.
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
  // Refresh comes before Items is read, so the rectangles fit the picture being built.
  layout.Refresh();
  const PointerTarget* held = layout.PressedTarget();
  for (const UiItem& item : layout.Items()) {
    if (!item.rect || item.alpha <= 0.0f) continue;
    const SceneObject& object = item.rect->Object();
    if (const auto* image = object.GetComponent<Image>(); image && image->IsActiveInScene()) {
      // A button held down is a little darker; one that cannot be pressed, greyed.
      const auto* button = object.GetComponent<Button>();
      // Without the check on held, an item with a null target would match when nothing is pressed.
      // Being uninteractable wins over being held, and images sharing the held target darken
      // together.
      const float shade = button && !button->interactable ? 0.6f
                          : held && item.target == held   ? 0.85f
                                                          : 1.0f;
      AddImage(*image, *item.rect, item.alpha, shade, batch);
    }
    if (const auto* text = object.GetComponent<Text>(); text && text->IsActiveInScene() && atlas_) {
      AddText(*atlas_, *text, *item.rect, item.alpha, batch);
    }
  }
}

}  // namespace hs::render
