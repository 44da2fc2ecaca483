// Log: the runtime's log, written to standard error through spdlog, with a switch.
//
// The game manager switches it off unless its `enableDebugs` setting is on. Messages are
// tagged with their module ("[physics] ...") by the caller.
#pragma once

#include <spdlog/spdlog.h>

#include <string_view>

namespace hs::log {

// Switches all log output on or off (on by default).
void SetEnabled(bool enabled);
[[nodiscard]] bool IsEnabled();
// The game's logger (standard error, message only).
[[nodiscard]] spdlog::logger& Logger();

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

}  // namespace hs::log
