/*
 * Turns a path into text on demand, either by recursing through the borrowed parents or by
 * searching the document depth first for one value.
 */
#include "platform/content/json_path.h"

#include <nlohmann/json.hpp>

namespace hs {

namespace {

// Appends the path from `at` down to `value` and returns true, or returns false (and appends
// nothing) when `value` is not inside `at`.
bool AppendPathTo(const Json& at, const Json* value, std::string& out) {
  // Compares addresses, not contents: a copy of the value, however equal, is not found.
  if (&at == value) return true;
  const size_t size = out.size();
  if (at.is_object()) {
    for (auto it = at.begin(); it != at.end(); ++it) {
      out += '/';
      out += it.key();
      if (AppendPathTo(it.value(), value, out)) return true;
      out.resize(size);
    }
  } else if (at.is_array()) {
    for (size_t i = 0; i < at.size(); ++i) {
      out += '/';
      out += std::to_string(i);
      if (AppendPathTo(at[i], value, out)) return true;
      out.resize(size);
    }
  }
  return false;
}

}  // namespace

JsonPath JsonPath::Within(const Json& document, const Json& value) {
  JsonPath path;
  path.document_ = &document;
  path.value_ = &value;
  return path;
}

std::string JsonPath::str() const {
  if (parent_ == nullptr && document_ == nullptr) return text_;
  std::string out;
  AppendTo(out);
  return out;
}

void JsonPath::AppendTo(std::string& out) const {
  if (document_ != nullptr) {
    // The result is ignored: a value that isn't found adds nothing, so its path reads like the
    // document's own.
    AppendPathTo(*document_, value_, out);
    return;
  }
  if (parent_ == nullptr) {
    out += text_;
    return;
  }
  // Parent first, so that segments come out from root to leaf.
  parent_->AppendTo(out);
  out += '/';
  // Index(0) is held as 1 and written "0"; a held 0 means a key.
  if (index_ > 0) out += std::to_string(index_ - 1);
  else out += key_;
}

}  // namespace hs
