/*
 * Records progression events in memory and, when a file is set, appends each as one JSON line.
 * SendProgression stores the event before it touches the file, so a failed append leaves the
 * in-memory list complete. Append opens and closes the file for each line and keeps no descriptor
 * between events.
 */
#include "platform/services/analytics_client.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/services/file_calls.h"

namespace hs {

std::string_view ProgressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Complete: return "complete";
    case ProgressionStatus::Fail: return "fail";
  }
  return "start";
}

AnalyticsClient::AnalyticsClient(std::function<double()> now, std::filesystem::path file)
    : now_(std::move(now)), file_(std::move(file)) {}

void AnalyticsClient::SendProgression(ProgressionStatus status, std::string_view name) {
  // Rounds to whole milliseconds: 1.51749 becomes 1517.49, then 1517, then 1.517.
  const double t = std::round(now_() * 1000.0) / 1000.0;
  events_.push_back({t, status, std::string(name)});
  if (file_.empty()) return;
  nlohmann::ordered_json line;
  line["t"] = t;
  line["status"] = ProgressionStatusName(status);
  line["name"] = name;
  std::error_code ec;  // a failure shows as the append failing, below
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  if (const std::string problem = Append(line.dump() + '\n'); !problem.empty())
    log::Warn("[analytics] cannot append to {}: {}", file_.string(), problem);
}

std::string AnalyticsClient::Append(std::string text) const {
  const FileCalls& calls = CurrentFileCalls();
  // Opened for reading too, because the last byte is read back below. O_NONBLOCK keeps the open
  // from waiting on a named pipe, which the fstat check then refuses.
  const int fd = ::open(file_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) return std::strerror(errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    calls.close(fd);
    return "not a regular file";
  }
  // An empty file, or a last byte that cannot be read, counts as ending in a newline, so no
  // separator is added.
  char last = '\n';
  if (st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) != 1) last = '\n';
  if (last != '\n') text.insert(text.begin(), '\n');  // a line cut short stays alone
  // One write of the whole line, so that nothing else appended meanwhile lands inside it.
  const ssize_t n = calls.write(fd, text.data(), text.size());
  std::string problem;
  if (n < 0) problem = std::strerror(errno);
  else if (static_cast<size_t>(n) != text.size()) problem = "only part of the line was written";
  // A close error is reported only when the write had none, so the first cause is kept.
  if (calls.close(fd) != 0 && problem.empty()) problem = std::strerror(errno);
  return problem;
}

}  // namespace hs
