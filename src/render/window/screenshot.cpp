/*
 * Copies one rectangle of the framebuffer into memory, turns it upside down without its alpha and
 * hands it to stb_image_write, logging the outcome.
 */
#include "render/window/screenshot.h"

#include <cstdint>
#include <vector>

#include <stb_image_write.h>

#include "platform/core/log.h"
#include "render/drawing/gl.h"

namespace hs::render {

bool WriteScreenshot(const std::string& path, const Viewport& picture) {
  const auto w = static_cast<size_t>(picture.width);
  const auto h = static_cast<size_t>(picture.height);
  std::vector<uint8_t> rgba(w * h * 4);
  // Rows arrive without padding, as the index arithmetic below expects. The setting stays in the
  // GL context afterwards.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(picture.x, picture.y, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE,
               rgba.data());
  // GL's rows run bottom to top; a PNG's top to bottom. Alpha is dropped.
  std::vector<uint8_t> rgb(w * h * 3);
  for (size_t y = 0; y < h; ++y) {
    // With h = 4, output row 0 reads GL row 3 and output row 3 reads GL row 0.
    const uint8_t* src = &rgba[(h - 1 - y) * w * 4];
    uint8_t* dst = &rgb[y * w * 3];
    for (size_t x = 0; x < w; ++x) {
      dst[3 * x] = src[4 * x];
      dst[3 * x + 1] = src[4 * x + 1];
      dst[3 * x + 2] = src[4 * x + 2];
    }
  }
  // The last argument is the stride in bytes: 3 per pixel, no gap between rows.
  if (!stbi_write_png(path.c_str(), picture.width, picture.height, 3, rgb.data(),
                      picture.width * 3)) {
    log::Warn("[render] cannot write the screenshot {}", path);
    return false;
  }
  log::Info("[render] screenshot {} ({} x {})", path, picture.width, picture.height);
  return true;
}

}  // namespace hs::render
