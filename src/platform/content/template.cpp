#include "platform/content/template.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "platform/content/content.h"

namespace hs {

// The node tree of a template while it is being read: paths resolve against it.
class TemplateNodes {
 public:
  // `document`: the parsed file `path`.
  TemplateNodes(Content& content, std::vector<Template::Node>& nodes, const std::string& path, const Json& document)
      : content_(content), nodes_(nodes), expanding_{path}, files_{path}, document_(&document) {}

  // `depth`: templates placed around this node; `level`: objects above it.
  int BuildNode(const Json& j, const ParseContext& ctx, int parent, bool fileRoot, int depth, int level);
  void PrepareComponents();
  // Gives Content the templates placed in this one whose object paths all stayed inside them
  // (after a check that found nothing wrong).
  void KeepPlaced() const;
  [[nodiscard]] int Resolve(const ParseContext& ctx, const std::string& path) const;
  [[nodiscard]] int FindComponent(const ParseContext& ctx, int node, bool (*isA)(const Component*)) const;

 private:
  struct Pending {
    int node;
    size_t component;
    const Json* json;
    ParseContext ctx;
    int placement;  // the innermost placement it was written in, -1 for none
  };
  // A template placed in the one being read, and what reading it found out.
  struct Placement {
    std::string file;
    int root;
    int outer;               // the placement it is in, -1 for none
    int depth, level;        // of its root
    int deepest, lowest;     // the largest depth and level read inside it
    size_t firstFile;        // its own entry of files_
    int end = -1;            // one past its last node, once read
    size_t endFile = 0;
    Template::Node rootAsRead{};  // before the placing node overrides the root
    bool inside = true;           // every object path read in it stayed inside it
  };
  void ReadOwnKeys(const Json& j, const ParseContext& ctx, int index);
  void ReadComponents(const Json& j, const ParseContext& ctx, int index);
  void ReadChildren(const Json& j, const ParseContext& ctx, int index, int depth, int level);
  // Places the template `path` named at `at` with its root at `depth` and `level`.
  int ReadPlaced(const std::string& path, const ParseContext& at, const ParseContext& ctx, int parent, int depth, int level);
  // The template `path` as judged before, when placing it here would judge it the same.
  [[nodiscard]] const PlacedTemplate* Reusable(const std::string& path, int depth, int level) const;
  int Place(const PlacedTemplate& placed, int parent, int depth, int level);
  void Deepen(int placement, int depth, int level);
  // An object path read in the current placement reached node `node`, or its component `component`.
  void NoteReached(int node) const;
  void NoteComponent(int node, size_t component) const;
  [[nodiscard]] static Template::Node WithoutSetters(const Template::Node& n, int parent);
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
  const Json* document_;                // the parsed file being read
  // Every template placed by reading its file; object paths (resolved through the contexts'
  // const pointer) find out whether they stay inside.
  mutable std::vector<Placement> placements_;
  int placement_ = -1;  // the innermost placement being read or judged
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
  if (placement_ >= 0) Deepen(placement_, depth, level);
  int index;
  if (j.contains("template")) {
    const ParseContext at = ctx.At("template");
    at.Expect(j["template"].is_string(), "a content path", j["template"]);
    const std::string path = content_.CheckPath(j["template"].get<std::string>(), at);
    if (std::find(expanding_.begin(), expanding_.end(), path) != expanding_.end())
      at.Fail("template " + Quote(path) + " includes itself");
    const PlacedTemplate* placed = ctx.checkOnly ? Reusable(path, depth + 1, level) : nullptr;
    index = placed ? Place(*placed, parent, depth + 1, level) : ReadPlaced(path, at, ctx, parent, depth + 1, level);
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

int TemplateNodes::ReadPlaced(const std::string& path, const ParseContext& at, const ParseContext& ctx, int parent,
                              int depth, int level) {
  expanding_.push_back(path);
  files_.push_back(path);
  const size_t outerFile = std::exchange(file_, files_.size() - 1);
  const int outer = std::exchange(placement_, static_cast<int>(placements_.size()));
  placements_.push_back({path, static_cast<int>(nodes_.size()), outer, depth, level, depth, level, file_, -1, 0, {}, true});
  ParseContext inner{content_, content_.DisplayName(path), "", this, static_cast<int>(nodes_.size()),
                     ctx.checkOnly, ctx.buildNamed};
  const Json& placed = content_.GetPlacedTemplateJson(path, at);
  const Json* outerDocument = std::exchange(document_, &placed);
  const int index = BuildNode(placed, inner, parent, true, depth, level);
  document_ = outerDocument;
  Placement& read = placements_[static_cast<size_t>(placement_)];
  read.end = static_cast<int>(nodes_.size());
  read.endFile = files_.size();
  const Template::Node& root = nodes_[static_cast<size_t>(index)];
  read.rootAsRead = WithoutSetters(root, -1);
  if (outer >= 0) Deepen(outer, read.deepest, read.lowest);
  placement_ = outer;
  file_ = outerFile;
  expanding_.pop_back();
  return index;
}

const PlacedTemplate* TemplateNodes::Reusable(const std::string& path, int depth, int level) const {
  const PlacedTemplate* placed = content_.FindPlaced(path);
  if (!placed) return nullptr;
  // Near a bound, reading it again finds where it is crossed. Nothing else can come out
  // otherwise: the files it places and names were loaded by its first placement, so placing
  // it again can neither include itself nor name a file being loaded.
  if (nodes_.size() + placed->nodes.size() >= Template::kMaxObjects || depth + placed->nesting > Template::kMaxNesting ||
      level + placed->levels >= Template::kMaxObjectDepth)
    return nullptr;
  return placed;
}

int TemplateNodes::Place(const PlacedTemplate& placed, int parent, int depth, int level) {
  const int root = static_cast<int>(nodes_.size());
  const size_t firstFile = files_.size();
  files_.insert(files_.end(), placed.files.begin(), placed.files.end());
  for (size_t i = 0; i < placed.nodes.size(); ++i) {
    const Template::Node& n = placed.nodes[i];
    nodes_.push_back(WithoutSetters(n, n.parent < 0 ? parent : n.parent + root));
    nodeFile_.push_back(firstFile + placed.nodeFile[i]);
  }
  if (placement_ >= 0) Deepen(placement_, depth + placed.nesting, level + placed.levels);
  return root;
}

void TemplateNodes::Deepen(int placement, int depth, int level) {
  Placement& p = placements_[static_cast<size_t>(placement)];
  p.deepest = std::max(p.deepest, depth);
  p.lowest = std::max(p.lowest, level);
}

void TemplateNodes::NoteReached(int node) const {
  for (int i = placement_; i >= 0; i = placements_[static_cast<size_t>(i)].outer) {
    Placement& p = placements_[static_cast<size_t>(i)];
    if (node < p.root || (p.end >= 0 && node >= p.end)) p.inside = false;
  }
}

void TemplateNodes::NoteComponent(int node, size_t component) const {
  // Only a placement's root takes components from outside it (those of the placing node).
  for (int i = placement_; i >= 0; i = placements_[static_cast<size_t>(i)].outer) {
    Placement& p = placements_[static_cast<size_t>(i)];
    if (node == p.root && component >= p.rootAsRead.components.size()) p.inside = false;
  }
}

Template::Node TemplateNodes::WithoutSetters(const Template::Node& n, int parent) {
  Template::Node out{n.name, parent, n.active, n.position, n.rotation, n.scale, {}};
  out.components.reserve(n.components.size());
  for (const auto& c : n.components) out.components.push_back({c.type, {}});
  return out;
}

void TemplateNodes::KeepPlaced() const {
  for (const Placement& p : placements_) {
    if (!p.inside || content_.FindPlaced(p.file)) continue;
    auto placed = std::make_unique<PlacedTemplate>();
    for (int i = p.root; i < p.end; ++i) {
      const Template::Node& n = i == p.root ? p.rootAsRead : nodes_[static_cast<size_t>(i)];
      placed->nodes.push_back(WithoutSetters(n, i == p.root ? -1 : n.parent - p.root));
      placed->nodeFile.push_back(nodeFile_[static_cast<size_t>(i)] - p.firstFile);
    }
    placed->files.assign(files_.begin() + static_cast<std::ptrdiff_t>(p.firstFile),
                         files_.begin() + static_cast<std::ptrdiff_t>(p.endFile));
    placed->nesting = p.deepest - p.depth;
    placed->levels = p.lowest - p.level;
    content_.KeepPlaced(p.file, std::move(placed));
  }
}

void TemplateNodes::ReadOwnKeys(const Json& j, const ParseContext& ctx, int index) {
  // This reference holds only because nothing here appends to nodes_. Absent keys leave the value
  // as it was, be it the default or the included root's.
  Template::Node& n = nodes_[static_cast<size_t>(index)];
  if (j.contains("name")) n.name = FieldCodec<std::string>::Parse(j["name"], ctx.At("name"));
  if (j.contains("active")) n.active = FieldCodec<bool>::Parse(j["active"], ctx.At("active"));
  if (j.contains("position")) n.position = ParseVector<3>(j["position"], ctx.At("position"));
  if (j.contains("rotation")) n.rotation = QuatFromEuler(ParseVector<3>(j["rotation"], ctx.At("rotation")));
  if (j.contains("scale")) {
    const Json& s = j["scale"];
    // A single number scales all three axes: 2 becomes (2, 2, 2).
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
    // Its path is found in the file only if a message shows it: most components have none.
    const ParseContext later{content_, ctx.file, JsonPath::Within(*document_, entry), this, ctx.pathRoot,
                             ctx.checkOnly, ctx.buildNamed};
    pending_.push_back({index, specs.size() - 1, &entry, later, placement_});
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
    // A child that is not an object falls through to BuildNode, which reports it.
    if (child.is_object() && child.contains("under")) {
      const ParseContext at = listCtx.At(i).At("under");
      at.Expect(child["under"].is_string(), "an object path", child["under"]);
      ParseContext from = at;
      // The path starts at this object, not at the file's root. Only nodes already read can be
      // found: those of an included template and earlier siblings with their descendants.
      from.pathRoot = index;
      parent = Resolve(from, child["under"].get<std::string>());
    }
    BuildNode(child, listCtx.At(i), parent, false, depth, level + 1);
  }
}

void TemplateNodes::PrepareComponents() {
  // Only now is the whole tree known, so references may point at objects written later.
  for (const Pending& p : pending_) {
    placement_ = p.placement;
    auto& spec = nodes_[static_cast<size_t>(p.node)].components[p.component];
    spec.setters = spec.type->prepare(*p.json, p.ctx, spec.type->what);
  }
  placement_ = -1;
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
      NoteReached(at);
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
      NoteReached(at);
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return at;
}

int TemplateNodes::FindComponent(const ParseContext& ctx, int node, bool (*isA)(const Component*)) const {
  const auto& specs = nodes_[static_cast<size_t>(node)].components;
  for (size_t i = 0; i < specs.size(); ++i)
    if (isA(specs[i].type->prototype.get())) {
      NoteComponent(node, i);
      return static_cast<int>(i);
    }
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
  const Json& document = content_->GetJson(path_);
  TemplateNodes nodes(*content_, nodes_, path_, document);
  ParseContext ctx{*content_, content_->DisplayName(path_), "", &nodes, 0, checkOnly, !checkOnly};
  nodes.BuildNode(document, ctx, -1, true, 0, 0);
  nodes.PrepareComponents();
  if (checkOnly) nodes.KeepPlaced();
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
