// The interface layer's quads for one frame, in picture pixels (origin top-left, y down).
//
// Every shape is one quad whose fragment shader cuts its outline: rounded rectangles and
// ellipses (panels, buttons, images), both with an optional radial fill that sweeps
// clockwise from twelve o'clock, rings, arcs, cogs, strokes, triangles and stars (the pieces
// the sprites are drawn from, ui_sprites.h), and text drawn from the glyph atlas's distance
// field with a white fill and a dark outline. The whole layer is one draw call.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/ui_rect.h"

namespace hs::render {

class GlyphAtlas;

// The GL vertex layout of interface quads.
struct UiVertex {
  Vec2 position{0.0f};  // px
  Vec2 uv{0.0f};        // atlas coordinates for text; -1..1 across the shape otherwise
  Color color{1.0f};
  Vec4 shape{0.0f};     // shapes: half width px, half height px, corner radius px, fill 0..1
                        // text: outline width as a share of the distance field, px per texel
                        // stroke: z its half thickness
                        // triangle: z where it points (Pointing, 4 a corner), w px grown
                        // arc: z its thickness, w its half angle in half turns
  float mode = 0.0f;    // UiShape
};

enum class UiShape {
  RoundedRect = 0, Text = 1, Ellipse = 2, Ring = 3, Gear = 4, Stroke = 5, Triangle = 6, Arc = 7, Star = 8
};
enum class TextAlign { Left, Center, Right };
// Where a triangle's point is.
enum class Pointing { Up = 0, Down = 1, Left = 2, Right = 3 };
// Which corner of its rectangle a right-angled triangle has its right angle in.
enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };

class UiBatch {
 public:
  void Clear() { vertices_.clear(); }
  // A rounded rectangle (`cornerRadius` px), an ellipse, a ring (`cornerRadius` is its
  // thickness in px) or a cog in the rectangle; fill < 1 shows only that share of the sweep,
  // clockwise from the top.
  void AddShape(UiShape shape, const ScreenRect& rect, Color color, float cornerRadius = 0.0f,
                float fill = 1.0f);
  // A straight stroke from `from` to `to` (px), `halfWidth` px either side, with round ends.
  void AddStroke(Vec2 from, Vec2 to, float halfWidth, Color color);
  // A triangle filling `rect`, its point in the middle of the side it points to; `grow` px
  // more all round (its outline, drawn first).
  void AddTriangle(const ScreenRect& rect, Pointing pointing, Color color, float grow = 0.0f);
  // The half of `rect` on the side of `corner`, cut along the diagonal that misses it.
  void AddCornerTriangle(const ScreenRect& rect, Corner corner, Color color);
  // A piece of a ring round `centre`: `radius` px to its outside, `thickness` px thick, within
  // `halfAngle` degrees either side of the direction right (or left, `facingLeft`).
  void AddArc(Vec2 centre, float radius, float thickness, float halfAngle, bool facingLeft, Color color);
  // `text` (UTF-8) `height` px tall with its baseline at `baseline`; `align` says where `x`
  // lies on the line. Glyphs missing from the atlas are skipped.
  void AddText(const GlyphAtlas& atlas, std::string_view text, Vec2 baseline, float height,
               Color color, TextAlign align = TextAlign::Left, float outline = 0.6f);

  [[nodiscard]] std::span<const UiVertex> Vertices() const { return vertices_; }
  [[nodiscard]] bool Empty() const { return vertices_.empty(); }

 private:
  void AddQuad(const ScreenRect& rect, Vec2 uvMin, Vec2 uvMax, Color color, Vec4 shape, UiShape mode);
  std::vector<UiVertex> vertices_;
};

}  // namespace hs::render
