// ComponentRegistry: the component types that content files may name, with their fields.
//
// Each module registers its types once at start-up (RegisterPhysicsComponents() and the like,
// called by the programs and tests that need them):
//   ComponentRegistry::Global().Add<ObjectPool>("ObjectPool");
// A template's component entry {"type": "ObjectPool", "maxArrowsCount": 70} then makes an
// ObjectPool and sets its fields (fields.h). Adding a name twice keeps the first.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/fields.h"

namespace hs {


struct ComponentType {
  std::string name;
  std::string what;  // "component NAME", as content errors name it
  std::unique_ptr<Component> (*make)();
  // A default-made instance: its fields are the defaults, and references check against it.
  std::unique_ptr<Component> prototype;
  // Parses the fields of one component entry (all keys but "type"); errors name `what`.
  std::vector<FieldSetter> (*prepare)(const Json&, const ParseContext&, std::string_view what);
  // The instance that the setters of `c` (a component of this type) apply to.
  void* (*fieldsOf)(Component& c);
  // The fields of an instance as JSON, in declaration order (defaults: write(*prototype)).
  Json (*write)(const Component&);
};

class ComponentRegistry {
 public:
  static ComponentRegistry& Global();

  template <class T>
  void Add(std::string name);
  [[nodiscard]] const ComponentType* Find(std::string_view name) const;
  // The registered type of a component instance, or nullptr (for the inspector).
  [[nodiscard]] const ComponentType* TypeOf(const Component& c) const;
  [[nodiscard]] std::vector<const ComponentType*> All() const;

 private:
  std::vector<std::unique_ptr<ComponentType>> types_;
  std::vector<bool (*)(const Component&)> isExactly_;
};

template <class T>
void ComponentRegistry::Add(std::string name) {
  static_assert(std::is_base_of_v<Component, T>, "only components are registered");
  if (Find(name)) return;
  auto type = std::make_unique<ComponentType>();
  type->name = std::move(name);
  type->what = "component " + type->name;
  type->make = []() -> std::unique_ptr<Component> { return Component::Make<T>(); };
  type->prototype = std::make_unique<T>();
  type->prepare = [](const Json& j, const ParseContext& ctx, std::string_view what) {
    return FieldsOf<T>().Prepare(j, ctx, what, {"type"});
  };
  type->fieldsOf = [](Component& c) -> void* { return &static_cast<T&>(c); };
  type->write = [](const Component& c) { return FieldsOf<T>().Write(static_cast<const T&>(c)); };
  types_.push_back(std::move(type));
  isExactly_.push_back([](const Component& c) { return typeid(c) == typeid(T); });
}

}  // namespace hs
