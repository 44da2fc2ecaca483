// The light of the game's world: one sun, a sky-and-ground ambient, fog towards the horizon.
// Defaults give the bright afternoon look of the game; content/render.json may override them
// (front_end_settings.h).
#pragma once

#include "platform/core/math.h"

namespace hs::render {

struct Lighting {
  Vec3 sunDirection = glm::normalize(Vec3(-0.45f, 1.0f, -0.35f));  // towards the sun
  Vec3 sunColor{0.62f, 0.58f, 0.50f};      // added at full facing
  Vec3 skyAmbient{0.62f, 0.66f, 0.74f};    // on faces turned up
  Vec3 groundAmbient{0.46f, 0.44f, 0.42f}; // on faces turned down
  Color skyTop{0.38f, 0.70f, 0.98f, 1.0f}; // sky gradient, top of the picture
  Color horizon{0.80f, 0.92f, 1.00f, 1.0f};// sky gradient bottom and fog colour
  float fogStart = 45.0f;                  // world units from the camera
  float fogEnd = 140.0f;                   // fully fogged
  Vec3 shadowColor{0.10f, 0.22f, 0.12f};   // what a blob shadow mixes towards
};

}  // namespace hs::render
