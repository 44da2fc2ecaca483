/*
 * Keeps trigger entries and exits in memory in the order they arrive, and turns them into text
 * only when asked. Lines formats the whole log, while a pause prints what has been added since the
 * previous one.
 */
#include "platform/physics/trigger_log.h"

#include <cstdio>

#include <spdlog/fmt/fmt.h>

#include "platform/core/scene.h"
#include "platform/physics/collider.h"

namespace hs {

namespace {
// Walks up to the root, putting each ancestor in front, as in "Level/Door/Handle".
std::string PathOf(const SceneObject& o) {
  std::string path = o.Name();
  for (const SceneObject* p = o.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}
}  // namespace

void TriggerLog::Record(Collider& other, bool entered) {
  // The path is stored as text, so the entry stays readable even if the other object is later
  // renamed or destroyed.
  events_.push_back({GetScene().GetClock().Time(), entered, PathOf(other.Object())});
}

void TriggerLog::OnTriggerEntered(Collider& other) { Record(other, true); }
void TriggerLog::OnTriggerLeft(Collider& other) { Record(other, false); }

std::string TriggerLog::LineOf(const Event& e) const {
  return fmt::format("trigger: {:.3f} s \"{}\" {} by \"{}\"", e.time, Object().Name(),
                     e.entered ? "entered" : "left", e.other);
}

std::vector<std::string> TriggerLog::Lines() const {
  std::vector<std::string> lines;
  for (const Event& e : events_) lines.push_back(LineOf(e));
  return lines;
}

void TriggerLog::OnApplicationPaused(bool paused) {
  if (!paused) return;
  // Only the events since the last pause are formatted, not the whole log again.
  for (; printed_ < events_.size(); ++printed_) std::printf("%s\n", LineOf(events_[printed_]).c_str());
  // Standard output may be buffered; flushing makes the lines appear while the application is
  // paused.
  std::fflush(stdout);
}

}  // namespace hs
