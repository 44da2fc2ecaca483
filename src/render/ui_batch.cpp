/*
 * Collects the interface as plain triangles, six vertices per quad, in the order the calls are
 * made. AddShape and AddText both end in AddQuad and pack what the shader needs into the `shape`
 * and `mode` of the vertices.
 */
#include "render/ui_batch.h"

#include <algorithm>

#include "render/glyph_atlas.h"
#include "render/utf8.h"

namespace hs::render {

void UiBatch::AddQuad(const ScreenRect& r, Vec2 uvMin, Vec2 uvMax, Color color, Vec4 shape,
                      UiShape mode) {
  // Shape and mode are the same at all corners, so they stay constant across the quad when
  // interpolated.
  const float m = static_cast<float>(mode);
  const UiVertex tl{r.min, uvMin, color, shape, m};
  const UiVertex tr{{r.max.x, r.min.y}, {uvMax.x, uvMin.y}, color, shape, m};
  const UiVertex bl{{r.min.x, r.max.y}, {uvMin.x, uvMax.y}, color, shape, m};
  const UiVertex br{r.max, uvMax, color, shape, m};
  vertices_.insert(vertices_.end(), {tl, bl, br, tl, br, tr});
}

void UiBatch::AddShape(UiShape shape, const ScreenRect& rect, Color color, float cornerRadius,
                       float fill) {
  const Vec2 half = 0.5f * (rect.max - rect.min);
  if (half.x <= 0.0f || half.y <= 0.0f || color.a <= 0.0f || fill <= 0.0f) return;
  // Half the shorter side is the limit: on a 200 by 60 px rectangle a radius of 40 becomes 30.
  const float radius = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));  // or thickness
  AddQuad(rect, Vec2(-1.0f), Vec2(1.0f), color, {half.x, half.y, radius, fill}, shape);
}

void UiBatch::AddText(const GlyphAtlas& atlas, std::string_view text, Vec2 baseline, float height,
                      Color color, TextAlign align, float outline) {
  if (atlas.PixelHeight() <= 0.0f || color.a <= 0.0f) return;
  const float scale = height / atlas.PixelHeight();
  float x = baseline.x;
  if (align != TextAlign::Left) {
    // Measured with the same advances the loop below steps by, so centred and right-aligned lines
    // end where expected.
    const float width = atlas.MeasureWidth(text, height);
    x -= align == TextAlign::Center ? 0.5f * width : width;
  }
  ForEachCodepoint(text, [&](char32_t cp) {
    const Glyph* g = atlas.Find(cp);
    if (!g) return;
    // A blank glyph such as the space adds no quad but still moves the pen.
    if (g->size.x > 0.0f) {
      const Vec2 topLeft = Vec2(x, baseline.y) + g->offset * scale;
      AddQuad({topLeft, topLeft + g->size * scale}, g->uvMin, g->uvMax, color,
              {outline, scale, 0.0f, 0.0f}, UiShape::Text);
    }
    x += g->advance * scale;
  });
}

}  // namespace hs::render
