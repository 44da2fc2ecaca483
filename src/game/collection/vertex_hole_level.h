// VertexHoleLevel: on a level template's root (or on an object above its LevelManager): this
// level is played with the vertex-bending hole. A tag; HoleSelector reads it when the level
// becomes active and has the whole story.
#pragma once

#include "platform/content/fields.h"

namespace hs::game {

class VertexHoleLevel : public Component {};

}  // namespace hs::game
