// CanvasGroup: fades a part of the interface as a whole. The alphas of the groups on an
// element and its ancestors multiply; the renderer multiplies each element's colour by the
// result. A faded-out element can still be pressed (hide it by disabling its canvas).
#pragma once

#include "platform/content/fields.h"
#include "platform/core/component.h"

namespace hs {

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;  // 0 (invisible) .. 1

  static void Describe(Fields<CanvasGroup>& f) { f.Add("alpha", &CanvasGroup::alpha); }
};

}  // namespace hs
