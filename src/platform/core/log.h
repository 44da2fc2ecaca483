// Log: the runtime's log, written to standard error through spdlog, with a switch.
//
// The game manager switches it off unless its `enableDebugs` setting is on. Messages are
// tagged with their module ("[physics] ...") by the caller.
//
// The switch holds from the start of a run: a program holds the log while it builds its scene
// (BeginHolding / EndHolding, or a Holding in a scope), so lines logged before the component
// that switches it off was created are dropped with the rest, and printed once the scene is
// built when the log stays on.
//
// Notices are the exception: what a player must learn even with the log off (their record
// or store could not be read and was kept aside) is printed at once as "notice: ...", neither
// held nor switched off. Nothing else is a notice.
#pragma once

#include <spdlog/spdlog.h>

#include <string>
#include <string_view>

namespace hs::log {

// Switches all log output on or off (on by default).
void SetEnabled(bool enabled);
[[nodiscard]] bool IsEnabled();
// The game's logger (standard error, message only).
[[nodiscard]] spdlog::logger& Logger();

// From BeginHolding to the matching EndHolding (they nest) lines are kept instead of printed;
// EndHolding prints them if the log is on by then and drops them otherwise.
void BeginHolding();
void EndHolding();

// Holds the log from its making to Release (or its end).
class Holding {
 public:
  Holding() { BeginHolding(); }
  ~Holding() { Release(); }
  Holding(const Holding&) = delete;
  Holding& operator=(const Holding&) = delete;
  void Release() {
    if (held_) EndHolding();
    held_ = false;
  }

 private:
  bool held_ = true;
};

template <class... Args>
void Info(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  Logger().info(fmt, std::forward<Args>(args)...);
}
template <class... Args>
void Warn(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  Logger().warn(fmt, std::forward<Args>(args)...);
}
template <class... Args>
void Error(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  Logger().error(fmt, std::forward<Args>(args)...);
}

// Prints "notice: " and the message on standard error at once, whatever the switch.
void PrintNotice(std::string_view message);
template <class... Args>
void Notice(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  PrintNotice(fmt::format(fmt, std::forward<Args>(args)...));
}

}  // namespace hs::log
