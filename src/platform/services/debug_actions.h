// DebugActions: named actions a developer can trigger while the game runs.
//
// The game adds its actions ("NextLevel", "PreviousLevel", "ToggleUI"); the debug console
// lists them as buttons, and a scripted input line {"t":2.0,"action":"NextLevel"} triggers
// one by name. Adding a name that exists replaces its action.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

class DebugActions {
 public:
  void Add(std::string name, std::function<void()> action);
  void Remove(std::string_view name);
  // Runs the action named `name`; false (and nothing happens) when there is none.
  bool Trigger(std::string_view name) const;
  // The names, in the order they were added.
  [[nodiscard]] std::vector<std::string> Names() const;

 private:
  struct Entry {
    std::string name;
    std::function<void()> action;
  };
  std::vector<Entry> entries_;
};

}  // namespace hs
