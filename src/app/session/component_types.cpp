/*
 * Gathers the registrations of the engine modules and the game behind one call, which GameSession
 * makes before it asks for the scene's template, so that the types are known when content names
 * them.
 */
#include "app/session/component_types.h"

#include "game/game_components.h"
#include "platform/camera/camera_components.h"
#include "platform/graphics/graphics_components.h"
#include "platform/input/input_components.h"
#include "platform/motion/motion_components.h"
#include "platform/physics/physics_components.h"
#include "platform/ui/ui_components.h"

namespace hs::app {

void RegisterAllComponents() {
  RegisterPhysicsComponents();
  RegisterMotionComponents();
  RegisterCameraComponents();
  RegisterGraphicsComponents();
  RegisterUiComponents();
  RegisterInputComponents();
  game::RegisterGameComponents();
}

}  // namespace hs::app
