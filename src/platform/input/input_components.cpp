/*
 * Makes Joystick available to content by adding it to the global component registry.
 */
#include "platform/input/input_components.h"

#include "platform/content/component_registry.h"
#include "platform/input/joystick.h"

namespace hs {

void RegisterInputComponents() { ComponentRegistry::Global().Add<Joystick>("Joystick"); }

}  // namespace hs
