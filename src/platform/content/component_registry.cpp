/*
 * Answers lookups by scanning in registration order. types_ and isExactly_ run in parallel, index
 * for index, so whatever changes one must change both.
 */
#include "platform/content/component_registry.h"

namespace hs {

ComponentRegistry& ComponentRegistry::Global() {
  static ComponentRegistry registry;
  return registry;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  for (const auto& t : types_)
    if (t->name == name) return t.get();
  return nullptr;
}

// Matches the exact class: an instance of an unregistered subclass yields nullptr.
const ComponentType* ComponentRegistry::TypeOf(const Component& c) const {
  for (size_t i = 0; i < types_.size(); ++i)
    if (isExactly_[i](c)) return types_[i].get();
  return nullptr;
}

std::vector<const ComponentType*> ComponentRegistry::All() const {
  std::vector<const ComponentType*> out;
  for (const auto& t : types_) out.push_back(t.get());
  return out;
}

}  // namespace hs
