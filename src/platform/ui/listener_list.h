// ListenerList: the callbacks a button runs on a tap and a joystick on a press, kept under ids
// so the component that added one can take it out again.
//
//   const int id = listeners.Add([this] { NextLevel(); });   // when activated
//   listeners.Remove(id);                                     // when deactivated
//   listeners.Run();                                          // in the order they were added
//
// A listener may add or remove listeners while they run; that takes effect from the next Run.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace hs {

class ListenerList {
 public:
  // Adds a listener; returns its id for Remove (ids start at 1 and are never reused).
  int Add(std::function<void()> listener);
  // Removes the listener of that id (an unknown id does nothing).
  void Remove(int id);
  // Runs every listener present when the run began.
  void Run() const;
  [[nodiscard]] int Count() const { return static_cast<int>(listeners_.size()); }

 private:
  std::vector<std::pair<int, std::function<void()>>> listeners_;
  int nextId_ = 1;
};

}  // namespace hs
