// Fields: how a component, a config asset or an authored record names its fields, so that
// content files can set them.
//
// A type lists its fields once, in a static Describe function:
//
//   class ObjectPool : public Component {
//    public:
//     int maxArrowsCount = 70;
//     TemplateRef arrowTemplate;
//     ObjectRef arrowsTr;
//     static void Describe(Fields<ObjectPool>& f) {
//       f.Add("maxArrowsCount", &ObjectPool::maxArrowsCount)
//        .Add("arrowTemplate", &ObjectPool::arrowTemplate)
//        .Add("arrowsTr", &ObjectPool::arrowsTr);
//     }
//   };
//
// A field's type follows from its member, its default from a default-made instance. A field
// that nothing can do without (the level template of a level config, the level list of the
// game manager) is marked required, and content that leaves it out, or sets it to null, is a
// content error naming the file, the object and the field, found when the file loads:
//
//     f.Add("LevelTemplate", &LevelConfig::LevelTemplate, FieldUse::Required)
//
// Field types and their JSON form:
//   bool, int, float, std::string          JSON boolean, integer, number, string
//   enums                                  integer (the enumerator's value)
//   Vec2, Vec3, Vec4 (and Color)           array of 2, 3, 4 numbers
//   Quat                                   array of 3 Euler angles in degrees
//   ObjectRef                              path of an object inside the same template
//   Ref<T> (T a component)                 path of an object there; its first T
//   AssetRef<T>, TemplateRef               path of another content file, under content/
//   std::vector<X>                         array of X
//   any type with its own Describe         object of its fields (an authored record)
// Numbers must fit their field: an integer outside its type's range (a 32-bit int holds
// -2147483648..2147483647) is an error, not wrapped; a float is finite and at most
// kMaxFloatMagnitude in size, so that sums and products of a few authored values (a length
// squared, a cross product) stay finite. A field may narrow its range further:
//     f.Add("arrowsAmount", &ObjectPool::arrowsAmount, FieldRange{0, 1000})
// Object paths are slash-separated names from the root of the template file they are written
// in ("" or "." is that root, ".." goes up). Every problem is a ContentError naming the file,
// the JSON path and what is wrong.
#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/content/content_error.h"
#include "platform/content/field_setter.h"
#include "platform/content/json_path.h"
#include "platform/content/json_text.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace hs {

class Content;
class Template;
class TemplateNodes;

// A reference to a loaded content file of type T, with the path it was loaded from. Two refs
// are equal when they name the same loaded file.
template <class T>
class AssetRef {
 public:
  AssetRef() = default;
  AssetRef(const T* asset, std::string path) : asset_(asset), path_(std::move(path)) {}
  [[nodiscard]] const T* Get() const { return asset_; }
  [[nodiscard]] const std::string& Path() const { return path_; }  // under content/
  [[nodiscard]] bool IsValid() const { return asset_ != nullptr; }
  explicit operator bool() const { return IsValid(); }
  const T* operator->() const { return asset_; }
  const T& operator*() const { return *asset_; }
  friend bool operator==(const AssetRef& a, const AssetRef& b) { return a.asset_ == b.asset_; }

 private:
  const T* asset_ = nullptr;
  std::string path_;
};

using TemplateRef = AssetRef<Template>;

// A file's name as errors show it, shared by every context read from the file: a context is
// made for every value read, and copying the name each time was most of a load's work.
class SharedName {
 public:
  // Both ways implicit: a context is made from a plain name and read as one.
  SharedName(std::string name) : name_(std::make_shared<const std::string>(std::move(name))) {}
  SharedName(const char* name) : SharedName(std::string(name)) {}
  operator const std::string&() const { return *name_; }
  [[nodiscard]] const std::string& str() const { return *name_; }

 private:
  std::shared_ptr<const std::string> name_;
};

// Where a value is read from: the file, the JSON path, and (inside a template) the objects
// that paths resolve against. A context made by At refers to the one it was made from (its
// path is written out only for a message) and must not outlive it; a copy owns its path.
struct ParseContext {
  Content& content;
  SharedName file;                       // as shown in errors
  JsonPath path;                         // of the value being read
  const TemplateNodes* nodes = nullptr;  // set inside templates
  int pathRoot = 0;                      // node that object paths start from
  // Only checking (a template checked when it is first named, built when first made): every
  // value is read and judged as when preparing, but no setter is made.
  bool checkOnly = false;
  // Building a template: the templates it names are built with it, so that making a level
  // builds what the level makes later (its stickmen) and no frame of play builds one.
  bool buildNamed = false;

  // The member `key` (which must outlive the context made) or the element `index` of the value.
  [[nodiscard]] ParseContext At(std::string_view key) const& {
    return {content, file, path.Key(key), nodes, pathRoot, checkOnly, buildNamed};
  }
  [[nodiscard]] ParseContext At(size_t index) const& {
    return {content, file, path.Index(index), nodes, pathRoot, checkOnly, buildNamed};
  }
  // Of a context about to go (ctx.At("list").At(i)): the context made owns its whole path.
  [[nodiscard]] ParseContext At(std::string_view key) && {
    return {content, file, JsonPath(path.Key(key).str()), nodes, pathRoot, checkOnly, buildNamed};
  }
  [[nodiscard]] ParseContext At(size_t index) && {
    return {content, file, JsonPath(path.Index(index).str()), nodes, pathRoot, checkOnly, buildNamed};
  }
  [[noreturn]] void Fail(const std::string& problem) const;
  // Fails unless `j` is of the named JSON kind.
  void Expect(bool ok, const char* expected, const Json& j) const {
    if (!ok) FailExpected(expected, j);
  }
  [[noreturn]] void FailExpected(const char* expected, const Json& j) const;
};

// The objects and components being made by one instantiation, by template node.
struct InstantiateContext {
  std::vector<SceneObject*> objects;
  std::vector<std::vector<Component*>> components;
};

// The largest magnitude a float field takes: far beyond any distance, speed, time or colour the
// game authors, and small enough that products of three such values stay finite in float.
inline constexpr double kMaxFloatMagnitude = 1e9;

// [SECTION] Codecs: parse a JSON value now, assign it when an instance is made.

template <class T, class Enable = void>
struct FieldCodec;

namespace detail {
template <class T>
concept Described = requires(T& t) { T::Describe; };
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsAssetRef : std::false_type {};
template <class T>
struct IsAssetRef<AssetRef<T>> : std::true_type {};

// Node and component index of a Ref<T> inside a template; resolved by template.cpp.
int ResolveObjectPath(const ParseContext& ctx, const Json& j);
int FindComponentOnNode(const ParseContext& ctx, int node, bool (*isA)(const Component*));
}  // namespace detail

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_enum_v<T> ||
                                      std::is_same_v<T, std::string>>> {
  using Parsed = T;
  static Parsed Parse(const Json& j, const ParseContext& ctx) {
    if constexpr (std::is_same_v<T, bool>) {
      ctx.Expect(j.is_boolean(), "a boolean", j);
    } else if constexpr (std::is_same_v<T, std::string>) {
      ctx.Expect(j.is_string(), "a string", j);
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
      ctx.Expect(j.is_number_integer(), "an integer", j);
      using I = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
      const bool fits = j.is_number_unsigned()
                            ? j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<I>::max())
                            : j.get<int64_t>() >= static_cast<int64_t>(std::numeric_limits<I>::min()) &&
                                  (std::is_unsigned_v<I> || j.get<int64_t>() <= static_cast<int64_t>(std::numeric_limits<I>::max()));
      if (!fits)
        ctx.Fail(Excerpt(j) + " is out of range (" + std::to_string(std::numeric_limits<I>::min()) + " to " +
                 std::to_string(std::numeric_limits<I>::max()) + ")");
    } else {
      ctx.Expect(j.is_number(), "a number", j);
      const double v = j.get<double>();
      if (!std::isfinite(v) || std::fabs(v) > kMaxFloatMagnitude)
        ctx.Fail(Excerpt(j) + " is out of range (a number of at most 1e9 in size)");
    }
    if constexpr (std::is_enum_v<T>) {
      return static_cast<T>(j.get<std::underlying_type_t<T>>());
    } else {
      return j.get<T>();
    }
  }
  static void Apply(T& out, const Parsed& p, const InstantiateContext*) { out = p; }
  static Json Write(const T& v) {
    if constexpr (std::is_enum_v<T>) return static_cast<std::underlying_type_t<T>>(v);
    else return v;
  }
};

template <int N>
inline glm::vec<N, float> ParseVector(const Json& j, const ParseContext& ctx) {
  ctx.Expect(j.is_array() && j.size() == N, N == 2 ? "an array of 2 numbers"
                                            : N == 3 ? "an array of 3 numbers"
                                                     : "an array of 4 numbers", j);
  glm::vec<N, float> v;
  for (int i = 0; i < N; ++i) v[i] = FieldCodec<float>::Parse(j[i], ctx.At(static_cast<size_t>(i)));
  return v;
}

template <int N>
struct FieldCodec<glm::vec<N, float>> {
  using Parsed = glm::vec<N, float>;
  static Parsed Parse(const Json& j, const ParseContext& ctx) { return ParseVector<N>(j, ctx); }
  static void Apply(Parsed& out, const Parsed& p, const InstantiateContext*) { out = p; }
  static Json Write(const Parsed& v) {
    Json a = Json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
};

template <>
struct FieldCodec<Quat> {
  using Parsed = Quat;
  static Parsed Parse(const Json& j, const ParseContext& ctx) { return QuatFromEuler(ParseVector<3>(j, ctx)); }
  static void Apply(Quat& out, const Parsed& p, const InstantiateContext*) { out = p; }
  static Json Write(const Quat& q) { return FieldCodec<Vec3>::Write(EulerFromQuat(q)); }
};

template <>
struct FieldCodec<ObjectRef> {
  using Parsed = int;  // template node
  static Parsed Parse(const Json& j, const ParseContext& ctx) { return detail::ResolveObjectPath(ctx, j); }
  static void Apply(ObjectRef& out, const Parsed& node, const InstantiateContext* ic) {
    out = ObjectRef(ic->objects[static_cast<size_t>(node)]);
  }
  static Json Write(const ObjectRef& r) { return r ? Json(r->Name()) : Json(nullptr); }
};

template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  struct Parsed {
    int node;
    int component;
  };
  static Parsed Parse(const Json& j, const ParseContext& ctx) {
    const int node = detail::ResolveObjectPath(ctx, j);
    auto isA = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
    return {node, detail::FindComponentOnNode(ctx, node, isA)};
  }
  static void Apply(Ref<T>& out, const Parsed& p, const InstantiateContext* ic) {
    const auto& list = ic->components[static_cast<size_t>(p.node)];
    out = Ref<T>(dynamic_cast<T*>(list[static_cast<size_t>(p.component)]));
  }
  static Json Write(const Ref<T>& r) { return r ? Json(r->Object().Name()) : Json(nullptr); }
};

template <class T>
struct FieldCodec<AssetRef<T>> {
  using Parsed = AssetRef<T>;
  static Parsed Parse(const Json& j, const ParseContext& ctx);  // defined in content.h
  static void Apply(AssetRef<T>& out, const Parsed& p, const InstantiateContext*) { out = p; }
  static Json Write(const AssetRef<T>& r) { return r ? Json(r.Path()) : Json(nullptr); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  using Parsed = std::vector<typename FieldCodec<T>::Parsed>;
  static Parsed Parse(const Json& j, const ParseContext& ctx) {
    ctx.Expect(j.is_array(), "an array", j);
    Parsed out;
    out.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) out.push_back(FieldCodec<T>::Parse(j[i], ctx.At(i)));
    return out;
  }
  static void Apply(std::vector<T>& out, const Parsed& p, const InstantiateContext* ic) {
    out.resize(p.size());
    for (size_t i = 0; i < p.size(); ++i) FieldCodec<T>::Apply(out[i], p[i], ic);
  }
  static Json Write(const std::vector<T>& v) {
    Json a = Json::array();
    for (const T& x : v) a.push_back(FieldCodec<T>::Write(x));
    return a;
  }
};

// [SECTION] The field list of one type

// Whether content must set a field (to something other than null).
enum class FieldUse { Optional, Required };

// The values a number field may take, both ends included.
struct FieldRange {
  double min;
  double max;
};

namespace detail {

// What a field of type T does, whichever type owns it: one set of functions per field type.
template <class T>
struct FieldOps {
  using Codec = FieldCodec<T>;
  using Parsed = typename Codec::Parsed;

  static Parsed Parse(const Json& j, const ParseContext& ctx, const FieldRange* range) {
    Parsed parsed = Codec::Parse(j, ctx);
    if constexpr (std::is_arithmetic_v<T>) {
      if (range && (static_cast<double>(parsed) < range->min || static_cast<double>(parsed) > range->max))
        ctx.Fail(Excerpt(j) + " is out of range (" + Excerpt(Json(static_cast<T>(range->min))) + " to " +
                 Excerpt(Json(static_cast<T>(range->max))) + ")");
    }
    return parsed;
  }
  static ParsedValue Prepare(const Json& j, const ParseContext& ctx, const FieldRange* range) {
    return ParsedValue::Of(Parse(j, ctx, range));
  }
  static void Check(const Json& j, const ParseContext& ctx, const FieldRange* range) { (void)Parse(j, ctx, range); }
  static void Assign(void* field, const ParsedValue& value, const InstantiateContext* ic) {
    Codec::Apply(*static_cast<T*>(field), value.As<Parsed>(), ic);
  }
  static Json Write(const void* field) { return Codec::Write(*static_cast<const T*>(field)); }
};

}  // namespace detail

template <class Owner>
class Fields {
 public:
  struct Info {
    std::string name;
    FieldUse use;
    std::optional<FieldRange> range;
    detail::MemberSlot member;
    FieldSetter::Address address;  // of the member in an Owner
    ParsedValue (*prepare)(const Json&, const ParseContext&, const FieldRange*);
    void (*check)(const Json&, const ParseContext&, const FieldRange*);  // judges the value, makes nothing
    FieldSetter::Assign assign;
    Json (*write)(const void* field);
  };

  template <class T>
  Fields& Add(const char* name, T Owner::*member, FieldUse use = FieldUse::Optional) {
    return AddField(name, member, std::nullopt, use);
  }
  // A number field that must lie in `range`.
  template <class T>
    requires std::is_arithmetic_v<T>
  Fields& Add(const char* name, T Owner::*member, FieldRange range, FieldUse use = FieldUse::Optional) {
    return AddField(name, member, std::optional<FieldRange>(range), use);
  }

  [[nodiscard]] bool Has(std::string_view name) const { return Find(name) != nullptr; }

  // Parses the members of a JSON object, each a field, into setters; keys in `skip` are left
  // to the caller. An unknown key, or a required field left out or null, is a content error
  // naming `what`. Only checking (`ctx.checkOnly`), it judges the same and returns no setter.
  std::vector<FieldSetter> Prepare(const Json& object, const ParseContext& ctx, std::string_view what,
                              std::initializer_list<std::string_view> skip = {}) const {
    ctx.Expect(object.is_object(), "an object", object);
    std::vector<FieldSetter> setters;
    if (!ctx.checkOnly) setters.reserve(object.size());
    for (auto it = object.begin(); it != object.end(); ++it) {
      const std::string& key = it.key();
      if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
      const Info* info = Find(key);
      if (!info) ctx.At(key).Fail("unknown field " + Quote(key) + " of " + std::string(what));
      const FieldRange* range = info->range ? &*info->range : nullptr;
      if (ctx.checkOnly) info->check(it.value(), ctx.At(key), range);
      else setters.emplace_back(info->address, info->assign, info->member, info->prepare(it.value(), ctx.At(key), range));
    }
    for (const Info& i : list_) {
      if (i.use != FieldUse::Required) continue;
      const auto it = object.find(i.name);
      if (it == object.end()) ctx.Fail(std::string(what) + " needs the field \"" + i.name + "\"");
      if (it->is_null()) ctx.At(i.name).Fail(std::string(what) + " needs the field \"" + i.name + "\", not null");
    }
    return setters;
  }

  // The fields of `o` as a JSON object, in declaration order.
  [[nodiscard]] Json Write(const Owner& o) const {
    Json out = Json::object();
    // The address function serves setters too, so it takes a mutable owner; writing only reads.
    void* owner = const_cast<Owner*>(&o);
    for (const Info& i : list_) out[i.name] = i.write(i.address(owner, i.member));
    return out;
  }

 private:
  template <class T>
  Fields& AddField(const char* name, T Owner::*member, std::optional<FieldRange> range, FieldUse use) {
    using Ops = detail::FieldOps<T>;
    list_.push_back({name, use, range, detail::MemberSlot(member), &detail::MemberOf<Owner, T>, &Ops::Prepare,
                     &Ops::Check, &Ops::Assign, &Ops::Write});
    return *this;
  }
  const Info* Find(std::string_view name) const {
    for (const Info& i : list_)
      if (i.name == name) return &i;
    return nullptr;
  }
  std::vector<Info> list_;
};

// The field list of T (empty when T has no Describe), built once.
template <class T>
const Fields<T>& FieldsOf() {
  static const Fields<T> fields = [] {
    Fields<T> f;
    if constexpr (requires { T::Describe(f); }) T::Describe(f);
    return f;
  }();
  return fields;
}

// Authored records (a type with its own Describe that is not a component): a JSON object.
template <class T>
struct FieldCodec<T, std::enable_if_t<detail::Described<T> && !std::is_base_of_v<Component, T>>> {
  using Parsed = std::vector<FieldSetter>;
  static Parsed Parse(const Json& j, const ParseContext& ctx) { return FieldsOf<T>().Prepare(j, ctx, "record"); }
  static void Apply(T& out, const Parsed& p, const InstantiateContext* ic) {
    out = T{};
    for (const FieldSetter& set : p) set.Apply(&out, ic);
  }
  static Json Write(const T& v) { return FieldsOf<T>().Write(v); }
};

}  // namespace hs

#include "platform/content/content.h"
