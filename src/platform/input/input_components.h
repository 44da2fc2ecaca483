// The input components that content may name: Joystick.
#pragma once

namespace hs {

// Adds them to the global component registry (once; later calls do nothing).
void RegisterInputComponents();

}  // namespace hs
