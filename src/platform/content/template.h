// Template: an object tree described in a content file, ready to instantiate any number of
// times.
//
// A template file is one JSON object, a node:
//   {
//     "name": "Arrow",                 object name (default: the file's stem)
//     "active": true,                  own active flag (default true)
//     "position": [0, 0, 0],           local position (default 0)
//     "rotation": [0, 90, 0],          local Euler angles in degrees (default 0)
//     "scale": [1, 1, 1] or 1,         local scale (default 1)
//     "components": [ {"type": "Rigidbody", "mass": 2}, ... ],   fields: fields.h
//     "children": [ node, ... ]
//   }
// A node may instead say "template": "templates/rig.json" to place a whole other template
// there; its own "name", "active", pose, "components" and "children" then override and extend
// that template's root. Paths inside the other file stay relative to its own root; paths
// written here are relative to this file's root. A child may say "under": "Pelvis/Spine" to
// go below an object inside its parent instead (a weapon in a bone of an included rig).
//
// Everything (field types, unknown fields, object and component references, other files) is
// checked when the file is loaded, so instantiating cannot fail. Loading only checks: the
// template is built (its setters made) when it is first instantiated, with every template it
// names, so a level list names every level's template and checks them all at start-up, and
// making a level builds that level and what it makes later (its stickmen, their projectiles). So are the template's
// bounds: at most kMaxObjects objects in the whole tree (placed templates included), at most
// kMaxObjectDepth objects from the root down, and templates placed at most kMaxNesting deep.
#pragma once

#include <string>
#include <vector>

#include "platform/content/component_registry.h"
#include "platform/core/scene.h"

namespace hs {

class Template {
 public:
  static constexpr int kMaxObjects = 10000;   // the game's largest template has a few hundred
  static constexpr int kMaxObjectDepth = 64;  // the game's deepest tree is about 12
  static constexpr int kMaxNesting = 16;      // templates placed inside placed templates

  // Whether `key` is one of a node's keys ("name", "components", "template"...).
  [[nodiscard]] static bool IsNodeKey(std::string_view key);

  // Builds the whole tree under `parent` (nullptr: top level), then creates and activates each
  // component, parents before children, in component order; returns the root.
  SceneObject& Instantiate(Scene& scene, SceneObject* parent = nullptr) const;
  // The same, with the root put at the world `position` and `rotation` before any component
  // is created (a stickman made at a spawn point sees that point from its first callback).
  SceneObject& Instantiate(Scene& scene, SceneObject* parent, Vec3 position, Quat rotation) const;

  [[nodiscard]] const std::string& Path() const { return path_; }
  [[nodiscard]] int NodeCount() const;
  [[nodiscard]] bool IsBuilt() const { return built_; }
  // Builds it now, and every template it names, if not built yet (Instantiate does it too).
  void Build() const;

  // Checks a template's parsed file as building it would, and returns it unbuilt (used by
  // Content); a problem is a ContentError.
  static std::unique_ptr<Template> Check(Content& content, const std::string& path);

 private:
  friend class TemplateNodes;
  friend struct PlacedTemplate;
  // Reads the file into nodes_, with setters unless only checking.
  void Read(bool checkOnly) const;
  // Makes the tree of objects without running a callback; the caller ends the building.
  SceneObject& Make(Scene& scene, SceneObject* parent) const;
  struct ComponentSpec {
    const ComponentType* type;
    std::vector<FieldSetter> setters;
  };
  struct Node {
    std::string name;
    int parent = -1;
    bool active = true;
    Vec3 position{0.0f};
    Quat rotation = IdentityRotation();
    Vec3 scale{1.0f};
    std::vector<ComponentSpec> components;
  };
  Content* content_ = nullptr;
  std::string path_;
  // Read again with its setters at the first instantiation: checked files cannot fail then.
  mutable bool built_ = false;
  mutable std::vector<Node> nodes_;  // parents before children
};

// A template as it is placed inside others, kept by Content from the first placement checked
// whose object paths all stayed inside it: its values are judged the same wherever it goes,
// so placing it again (only checking) copies its objects instead of reading it again. A
// placement near a bound of the template it goes into reads the file again.
struct PlacedTemplate {
  std::vector<Template::Node> nodes;  // parents relative to the root (the root's is -1), no setters
  std::vector<std::string> files;     // the files placed in it, itself first
  std::vector<size_t> nodeFile;       // the entry of `files` each node was written in
  int nesting = 0;                    // templates placed inside it, at most
  int levels = 0;                     // objects below its root, at most
};

}  // namespace hs
