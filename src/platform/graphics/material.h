// Material: how a surface is coloured and in which order it is drawn.
//
// The game's look is flat colour under one sun, so a material is data, not a shader: a colour,
// a render queue and whether it blends. Tweens fade a material by writing its colour's alpha.
#pragma once

#include "platform/content/fields.h"
#include "platform/core/math.h"

namespace hs {

struct Material {
  static constexpr int kOpaqueQueue = 2000;       // the default queue of solid surfaces
  static constexpr int kTransparentQueue = 3000;  // the usual queue of blended ones

  Color color{1.0f, 1.0f, 1.0f, 1.0f};  // = white; alpha matters only when transparent
  int renderQueue = kOpaqueQueue;       // lower queues draw first
  bool transparent = false;             // = opaque; blended and sorted far to near when true

  // In content: {"color": [r, g, b, a], "renderQueue": 2000, "transparent": false}.
  static void Describe(Fields<Material>& f) {
    f.Add("color", &Material::color)
        .Add("renderQueue", &Material::renderQueue)
        .Add("transparent", &Material::transparent);
  }
};

}  // namespace hs
