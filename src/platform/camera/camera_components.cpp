/*
 * Ties each camera component class to the string a content entry gives as "type"; changing a
 * string here breaks the content files that still use it.
 */
#include "platform/camera/camera_components.h"

#include "platform/camera/camera_body_follow.h"
#include "platform/camera/camera_noise.h"
#include "platform/camera/inset_camera.h"
#include "platform/camera/virtual_camera.h"
#include "platform/content/component_registry.h"

namespace hs {

void RegisterCameraComponents() {
  ComponentRegistry& r = ComponentRegistry::Global();
  r.Add<VirtualCamera>("VirtualCamera");
  r.Add<CameraBodyFollow>("CameraBodyFollow");
  r.Add<CameraNoise>("CameraNoise");
  r.Add<InsetCamera>("InsetCamera");
}

}  // namespace hs
