// The interface layer's quads for one frame, in picture pixels (origin top-left, y down).
//
// Every shape is one quad whose fragment shader cuts its outline: rounded rectangles and
// ellipses (panels, buttons, images), both with an optional radial fill that sweeps
// clockwise from twelve o'clock, and text drawn from the glyph atlas's distance field with a
// white fill and a dark outline. The whole layer is one draw call.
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
  float mode = 0.0f;    // UiShape
};

enum class UiShape { RoundedRect = 0, Text = 1, Ellipse = 2, Ring = 3, Gear = 4 };
enum class TextAlign { Left, Center, Right };

class UiBatch {
 public:
  void Clear() { vertices_.clear(); }
  // A rounded rectangle (`cornerRadius` px), an ellipse, a ring (`cornerRadius` is its
  // thickness in px) or a cog in the rectangle; fill < 1 shows only that share of the sweep,
  // clockwise from the top.
  void AddShape(UiShape shape, const ScreenRect& rect, Color color, float cornerRadius = 0.0f,
                float fill = 1.0f);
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
