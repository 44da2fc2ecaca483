/*
 * Sends the event bus's trace hook to a file. Write is static and gets no object, so Open leaves
 * the writer in active_ for it to find, and the destructor clears both.
 */
#include "app/session/trace_writer.h"

#include <spdlog/fmt/fmt.h>

#include <cassert>
#include <cmath>
#include <iterator>
#include <string>

#include "game/flow/game_event.h"
#include "platform/core/clock.h"

namespace hs::app {

std::unique_ptr<TraceWriter> TraceWriter::Open(const std::filesystem::path& file) {
  assert(!active_ && "one trace at a time");
  std::ofstream out(file, std::ios::trunc);
  // Tested before hooking, so a failed open leaves the bus as it was.
  if (!out) return nullptr;
  std::unique_ptr<TraceWriter> writer(new TraceWriter(std::move(out)));
  active_ = writer.get();
  game::GameEventTrace::hook = &TraceWriter::Write;
  return writer;
}

TraceWriter::~TraceWriter() {
  if (active_ != this) return;
  game::GameEventTrace::hook = nullptr;
  active_ = nullptr;
}

void TraceWriter::Write(std::string_view event, std::string_view args) {
  TraceWriter* w = active_;
  if (!w) return;
  const double t = w->clock_ ? std::round(w->clock_->Time() * 1000.0) / 1000.0 : 0.0;
  std::string line;
  // Doubled braces are fmt's escape for literal ones; args goes in unquoted because it is JSON
  // already.
  fmt::format_to(std::back_inserter(line), "{{\"t\":{:.3f},\"event\":\"{}\",\"args\":{}}}\n", t, event, args);
  w->out_ << line;
}

}  // namespace hs::app
