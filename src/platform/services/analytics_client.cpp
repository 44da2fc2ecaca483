#include "platform/services/analytics_client.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"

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
  const double t = std::round(now_() * 1000.0) / 1000.0;
  events_.push_back({t, status, std::string(name)});
  if (file_.empty()) return;
  nlohmann::ordered_json line;
  line["t"] = t;
  line["status"] = ProgressionStatusName(status);
  line["name"] = name;
  std::error_code ec;  // a failure shows as the append failing, below
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  std::ofstream out(file_, std::ios::app);
  out << line.dump() << '\n';
  if (!out) log::Warn("[analytics] cannot append to {}", file_.string());
}

}  // namespace hs
