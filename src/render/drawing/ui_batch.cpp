/*
 * Appends six vertices for each quad in the order of the calls, so a later shape lies over an
 * earlier one in the single draw. The Add methods work out a pixel box, a uv range and four shape
 * numbers, then pass them to AddQuad. Mirroring swaps the uv ends and leaves the positions alone.
 * The list keeps growing until Clear.
 */
#include "render/drawing/ui_batch.h"

#include <algorithm>

#include "render/text/glyph_atlas.h"
#include "render/text/utf8.h"

namespace hs::render {

void UiBatch::AddQuad(const ScreenRect& r, Vec2 uvMin, Vec2 uvMax, Color color, Vec4 shape,
                      UiShape mode) {
  const float m = static_cast<float>(mode);
  const UiVertex tl{r.min, uvMin, color, shape, m};
  const UiVertex tr{{r.max.x, r.min.y}, {uvMax.x, uvMin.y}, color, shape, m};
  const UiVertex bl{{r.min.x, r.max.y}, {uvMin.x, uvMax.y}, color, shape, m};
  const UiVertex br{r.max, uvMax, color, shape, m};
  // Both triangles share the tl-br diagonal and wind the same way. Only position and uv differ
  // between the corners, so interpolation leaves the other values constant.
  vertices_.insert(vertices_.end(), {tl, bl, br, tl, br, tr});
}

void UiBatch::AddShape(UiShape shape, const ScreenRect& rect, Color color, float cornerRadius,
                       float fill) {
  const Vec2 half = 0.5f * (rect.max - rect.min);
  // An empty rectangle must leave here, since the clamp below needs an upper bound of at least 0.
  // A 200 by 40 px panel asking for radius 30 gets 20.
  if (half.x <= 0.0f || half.y <= 0.0f || color.a <= 0.0f || fill <= 0.0f) return;
  const float radius = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));  // or thickness
  AddQuad(rect, Vec2(-1.0f), Vec2(1.0f), color, {half.x, half.y, radius, fill}, shape);
}

void UiBatch::AddStroke(Vec2 from, Vec2 to, float halfWidth, Color color) {
  if (halfWidth <= 0.0f || color.a <= 0.0f) return;
  const ScreenRect box{glm::min(from, to) - halfWidth, glm::max(from, to) + halfWidth};
  const Vec2 half = 0.5f * box.Size();
  // The shader runs the stroke from the quad's -1,-1 corner to its 1,1 corner; a stroke that
  // climbs to the right runs between the other two corners, so its x coordinates are mirrored.
  const bool mirrored = (to.x - from.x) * (to.y - from.y) < 0.0f;
  // From (10, 50) to (40, 20) the product is 30 * -30, so the top right corner gets uv -1,-1.
  // Level and upright strokes give 0 and stay unmirrored.
  const Vec2 uvMin(mirrored ? 1.0f : -1.0f, -1.0f);
  const Vec2 uvMax(mirrored ? -1.0f : 1.0f, 1.0f);
  AddQuad(box, uvMin, uvMax, color, {half.x, half.y, halfWidth, 1.0f}, UiShape::Stroke);
}

void UiBatch::AddTriangle(const ScreenRect& rect, Pointing pointing, Color color, float grow) {
  const Vec2 half = 0.5f * rect.Size();
  if (half.x <= 0.0f || half.y <= 0.0f || color.a <= 0.0f) return;
  grow = std::max(grow, 0.0f);
  AddQuad({rect.min - grow, rect.max + grow}, Vec2(-1.0f), Vec2(1.0f), color,
          {half.x + grow, half.y + grow, static_cast<float>(pointing), grow}, UiShape::Triangle);
}

void UiBatch::AddCornerTriangle(const ScreenRect& rect, Corner corner, Color color) {
  const Vec2 half = 0.5f * rect.Size();
  if (half.x <= 0.0f || half.y <= 0.0f || color.a <= 0.0f) return;
  // The shader's corner triangle has its right angle at the bottom left; mirror it there.
  const bool right = corner == Corner::TopRight || corner == Corner::BottomRight;
  const bool top = corner == Corner::TopLeft || corner == Corner::TopRight;
  // Whichever corner is asked for ends up with uv (-1, 1). For TopRight, uvMin is (1, 1) and
  // AddQuad gives that corner (uvMax.x, uvMin.y).
  const Vec2 uvMin(right ? 1.0f : -1.0f, top ? 1.0f : -1.0f);
  AddQuad(rect, uvMin, -uvMin, color, {half.x, half.y, 4.0f, 0.0f}, UiShape::Triangle);
}

void UiBatch::AddArc(Vec2 centre, float radius, float thickness, float halfAngle, bool facingLeft, Color color) {
  if (radius <= 0.0f || thickness <= 0.0f || color.a <= 0.0f) return;
  const ScreenRect box{centre - radius, centre + radius};
  const Vec2 uvMin(facingLeft ? 1.0f : -1.0f, -1.0f);
  const Vec2 uvMax(facingLeft ? -1.0f : 1.0f, 1.0f);
  // A thickness above the radius is cut to it, which closes the hole. 140 degrees is passed as
  // 0.78.
  AddQuad(box, uvMin, uvMax, color, {radius, radius, std::min(thickness, radius), halfAngle / 180.0f},
          UiShape::Arc);
}

void UiBatch::AddText(const GlyphAtlas& atlas, std::string_view text, Vec2 baseline, float height,
                      Color color, TextAlign align, float outline) {
  if (atlas.PixelHeight() <= 0.0f || color.a <= 0.0f) return;
  const float scale = height / atlas.PixelHeight();
  float x = baseline.x;
  if (align != TextAlign::Left) {
    const float width = atlas.MeasureWidth(text, height);
    x -= align == TextAlign::Center ? 0.5f * width : width;
  }
  ForEachCodepoint(text, [&](char32_t cp) {
    const Glyph* g = atlas.Find(cp);
    // This leaves only the lambda: the next codepoint is drawn at the same x.
    if (!g) return;
    if (g->size.x > 0.0f) {
      const Vec2 topLeft = Vec2(x, baseline.y) + g->offset * scale;
      AddQuad({topLeft, topLeft + g->size * scale}, g->uvMin, g->uvMax, color,
              {outline, scale, 0.0f, 0.0f}, UiShape::Text);
    }
    x += g->advance * scale;
  });
}

}  // namespace hs::render
