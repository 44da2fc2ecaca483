// The camera components that content may name: VirtualCamera, CameraBodyFollow, CameraNoise.
#pragma once

namespace hs {

// Adds them to the global component registry (once; later calls do nothing).
void RegisterCameraComponents();

}  // namespace hs
