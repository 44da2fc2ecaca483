/*
 * Ties the recorders to the scene's simulated clock, held by reference, and moves storage into a
 * folder on request.
 */
#include "platform/services/services.h"

namespace hs {

Services::Services(Scene& scene)
    : analytics_([&scene] { return scene.GetClock().Time(); }),
      haptics_([&scene] { return scene.GetClock().Time(); }),
      recording_([&scene] { return scene.GetClock().Time(); }) {}

void Services::UseDataDir(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  // Values set in the earlier store are dropped, not carried over.
  store_ = KeyValueStore(dir / "store.json");
  analytics_.SetFile(dir / "analytics.ndjson");
}

}  // namespace hs
