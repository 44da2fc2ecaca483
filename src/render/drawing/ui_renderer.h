// UiRenderer: turns the scene's interface tree into the frame's UiBatch.
//
// It refreshes the interface layout for the picture and walks its items in draw order: an
// Image fills its rectangle with its sprite, tinted by its colour and, when filled, only the
// radial share `fillAmount` of it; a Text draws its line, vertically centred, aligned in the
// rectangle, white-filled and outlined. Every colour's alpha is multiplied by the item's
// canvas-group alpha. A button being held is drawn a little darker.
//
// Sprites are drawn from shapes, not pictures (the page ships no images); the names and what
// they draw are listed in ui_sprites.h.
#pragma once

#include "render/drawing/ui_batch.h"

namespace hs {
class Scene;
}

namespace hs::render {

class GlyphAtlas;

class UiRenderer {
 public:
  // `atlas` may be null (no font): text is then left out.
  explicit UiRenderer(const GlyphAtlas* atlas) : atlas_(atlas) {}

  // Clears `batch` and adds the interface of `scene` (screen size: the camera brain's).
  void Build(Scene& scene, UiBatch& batch);

 private:
  const GlyphAtlas* atlas_;
};

}  // namespace hs::render
