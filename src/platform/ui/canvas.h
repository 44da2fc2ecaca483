// Canvas: the root of a piece of the interface (a screen, a widget) that is shown as a whole.
//
// Everything below a canvas is drawn and can be pressed only while the canvas component is
// enabled (Component::SetEnabled) and its object is active; a screen is hidden by disabling
// its canvas, so its objects stay active and keep their registrations. Canvases are drawn in
// order of `sortOrder`, those of equal order in tree order; later ones lie on top. A canvas
// below another canvas is part of that one's drawing, in tree order.
#pragma once

#include "platform/content/fields.h"
#include "platform/core/component.h"

namespace hs {

class Canvas : public Component {
 public:
  int sortOrder = 0;                             // higher: drawn later, on top
  Vec2 referenceResolution{1080.0f, 1920.0f};    // reference units; the width always fits the screen

  static void Describe(Fields<Canvas>& f) {
    f.Add("sortOrder", &Canvas::sortOrder).Add("referenceResolution", &Canvas::referenceResolution);
  }

  // Joins the scene's interface layout...
  void OnActivated() override;
  // ...and leaves it.
  void OnDeactivated() override;
};

}  // namespace hs
