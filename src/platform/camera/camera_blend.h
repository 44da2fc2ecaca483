// CameraBlend: how the shown view travels to a camera that has just become the live one. A
// config asset, named by a virtual camera's `blendIn` field:
//   {"duration": 1.2, "ease": "inOutQuad"}
// The ease is any of the tweens' eases (ease.h). A camera without one is cut to at once.
#pragma once

#include "platform/content/fields.h"
#include "platform/motion/ease.h"

namespace hs {

struct CameraBlend {
  float duration = 2.0f;         // s; 0 cuts
  Ease ease = Ease::InOutQuad;

  static void Describe(Fields<CameraBlend>& f) {
    f.Add("duration", &CameraBlend::duration).Add("ease", &CameraBlend::ease);
  }
  static void Validate(const CameraBlend& b, const ParseContext& ctx) {
    if (!(b.duration >= 0.0f)) ctx.At("duration").Fail("a blend lasts 0 s or more");
  }
};

}  // namespace hs
