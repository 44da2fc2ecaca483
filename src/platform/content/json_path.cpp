#include "platform/content/json_path.h"

namespace hs {

JsonPath& JsonPath::operator=(const JsonPath& other) {
  std::string text = other.str();  // before anything changes: `other` may be this
  parent_ = nullptr;
  key_ = {};
  index_ = 0;
  text_ = std::move(text);
  return *this;
}

std::string JsonPath::str() const {
  if (parent_ == nullptr) return text_;
  std::string out;
  AppendTo(out);
  return out;
}

void JsonPath::AppendTo(std::string& out) const {
  if (parent_ == nullptr) {
    out += text_;
    return;
  }
  parent_->AppendTo(out);
  out += '/';
  if (index_ > 0) out += std::to_string(index_ - 1);
  else out += key_;
}

}  // namespace hs
