// MaskObject: moves chosen objects later in the drawing order. Before its first frame, the
// mesh renderer of each object in `ObjMasked` gets render queue 3002, so it is drawn after
// every material of a lower queue (each renderer has its own material, so nothing else
// changes). Objects without a mesh renderer are skipped.
#pragma once

#include <vector>

#include "platform/content/fields.h"

namespace hs::game {

class MaskObject : public Component {
 public:
  std::vector<ObjectRef> ObjMasked;  // the objects to draw late
  static constexpr int kMaskedQueue = 3002;

  static void Describe(Fields<MaskObject>& f) { f.Add("ObjMasked", &MaskObject::ObjMasked); }

  void OnFirstFrame() override;
};

}  // namespace hs::game
