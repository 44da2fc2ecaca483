/*
 * Puts the four drawable component types in the global registry, each under the string templates
 * name it by, so changing a string here breaks templates that use it.
 */
#include "platform/graphics/graphics_components.h"

#include "platform/content/component_registry.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/rig_skin.h"
#include "platform/graphics/trail_renderer.h"

namespace hs {

void RegisterGraphicsComponents() {
  ComponentRegistry& registry = ComponentRegistry::Global();
  registry.Add<MeshRenderer>("MeshRenderer");
  registry.Add<TrailRenderer>("TrailRenderer");
  registry.Add<ParticleSystem>("ParticleSystem");
  registry.Add<RigSkin>("RigSkin");
}

}  // namespace hs
