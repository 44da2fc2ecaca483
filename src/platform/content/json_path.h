// JsonPath: the JSON pointer of a value being read ("/children/0/components/2/speed"), for the
// messages of content errors.
//
// Reading content makes a path for every value it reads, and hardly ever shows one, so a path
// is written out only when it is shown. A path made by Key or Index names the path it extends
// and adds one segment, costing no string; it must not outlive that path. A copy writes the
// whole path out and owns it (the copy may outlive the paths it was made from), and so does a
// path made from text. A path made by Within holds only where the value is, and finds its
// way there from the document when it is shown (the document must outlive it):
//
//   const JsonPath list = at.Key("children");   // refers to `at`
//   Fail(list.Index(3).str());                  // "/.../children/3"
//   JsonPath::Within(file, entry).str()         // "/children/0/components/2"
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace hs {

using Json = nlohmann::json;

class JsonPath {
 public:
  // A whole path as text ("" is the document itself).
  JsonPath(const char* text = "") : text_(text) {}
  JsonPath(std::string text) : text_(std::move(text)) {}
  JsonPath(const JsonPath& other)
      : document_(other.document_), value_(other.value_), text_(other.document_ ? "" : other.str()) {}
  // Not assigned: a path made by Key or Index borrows its parent, which a copy of its fields would
  // carry over.
  JsonPath& operator=(const JsonPath&) = delete;
  // The path of `value`, a value inside `document`.
  [[nodiscard]] static JsonPath Within(const Json& document, const Json& value);

  // The member `key` (which must outlive the path made) or the element `index` of this value.
  [[nodiscard]] JsonPath Key(std::string_view key) const { return JsonPath(this, key, 0); }
  [[nodiscard]] JsonPath Index(size_t index) const { return JsonPath(this, {}, index + 1); }

  [[nodiscard]] std::string str() const;

 private:
  JsonPath(const JsonPath* parent, std::string_view key, size_t index)
      : parent_(parent), key_(key), index_(index) {}
  void AppendTo(std::string& out) const;

  const JsonPath* parent_ = nullptr;  // set for a path made by Key or Index
  const Json* document_ = nullptr;    // set for a path made by Within
  const Json* value_ = nullptr;
  std::string_view key_;
  size_t index_ = 0;  // the element's index plus one; 0 for a member
  std::string text_;  // the whole path, when not made by Key or Index
};

}  // namespace hs
