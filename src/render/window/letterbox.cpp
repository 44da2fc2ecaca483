/*
 * Trims a framebuffer's width or height, never both, until its aspect is within the limits, and
 * centres what is left.
 */
#include "render/window/letterbox.h"

#include <algorithm>
#include <cmath>

namespace hs::render {

Viewport Letterbox(int width, int height) {
  // Guards the division below; the result is an empty viewport.
  if (width <= 0 || height <= 0) return {};
  const float aspect = static_cast<float>(height) / static_cast<float>(width);
  const float clamped = std::clamp(aspect, kMinAspect, kMaxAspect);
  Viewport v{0, 0, width, height};
  if (aspect < clamped) {  // too wide: bars left and right
    // 1600 x 1600 has aspect 1, so the width becomes 900 and x 350.
    v.width = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) / clamped)));
    v.x = (width - v.width) / 2;
  } else if (aspect > clamped) {  // too tall: bars above and below
    v.height = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * clamped)));
    v.y = (height - v.height) / 2;
  }
  return v;
}

}  // namespace hs::render
