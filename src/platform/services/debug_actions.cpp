/*
 * Keeps named actions in a list searched from the front. Add keeps the names unique, so Trigger
 * can stop at the first match.
 */
#include "platform/services/debug_actions.h"

#include <algorithm>

namespace hs {

void DebugActions::Add(std::string name, std::function<void()> action) {
  for (Entry& e : entries_)
    if (e.name == name) {
      // Replaced in place, so the name keeps its position in Names.
      e.action = std::move(action);
      return;
    }
  entries_.push_back({std::move(name), std::move(action)});
}

void DebugActions::Remove(std::string_view name) {
  std::erase_if(entries_, [name](const Entry& e) { return e.name == name; });
}

bool DebugActions::Trigger(std::string_view name) const {
  for (const Entry& e : entries_)
    if (e.name == name) {
      // A copy: the action may add or remove actions while it runs.
      const std::function<void()> action = e.action;
      action();
      // The entry is not touched after the call, since an Add inside the action may have
      // reallocated the list.
      return true;
    }
  return false;
}

std::vector<std::string> DebugActions::Names() const {
  std::vector<std::string> names;
  for (const Entry& e : entries_) names.push_back(e.name);
  return names;
}

}  // namespace hs
