/*
 * Enters Animator in the global component registry under the name "Animator".
 */
#include "platform/motion/motion_components.h"

#include "platform/content/component_registry.h"
#include "platform/motion/animator.h"

namespace hs {

void RegisterMotionComponents() { ComponentRegistry::Global().Add<Animator>("Animator"); }

}  // namespace hs
