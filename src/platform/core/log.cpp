/*
 * Sends log lines through one spdlog sink, which writes them to standard error or queues them
 * while a hold count is above zero. The first use of the shared state installs the logger around
 * that sink as spdlog's default.
 */
#include "platform/core/log.h"

#include <spdlog/details/null_mutex.h>
#include <spdlog/sinks/base_sink.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace hs::log {

namespace {

// Standard error, or the held lines while the log is held.
class HoldingSink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
 public:
  int holds = 0;
  std::vector<std::string> held;

  static void Write(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    spdlog::memory_buf_t text;
    formatter_->format(msg, text);
    if (holds > 0) {
      // Copied because `text` dies with this call; the formatter has already added the newline, so
      // the later Write needs none.
      held.emplace_back(text.data(), text.size());
    } else {
      Write({text.data(), text.size()});
    }
  }
  void flush_() override { std::fflush(stderr); }
};

struct State {
  State() : sink(std::make_shared<HoldingSink>()) {
    auto logger = std::make_shared<spdlog::logger>("holesiege", sink);
    logger->set_pattern("%v");
    spdlog::set_default_logger(logger);
  }
  std::shared_ptr<HoldingSink> sink;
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
  // Called for its side effect: the default logger must be installed before it is fetched.
  state();
  return *spdlog::default_logger_raw();
}

void BeginHolding() { ++state().sink->holds; }

void EndHolding() {
  HoldingSink& sink = *state().sink;
  // An unmatched call is ignored. With two holds, the first call leaves 1 and returns; the second
  // reaches 0 and empties the queue.
  if (sink.holds == 0 || --sink.holds > 0) return;
  if (state().enabled)
    for (const std::string& line : sink.held) HoldingSink::Write(line);
  sink.held.clear();
}

void PrintNotice(std::string_view message) {
  std::string line = "notice: ";
  line += message;
  line += '\n';
  // Bypasses the sink, so a notice can appear ahead of earlier lines still held.
  HoldingSink::Write(line);
}

}  // namespace hs::log
