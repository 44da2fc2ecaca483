/*
 * Registers the graphics components first, then the game's own component types.
 */
#include "app/component_types.h"

#include "game/game_components.h"
#include "platform/graphics/graphics_components.h"

namespace hs::app {

void RegisterAllComponents() {
  RegisterGraphicsComponents();
  game::RegisterGameComponents();
}

}  // namespace hs::app
