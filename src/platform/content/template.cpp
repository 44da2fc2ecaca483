#include "platform/content/template.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "platform/content/content.h"

namespace hs {

// The node tree of a template while it is being read: paths resolve against it.
class TemplateNodes {
 public:
  TemplateNodes(Content& content, std::vector<Template::Node>& nodes, const std::string& path)
      : content_(content), nodes_(nodes), expanding_{path}, files_{path} {}

  // `depth`: templates placed around this node; `level`: objects above it.
  int BuildNode(const Json& j, const ParseContext& ctx, int parent, bool fileRoot, int depth, int level);
  void PrepareComponents();
  [[nodiscard]] int Resolve(const ParseContext& ctx, const std::string& path) const;
  [[nodiscard]] int FindComponent(const ParseContext& ctx, int node, bool (*isA)(const Component*)) const;

 private:
  struct Pending {
    int node;
    size_t component;
    const Json* json;
    ParseContext ctx;
  };
  void ReadOwnKeys(const Json& j, const ParseContext& ctx, int index);
  void ReadComponents(const Json& j, const ParseContext& ctx, int index);
  void ReadChildren(const Json& j, const ParseContext& ctx, int index, int depth, int level);
  // " (from "FILE")" when node `node` was written in another file than the one being read in
  // `ctx`: a reference that stops there may be wrong there.
  [[nodiscard]] std::string FromAnotherFile(const ParseContext& ctx, int node) const;

  Content& content_;
  std::vector<Template::Node>& nodes_;
  std::vector<Pending> pending_;
  std::vector<std::string> expanding_;  // files whose nodes are being read, outermost first
  std::vector<std::string> files_;      // every file placed, once per placement
  std::vector<size_t> nodeFile_;        // the entry of files_ each node was written in
  size_t file_ = 0;                     // the entry of files_ being read
};

namespace {

void CheckKeys(const Json& j, const ParseContext& ctx) {
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!Template::IsNodeKey(it.key())) ctx.At(it.key()).Fail("unknown key " + Quote(it.key()) + " of an object");
}

std::string Stem(const std::string& path) { return std::filesystem::path(path).stem().string(); }
}  // namespace

bool Template::IsNodeKey(std::string_view key) {
  static const char* const kKeys[] = {"name", "active", "position", "rotation", "scale",
                                      "components", "children", "template", "under"};
  for (const char* k : kKeys)
    if (key == k) return true;
  return false;
}

int TemplateNodes::BuildNode(const Json& j, const ParseContext& ctx, int parent, bool fileRoot, int depth, int level) {
  ctx.Expect(j.is_object(), "an object", j);
  CheckKeys(j, ctx);
  if (depth > Template::kMaxNesting) ctx.Fail("templates nested too deeply");
  if (level >= Template::kMaxObjectDepth)
    ctx.Fail("objects nested more than " + std::to_string(Template::kMaxObjectDepth) + " deep");
  if (static_cast<int>(nodes_.size()) >= Template::kMaxObjects)
    ctx.Fail("the template makes more than " + std::to_string(Template::kMaxObjects) + " objects");
  int index;
  if (j.contains("template")) {
    const ParseContext at = ctx.At("template");
    at.Expect(j["template"].is_string(), "a content path", j["template"]);
    const std::string path = content_.CheckPath(j["template"].get<std::string>(), at);
    if (std::find(expanding_.begin(), expanding_.end(), path) != expanding_.end())
      at.Fail("template " + Quote(path) + " includes itself");
    expanding_.push_back(path);
    files_.push_back(path);
    const size_t outer = std::exchange(file_, files_.size() - 1);
    ParseContext inner{content_, content_.DisplayName(path), "", this, static_cast<int>(nodes_.size()),
                       ctx.checkOnly, ctx.buildNamed};
    index = BuildNode(content_.GetPlacedTemplateJson(path, at), inner, parent, true, depth + 1, level);
    file_ = outer;
    expanding_.pop_back();
    if (!j.contains("name")) nodes_[static_cast<size_t>(index)].name = Stem(path);
  } else {
    index = static_cast<int>(nodes_.size());
    nodes_.push_back({});
    nodeFile_.push_back(file_);
    nodes_.back().parent = parent;
    nodes_.back().name = fileRoot ? Stem(ctx.file) : "Object";
  }
  ReadOwnKeys(j, ctx, index);
  ReadComponents(j, ctx, index);
  ReadChildren(j, ctx, index, depth, level);
  return index;
}

void TemplateNodes::ReadOwnKeys(const Json& j, const ParseContext& ctx, int index) {
  Template::Node& n = nodes_[static_cast<size_t>(index)];
  if (j.contains("name")) n.name = FieldCodec<std::string>::Parse(j["name"], ctx.At("name"));
  if (j.contains("active")) n.active = FieldCodec<bool>::Parse(j["active"], ctx.At("active"));
  if (j.contains("position")) n.position = ParseVector<3>(j["position"], ctx.At("position"));
  if (j.contains("rotation")) n.rotation = QuatFromEuler(ParseVector<3>(j["rotation"], ctx.At("rotation")));
  if (j.contains("scale")) {
    const Json& s = j["scale"];
    n.scale = s.is_number() ? Vec3(FieldCodec<float>::Parse(s, ctx.At("scale"))) : ParseVector<3>(s, ctx.At("scale"));
  }
}

void TemplateNodes::ReadComponents(const Json& j, const ParseContext& ctx, int index) {
  if (!j.contains("components")) return;
  const Json& list = j["components"];
  const ParseContext listCtx = ctx.At("components");
  listCtx.Expect(list.is_array(), "an array of components", list);
  for (size_t i = 0; i < list.size(); ++i) {
    const ParseContext at = listCtx.At(i);
    const Json& entry = list[i];
    at.Expect(entry.is_object() && entry.contains("type") && entry["type"].is_string(),
              "a component object with a \"type\" string", entry);
    const std::string typeName = entry["type"].get<std::string>();
    const ComponentType* type = ComponentRegistry::Global().Find(typeName);
    if (!type) at.At("type").Fail("unknown component type " + Quote(typeName));
    auto& specs = nodes_[static_cast<size_t>(index)].components;
    specs.push_back({type, {}});
    pending_.push_back({index, specs.size() - 1, &entry, at});
  }
}

void TemplateNodes::ReadChildren(const Json& j, const ParseContext& ctx, int index, int depth, int level) {
  if (!j.contains("children")) return;
  const Json& list = j["children"];
  const ParseContext listCtx = ctx.At("children");
  listCtx.Expect(list.is_array(), "an array of objects", list);
  for (size_t i = 0; i < list.size(); ++i) {
    // "under": the child goes below an object inside this one, by path from it (a bone of an
    // included template).
    const Json& child = list[i];
    int parent = index;
    if (child.is_object() && child.contains("under")) {
      const ParseContext at = listCtx.At(i).At("under");
      at.Expect(child["under"].is_string(), "an object path", child["under"]);
      ParseContext from = at;
      from.pathRoot = index;
      parent = Resolve(from, child["under"].get<std::string>());
    }
    BuildNode(child, listCtx.At(i), parent, false, depth, level + 1);
  }
}

void TemplateNodes::PrepareComponents() {
  // Only now is the whole tree known, so references may point at objects written later.
  for (const Pending& p : pending_) {
    auto& spec = nodes_[static_cast<size_t>(p.node)].components[p.component];
    spec.setters = spec.type->prepare(*p.json, p.ctx, spec.type->what);
  }
}

int TemplateNodes::Resolve(const ParseContext& ctx, const std::string& path) const {
  int at = ctx.pathRoot;
  size_t start = 0;
  while (start <= path.size() && !path.empty()) {
    const size_t slash = path.find('/', start);
    const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (name == "..") {
      at = nodes_[static_cast<size_t>(at)].parent;
      if (at < 0) ctx.Fail("object path " + Quote(path) + " climbs above the template");
    } else if (!name.empty() && name != ".") {
      int found = -1;
      for (size_t i = static_cast<size_t>(at) + 1; i < nodes_.size() && found < 0; ++i)
        if (nodes_[i].parent == at && nodes_[i].name == name) found = static_cast<int>(i);
      if (found < 0) {
        const std::string from = FromAnotherFile(ctx, at);
        ctx.Fail("no object at path " + Quote(path) +
                 (from.empty() ? "" : ": " + Quote(nodes_[static_cast<size_t>(at)].name) + from + " has no child " + Quote(name)));
      }
      at = found;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return at;
}

int TemplateNodes::FindComponent(const ParseContext& ctx, int node, bool (*isA)(const Component*)) const {
  const auto& specs = nodes_[static_cast<size_t>(node)].components;
  for (size_t i = 0; i < specs.size(); ++i)
    if (isA(specs[i].type->prototype.get())) return static_cast<int>(i);
  ctx.Fail("object " + Quote(nodes_[static_cast<size_t>(node)].name) + FromAnotherFile(ctx, node) +
           " has no component of this field's type");
}

std::string TemplateNodes::FromAnotherFile(const ParseContext& ctx, int node) const {
  const std::string& file = files_[nodeFile_[static_cast<size_t>(node)]];
  return content_.DisplayName(file) == ctx.file.str() ? "" : " (from " + Quote(file) + ")";
}

namespace detail {
int ResolveObjectPath(const ParseContext& ctx, const Json& j) {
  if (!ctx.nodes) ctx.Fail("object references are allowed only inside templates");
  ctx.Expect(j.is_string(), "an object path", j);
  return ctx.nodes->Resolve(ctx, j.get<std::string>());
}

int FindComponentOnNode(const ParseContext& ctx, int node, bool (*isA)(const Component*)) {
  return ctx.nodes->FindComponent(ctx, node, isA);
}

void BuildTemplate(const Template& t) { t.Build(); }
}  // namespace detail

void Template::Read(bool checkOnly) const {
  nodes_.clear();
  TemplateNodes nodes(*content_, nodes_, path_);
  ParseContext ctx{*content_, content_->DisplayName(path_), "", &nodes, 0, checkOnly, !checkOnly};
  nodes.BuildNode(content_->GetJson(path_), ctx, -1, true, 0, 0);
  nodes.PrepareComponents();
  built_ = !checkOnly;
}

std::unique_ptr<Template> Template::Check(Content& content, const std::string& path) {
  auto t = std::make_unique<Template>();
  t->content_ = &content;
  t->path_ = path;
  t->Read(true);
  return t;
}

int Template::NodeCount() const { return static_cast<int>(nodes_.size()); }

void Template::Build() const {
  if (!built_) Read(false);
}

SceneObject& Template::Instantiate(Scene& scene, SceneObject* parent) const {
  Build();
  scene.BeginBuilding();
  SceneObject& root = Make(scene, parent);
  scene.EndBuilding(root);
  return root;
}

SceneObject& Template::Instantiate(Scene& scene, SceneObject* parent, Vec3 position, Quat rotation) const {
  Build();
  scene.BeginBuilding();
  SceneObject& root = Make(scene, parent);
  root.transform.SetPosition(position);
  root.transform.SetRotation(rotation);
  scene.EndBuilding(root);
  return root;
}

SceneObject& Template::Make(Scene& scene, SceneObject* parent) const {
  InstantiateContext ic;
  ic.objects.resize(nodes_.size());
  ic.components.resize(nodes_.size());
  for (size_t i = 0; i < nodes_.size(); ++i) {
    const Node& n = nodes_[i];
    SceneObject* under = n.parent < 0 ? parent : ic.objects[static_cast<size_t>(n.parent)];
    SceneObject& o = scene.CreateObject(n.name, under);
    o.SetActive(n.active);
    o.transform.SetLocalPosition(n.position);
    o.transform.SetLocalRotation(n.rotation);
    o.transform.SetLocalScale(n.scale);
    ic.objects[i] = &o;
    for (const ComponentSpec& spec : n.components) ic.components[i].push_back(&o.AddComponent(spec.type->make()));
  }
  for (size_t i = 0; i < nodes_.size(); ++i)
    for (size_t k = 0; k < nodes_[i].components.size(); ++k) {
      const ComponentSpec& spec = nodes_[i].components[k];
      void* fields = spec.type->fieldsOf(*ic.components[i][k]);
      for (const FieldSetter& set : spec.setters) set.Apply(fields, &ic);
    }
  return *ic.objects[0];
}

}  // namespace hs
