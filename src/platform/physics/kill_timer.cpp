/*
 * Starts a routine on the first frame that waits, then kills the ragdoll if there is one.
 */
#include "platform/physics/kill_timer.h"

namespace hs {

void KillTimer::OnFirstFrame() {
  if (!ragdoll) ragdoll = GetComponent<Ragdoll>();
  StartRoutine(KillLater());
}

Routine KillTimer::KillLater() {
  co_await WaitSeconds{seconds};
  if (ragdoll) ragdoll->Kill();
}

}  // namespace hs
