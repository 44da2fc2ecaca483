// Registers the graphics components with the content registry, so templates can carry them:
//   "MeshRenderer", "TrailRenderer", "ParticleSystem", "RigSkin".
// Called once at start by the programs and tests that load content; calling again is harmless.
#pragma once

namespace hs {

void RegisterGraphicsComponents();

}  // namespace hs
