// InsetCamera: a second, small view of the world, drawn over the shown one inside a rectangle of
// the interface: a picture in the picture (the far end of the battlefield seen while the player
// aims from beside their own tower).
//
// It sits on the interface object whose UiRect the view fills. The view looks from `position`
// along `rotation` (world units, Euler degrees as everywhere) with a vertical `fieldOfView`, and
// is drawn while this component is active and enabled and its rectangle was placed by the last
// interface layout (its canvas shown, the object active), with the rectangle's own aspect. The
// interface is drawn over it, so a border around the rectangle or a label on it lies on top.
// A game component may move the view (`position`, `rotation`) every frame.
#pragma once

#include "platform/content/fields.h"
#include "platform/core/component.h"

namespace hs {

class InsetCamera : public Component {
 public:
  Vec3 position{0.0f};    // world units, where the view is taken from
  Vec3 rotation{0.0f};    // Euler degrees; the view looks along rotation * (0, 0, 1)
  float fieldOfView = 30.0f;  // degrees, vertical, whatever the rectangle's shape
  float nearPlane = 0.3f;     // world units; nearer things are not drawn (scenery in the way)

  static void Describe(Fields<InsetCamera>& f) {
    f.Add("position", &InsetCamera::position)
        .Add("rotation", &InsetCamera::rotation)
        .Add("fieldOfView", &InsetCamera::fieldOfView)
        .Add("nearPlane", &InsetCamera::nearPlane);
  }
};

}  // namespace hs
