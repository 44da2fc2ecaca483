#include "platform/core/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>

namespace hs::log {

namespace {
struct State {
  State() {
    auto logger = spdlog::stderr_color_st("holesiege");
    logger->set_pattern("%v");
    spdlog::set_default_logger(logger);
  }
  bool enabled = true;
};
State& state() {
  static State s;
  return s;
}
}  // namespace

void SetEnabled(bool enabled) {
  state().enabled = enabled;
  spdlog::set_level(enabled ? spdlog::level::info : spdlog::level::off);
}

bool IsEnabled() { return state().enabled; }

spdlog::logger& Logger() {
  state();
  return *spdlog::default_logger_raw();
}

}  // namespace hs::log
