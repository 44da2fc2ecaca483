// Reads the picture back from the framebuffer and writes it as a PNG.
#pragma once

#include <string>

#include "render/window/letterbox.h"

namespace hs::render {

// Writes the `picture` part of the current framebuffer (drawn but not yet swapped) to `path`
// as an RGB PNG, top row first; false (logged) when the file cannot be written.
bool WriteScreenshot(const std::string& path, const Viewport& picture);

}  // namespace hs::render
