#include "platform/content/content.h"

#include <fstream>
#include <sstream>

#include "platform/content/template.h"

namespace hs {

ParseContext ParseContext::At(std::string_view key) const {
  ParseContext c = *this;
  c.path += "/";
  c.path += key;
  return c;
}

ParseContext ParseContext::At(size_t index) const { return At(std::to_string(index)); }

void ParseContext::Fail(const std::string& problem) const { throw ContentError(file, path, problem); }

void ParseContext::Expect(bool ok, const char* expected, const Json& j) const {
  if (!ok) Fail(std::string("expected ") + expected + ", got " + j.dump());
}

Content::Content(std::filesystem::path root) : root_(std::move(root)) {}

Content::~Content() = default;

std::string Content::DisplayName(const std::string& path) const { return (root_ / path).string(); }

std::string Content::Normalise(const std::string& path, const ParseContext* from) const {
  auto fail = [&](const std::string& problem) {
    if (from) from->Fail(problem);
    throw ContentError(DisplayName(path), "", problem);
  };
  const std::filesystem::path p(path);
  if (path.empty() || p.is_absolute()) fail("content path \"" + path + "\" must be relative to the content folder");
  for (const auto& part : p)
    if (part == "..") fail("content path \"" + path + "\" leaves the content folder");
  const std::string key = p.lexically_normal().generic_string();
  if (!std::filesystem::is_regular_file(root_ / key)) fail("no such content file \"" + key + "\"");
  return key;
}

const Json& Content::GetJson(const std::string& path) {
  const std::string key = Normalise(path, nullptr);
  auto it = json_.find(key);
  if (it != json_.end()) return it->second;
  std::ifstream in(root_ / key, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  Json parsed;
  try {
    parsed = Json::parse(text.str());
  } catch (const Json::parse_error& e) {
    // nlohmann's message starts with its own tag; keep what follows it.
    std::string what = e.what();
    const size_t tag = what.find("] ");
    throw ContentError(DisplayName(key), "", "not valid JSON: " + (tag == std::string::npos ? what : what.substr(tag + 2)));
  }
  return json_.emplace(key, std::move(parsed)).first->second;
}

TemplateRef Content::GetTemplate(const std::string& path) {
  const std::string key = Normalise(path, nullptr);
  auto it = templates_.find(key);
  if (it != templates_.end()) return TemplateRef(it->second.get(), key);
  for (const std::string& open : loading_)
    if (open == key) throw ContentError(DisplayName(key), "", "template refers to itself");
  loading_.push_back(key);
  std::unique_ptr<Template> t;
  try {
    t = Template::Parse(*this, key);
  } catch (...) {
    loading_.pop_back();
    throw;
  }
  loading_.pop_back();
  const Template* raw = t.get();
  templates_.emplace(key, std::move(t));
  return TemplateRef(raw, key);
}

}  // namespace hs
