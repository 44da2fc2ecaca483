// KillTimer: kills a ragdoll a set time after the scene starts (demo scenes use it to drop a
// character over the hole).
//
// Settings (content names in quotes):
//   "ragdoll"  Ref<Ragdoll> = none   none: the Ragdoll on this object
//   "seconds"  float = 0.5           delay from the component's first frame
#pragma once

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/physics/ragdoll.h"

namespace hs {

class KillTimer : public Component {
 public:
  Ref<Ragdoll> ragdoll;
  float seconds = 0.5f;

  void OnFirstFrame() override;

  static void Describe(Fields<KillTimer>& f) { f.Add("ragdoll", &KillTimer::ragdoll).Add("seconds", &KillTimer::seconds); }

 private:
  Routine KillLater();
};

}  // namespace hs
