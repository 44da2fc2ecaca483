// ComponentRegistry: the component types that content files may name, with their fields.
//
// Each module registers its types once at start-up (RegisterPhysicsComponents() and the like,
// called by the programs and tests that need them):
//   ComponentRegistry::Global().Add<ObjectPool>("ObjectPool");
// A template's component entry {"type": "ObjectPool", "maxArrowsCount": 70} then makes an
// ObjectPool and sets its fields (fields.h). Adding a name twice keeps the first.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/fields.h"

namespace hs {

using ComponentSetter = std::function<void(Component&, const InstantiateContext*)>;

struct ComponentType {
  std::string name;
  std::function<std::unique_ptr<Component>()> make;
  // A default-made instance: its fields are the defaults, and references check against it.
  std::unique_ptr<Component> prototype;
  // Parses the fields of one component entry (all keys but "type").
  std::function<std::vector<ComponentSetter>(const Json&, const ParseContext&)> prepare;
  // The fields of an instance as JSON, in declaration order (defaults: Write(*prototype)).
  std::function<Json(const Component&)> write;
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
  std::vector<std::function<bool(const Component&)>> isExactly_;
};

template <class T>
void ComponentRegistry::Add(std::string name) {
  static_assert(std::is_base_of_v<Component, T>, "only components are registered");
  if (Find(name)) return;
  auto type = std::make_unique<ComponentType>();
  type->name = std::move(name);
  type->make = [] { return std::make_unique<T>(); };
  type->prototype = std::make_unique<T>();
  const std::string typeName = type->name;
  type->prepare = [typeName](const Json& j, const ParseContext& ctx) {
    std::vector<ComponentSetter> out;
    for (auto& set : FieldsOf<T>().Prepare(j, ctx, "component " + typeName, {"type"}))
      out.push_back([set](Component& c, const InstantiateContext* ic) { set(static_cast<T&>(c), ic); });
    return out;
  };
  type->write = [](const Component& c) { return FieldsOf<T>().Write(static_cast<const T&>(c)); };
  types_.push_back(std::move(type));
  isExactly_.push_back([](const Component& c) { return typeid(c) == typeid(T); });
}

}  // namespace hs
