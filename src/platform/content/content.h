// Content: the authored data under content/, loaded on demand and kept for the whole run.
//
// Files are JSON (within the limits of json_text.h). A path names a regular file under the
// content folder ("templates/arrow.json"); absolute paths, paths that climb out of the folder
// and paths with a control character are content errors. Each file is read and checked
// once: the same path always yields the same loaded object, so a loaded asset's address and
// its path are both stable identities.
//
// A file is of one kind: a template or one type of config asset. Naming it where another
// kind is expected is a content error at the place that names it ("... is of kind
// AnimationClip, expected kind AnimatorController"), whichever kind was loaded first; so is
// naming a file none of whose members belong to the kind expected.
//   GetTemplate(path)   an object tree to instantiate (template.h)
//   GetAsset<T>(path)   a config asset: a JSON object of T's fields (fields.h); a type may add
//                       `static void Validate(const T&, const ParseContext&)` for checks
//                       beyond the field types. The templates a config names are built with
//                       it (so that no frame of play builds one), unless the type says
//                       `static constexpr bool kNamedTemplatesBuiltWhenMade = true` (a level:
//                       the level list names them all).
// Every problem is a ContentError (content_error.h).
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/content/fields.h"

namespace hs {

struct PlacedTemplate;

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
  // `from`, when given, is where the path is written: a path of the wrong kind fails there.
  TemplateRef GetTemplate(const std::string& path, const ParseContext* from = nullptr);
  template <class T>
  AssetRef<T> GetAsset(const std::string& path, const ParseContext* from = nullptr);
  // The JSON of a template placed inside another ("template": path at `from`), checked to be
  // of the kind Template as GetTemplate checks it.
  const Json& GetPlacedTemplateJson(const std::string& path, const ParseContext& from);
  // Checks a content path named at `ctx` (for codecs): returns it normalised, or fails there.
  std::string CheckPath(const std::string& path, const ParseContext& ctx) const { return Normalise(path, &ctx); }
  // A placed template judged once (template.h), or nullptr; kept once, by its file.
  [[nodiscard]] const PlacedTemplate* FindPlaced(const std::string& key) const;
  void KeepPlaced(const std::string& key, std::unique_ptr<PlacedTemplate> placed);

 private:
  struct Kind {
    std::type_index type;
    std::string name;
  };
  std::string Normalise(const std::string& path, const ParseContext* from) const;
  // Claims `key` for the kind `type` (named `name`) before it loads: fails at `from` when it is
  // of another kind already, or is being loaded (a file that refers to itself). `isMember`
  // tells a member of the kind, so that a file none of whose members is one fails at `from`.
  void BeginLoading(const std::string& key, std::type_index type, const std::string& name, const ParseContext* from,
                    bool (*isMember)(std::string_view));
  void CheckKind(const std::string& key, std::type_index type, const std::string& name, const ParseContext* from,
                 bool (*isMember)(std::string_view));
  void EndLoading(const std::string& key, bool loaded);

  std::filesystem::path root_;
  // Paths already found to name a content file, with their keys: the same path names the same
  // file for the whole run, so it is looked up on disk once.
  mutable std::unordered_map<std::string, std::string> found_;
  std::unordered_map<std::string, Json> json_;
  std::unordered_map<std::string, Kind> kinds_;  // path -> the kind it was loaded as
  std::unordered_map<std::string, std::shared_ptr<void>> assets_;
  std::unordered_map<std::string, std::unique_ptr<Template>> templates_;
  std::unordered_map<std::string, std::unique_ptr<PlacedTemplate>> placed_;
  std::vector<std::string> loading_;  // files being read, to catch a file that refers to itself
};

namespace detail {
void BuildTemplate(const Template& t);  // template.cpp
}  // namespace detail

// The name of a kind of content file in messages: its type's name without namespaces.
template <class T>
std::string ContentKindName() {
  int status = 0;
  char* raw = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && raw ? raw : typeid(T).name();
  std::free(raw);
  const size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

template <class T>
AssetRef<T> Content::GetAsset(const std::string& path, const ParseContext* from) {
  const std::string key = Normalise(path, from);
  auto it = assets_.find(key);
  if (it != assets_.end() && kinds_.at(key).type == typeid(T))
    return AssetRef<T>(static_cast<const T*>(it->second.get()), key);
  BeginLoading(key, typeid(T), ContentKindName<T>(), from,
               [](std::string_view member) { return FieldsOf<T>().Has(member); });
  try {
    const Json& j = GetJson(key);
    ParseContext ctx{*this, DisplayName(key), ""};
    if constexpr (requires { T::kNamedTemplatesBuiltWhenMade; }) ctx.buildNamed = !T::kNamedTemplatesBuiltWhenMade;
    else ctx.buildNamed = true;
    auto asset = std::make_shared<T>();
    for (const FieldSetter& set : FieldsOf<T>().Prepare(j, ctx, "config")) set.Apply(asset.get(), nullptr);
    if constexpr (requires { T::Validate(*asset, ctx); }) T::Validate(*asset, ctx);
    const T* raw = asset.get();
    assets_.emplace(key, std::move(asset));
    EndLoading(key, true);
    return AssetRef<T>(raw, key);
  } catch (...) {
    EndLoading(key, false);
    throw;
  }
}

template <class T>
typename FieldCodec<AssetRef<T>>::Parsed FieldCodec<AssetRef<T>>::Parse(const Json& j, const ParseContext& ctx) {
  if (j.is_null()) return {};
  ctx.Expect(j.is_string(), "a content path", j);
  const std::string path = ctx.content.CheckPath(j.get<std::string>(), ctx);
  if constexpr (std::is_same_v<T, Template>) {
    TemplateRef named = ctx.content.GetTemplate(path, &ctx);
    if (ctx.buildNamed) detail::BuildTemplate(*named);
    return named;
  } else {
    return ctx.content.GetAsset<T>(path, &ctx);
  }
}

}  // namespace hs
