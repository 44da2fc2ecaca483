// Where the game's picture goes in a window of any shape: portrait between 9:16 and 9:19.5
// (height over width), centred, the rest black bars.
#pragma once

namespace hs::render {

inline constexpr float kMinAspect = 16.0f / 9.0f;   // height / width, widest picture
inline constexpr float kMaxAspect = 19.5f / 9.0f;   // tallest picture

struct Viewport {
  int x = 0;       // px from the framebuffer's left
  int y = 0;       // px from the framebuffer's bottom (GL convention)
  int width = 0;   // px
  int height = 0;  // px
};

// The picture inside a framebuffer of `width` x `height` px.
[[nodiscard]] Viewport Letterbox(int width, int height);

}  // namespace hs::render
