// Content: the authored data under content/, loaded on demand and kept for the whole run.
//
// Files are JSON. A path names a file under the content folder ("templates/arrow.json");
// absolute paths and paths that climb out of the folder are content errors. Each file is
// read and checked once: the same path always yields the same loaded object, so a loaded
// asset's address and its path are both stable identities.
//   GetTemplate(path)   an object tree to instantiate (template.h)
//   GetAsset<T>(path)   a config asset: a JSON object of T's fields (fields.h); a type may add
//                       `static void Validate(const T&, const ParseContext&)` for checks
//                       beyond the field types.
// Every problem is a ContentError (content_error.h).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/content/fields.h"

namespace hs {

class Content {
 public:
  explicit Content(std::filesystem::path root);
  ~Content();
  Content(const Content&) = delete;
  Content& operator=(const Content&) = delete;

  [[nodiscard]] const std::filesystem::path& Root() const { return root_; }
  // The parsed JSON of a file.
  const Json& GetJson(const std::string& path);
  // The file's name as errors show it (root joined with path).
  [[nodiscard]] std::string DisplayName(const std::string& path) const;
  TemplateRef GetTemplate(const std::string& path);
  template <class T>
  AssetRef<T> GetAsset(const std::string& path);
  // Checks a content path named at `ctx` (for codecs): returns it normalised, or fails there.
  std::string CheckPath(const std::string& path, const ParseContext& ctx) const { return Normalise(path, &ctx); }

 private:
  std::string Normalise(const std::string& path, const ParseContext* from) const;

  std::filesystem::path root_;
  std::unordered_map<std::string, Json> json_;
  std::unordered_map<std::string, std::shared_ptr<void>> assets_;
  std::unordered_map<std::string, std::unique_ptr<Template>> templates_;
  std::vector<std::string> loading_;  // templates being read, to catch a file that includes itself
};

template <class T>
AssetRef<T> Content::GetAsset(const std::string& path) {
  const std::string key = Normalise(path, nullptr);
  auto it = assets_.find(key);
  if (it != assets_.end()) return AssetRef<T>(static_cast<const T*>(it->second.get()), key);
  const Json& j = GetJson(key);
  ParseContext ctx{*this, DisplayName(key), ""};
  auto asset = std::make_shared<T>();
  for (const auto& set : FieldsOf<T>().Prepare(j, ctx, "config")) set(*asset, nullptr);
  if constexpr (requires { T::Validate(*asset, ctx); }) T::Validate(*asset, ctx);
  const T* raw = asset.get();
  assets_.emplace(key, std::move(asset));
  return AssetRef<T>(raw, key);
}

template <class T>
typename FieldCodec<AssetRef<T>>::Parsed FieldCodec<AssetRef<T>>::Parse(const Json& j, const ParseContext& ctx) {
  if (j.is_null()) return {};
  ctx.Expect(j.is_string(), "a content path", j);
  const std::string path = ctx.content.CheckPath(j.get<std::string>(), ctx);
  if constexpr (std::is_same_v<T, Template>) {
    return ctx.content.GetTemplate(path);
  } else {
    return ctx.content.GetAsset<T>(path);
  }
}

}  // namespace hs
