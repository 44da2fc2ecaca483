/*
 * Turns content paths into keys, reads and parses the files behind them, and records the kind each
 * file is claimed as. Normalise yields the key that indexes the JSON, kind and template maps. A
 * template load then runs BeginLoading, Template::Check and EndLoading in that order; without
 * EndLoading the key would stay in loading_, and a later load could be refused as a
 * self-reference. Path and kind errors are raised at the place that named the path when a context
 * is given, otherwise against the file itself.
 */
#include "platform/content/content.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "platform/content/template.h"

namespace hs {

void ParseContext::Fail(const std::string& problem) const { throw ContentError(file, path.str(), problem); }

void ParseContext::FailExpected(const char* expected, const Json& j) const {
  Fail(std::string("expected ") + expected + ", got " + Excerpt(j));
}

Content::Content(std::filesystem::path root) : root_(std::move(root)) {}

// Defined here because the header only forward-declares PlacedTemplate, and destroying the placed_
// map needs the complete type.
Content::~Content() = default;

std::string Content::DisplayName(const std::string& path) const { return (root_ / path).string(); }

namespace {

constexpr size_t kMaxPathBytes = 240;  // a content path; the longest the game ships is 45

// Reads a whole regular file of at most kMaxJsonBytes; returns why not, or "".
std::string ReadContentFile(const std::filesystem::path& file, std::string& text) {
  // O_NONBLOCK: a named pipe put where a file should be must not stop the program.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::string("cannot be read: ") + std::strerror(errno);
  struct stat st {};
  std::string problem;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    problem = "is not a regular file";
  } else if (static_cast<uint64_t>(st.st_size) > kMaxJsonBytes) {
    problem = "larger than " + std::to_string(kMaxJsonBytes >> 20) + " MiB";
  } else {
    text.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    // One read may return fewer bytes than asked, so the loop goes on from `done`. An interrupted
    // call is retried. If fstat reported 100 bytes and the file now ends after 60, the next read
    // returns 0 and the load fails instead of leaving 40 zero bytes in the text.
    while (done < text.size()) {
      const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        problem = n < 0 ? std::string("cannot be read: ") + std::strerror(errno) : "changed while it was read";
        break;
      }
      done += static_cast<size_t>(n);
    }
  }
  ::close(fd);
  return problem;
}

}  // namespace

std::string Content::Normalise(const std::string& path, const ParseContext* from) const {
  // A path enters found_ only after passing the checks below, so a hit can skip them; a refused
  // path is not remembered and is checked again next time.
  if (const auto found = found_.find(path); found != found_.end()) return found->second;
  auto fail = [&](const std::string& problem) {
    if (from) from->Fail(problem);
    throw ContentError(DisplayName(path), "", problem);
  };
  // A control character (an embedded NUL above all, which the file system would cut the name
  // at) would make a second name for a file, or a name no message can show.
  for (unsigned char c : path)
    if (c < 0x20 || c == 0x7f) fail("content path " + Quote(path) + " has a control character");
  if (path.size() > kMaxPathBytes)
    fail("content path " + Quote(path) + " is longer than " + std::to_string(kMaxPathBytes) + " bytes");
  const std::filesystem::path p(path);
  if (path.empty() || p.is_absolute()) fail("content path " + Quote(path) + " must be relative to the content folder");
  for (const auto& part : p)
    if (part == "..") fail("content path " + Quote(path) + " leaves the content folder");
  // Different spellings share one key: "templates/./arrow.json" becomes "templates/arrow.json".
  // This works on the text alone, so symbolic links are not resolved.
  const std::string key = p.lexically_normal().generic_string();
  std::error_code ec;
  // With `ec`, a file system error makes the test false and is reported as a missing file, not
  // thrown as a filesystem exception.
  if (!std::filesystem::is_regular_file(root_ / key, ec)) fail("no such content file " + Quote(key));
  found_.emplace(path, key);
  return key;
}

const Json& Content::GetJson(const std::string& path) {
  const std::string key = Normalise(path, nullptr);
  auto it = json_.find(key);
  if (it != json_.end()) return it->second;
  std::string text;
  Json parsed;
  std::string problem, where;
  try {
    problem = ReadContentFile(root_ / key, text);
    if (problem.empty()) problem = ParseJsonText(text, parsed, &where);
  } catch (const std::bad_alloc&) {
    problem = "too large to load (out of memory)";
  }
  if (!problem.empty()) throw ContentError(DisplayName(key), where, problem);
  // References to unordered_map elements survive rehashing, so those handed out earlier stay valid
  // as more files load.
  return json_.emplace(key, std::move(parsed)).first->second;
}

void Content::BeginLoading(const std::string& key, std::type_index type, const std::string& name,
                           const ParseContext* from, bool (*isMember)(std::string_view)) {
  CheckKind(key, type, name, from, isMember);
  auto fail = [&](const std::string& problem) {
    if (from) from->Fail(problem);
    throw ContentError(DisplayName(key), "", problem);
  };
  // A file that reaches itself as the same kind passes CheckKind, since its claim already matches,
  // and is caught here; reached as another kind, it has already failed there.
  for (const std::string& open : loading_)
    if (open == key) fail(Quote(key) + " refers to itself");
  kinds_.emplace(key, Kind{type, name});
  loading_.push_back(key);
}

void Content::CheckKind(const std::string& key, std::type_index type, const std::string& name,
                        const ParseContext* from, bool (*isMember)(std::string_view)) {
  auto fail = [&](const std::string& problem) {
    if (from) from->Fail(problem);
    throw ContentError(DisplayName(key), "", problem);
  };
  if (const auto k = kinds_.find(key); k != kinds_.end()) {
    if (k->second.type != type) fail(Quote(key) + " is of kind " + k->second.name + ", expected kind " + name);
    return;
  }
  const Json& j = GetJson(key);
  // One recognised member is enough. An empty object, or JSON that is not an object, passes
  // without this test.
  if (j.is_object() && !j.empty()) {
    bool any = false;
    for (auto it = j.begin(); it != j.end() && !any; ++it) any = isMember(it.key());
    if (!any) fail(Quote(key) + " is not of kind " + name + ": none of its members belongs to one");
  }
}

const Json& Content::GetPlacedTemplateJson(const std::string& path, const ParseContext& from) {
  const std::string key = Normalise(path, &from);
  CheckKind(key, typeid(Template), "Template", &from, &Template::IsNodeKey);
  kinds_.emplace(key, Kind{typeid(Template), "Template"});
  return GetJson(key);
}

const PlacedTemplate* Content::FindPlaced(const std::string& key) const {
  const auto it = placed_.find(key);
  return it == placed_.end() ? nullptr : it->second.get();
}

void Content::KeepPlaced(const std::string& key, std::unique_ptr<PlacedTemplate> placed) {
  placed_.emplace(key, std::move(placed));
}

void Content::EndLoading(const std::string& key, bool loaded) {
  // The key must be in loading_, since erasing the end iterator is undefined. A failed load also
  // gives up its claim on the kind.
  loading_.erase(std::find(loading_.begin(), loading_.end(), key));
  if (!loaded) kinds_.erase(key);
}

TemplateRef Content::GetTemplate(const std::string& path, const ParseContext* from) {
  const std::string key = Normalise(path, from);
  auto it = templates_.find(key);
  if (it != templates_.end()) return TemplateRef(it->second.get(), key);
  BeginLoading(key, typeid(Template), "Template", from, &Template::IsNodeKey);
  std::unique_ptr<Template> t;
  try {
    t = Template::Check(*this, key);
  } catch (...) {
    EndLoading(key, false);
    throw;
  }
  EndLoading(key, true);
  // Taken before the move; the template itself stays at the same address when its unique_ptr goes
  // into the map.
  const Template* raw = t.get();
  templates_.emplace(key, std::move(t));
  return TemplateRef(raw, key);
}

}  // namespace hs
