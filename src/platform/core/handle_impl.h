// Inline part of handle.h: resolving a Ref needs the complete Component and SceneObject types
// only at the point of use, so the definitions live here as templates.
#pragma once

namespace hs {

namespace detail {
Liveness::Id LivenessIdOf(const Component* c);
Liveness::Id LivenessIdOf(const SceneObject* o);
Component* AsComponent(void* slotTarget);
SceneObject* AsObject(void* slotTarget);
}  // namespace detail

template <class T>
Ref<T>::Ref(T* target) {
  if (target) id_ = detail::LivenessIdOf(target);
}

template <class T>
T* Ref<T>::Get() const {
  if (id_.index == 0) return nullptr;
  void* p = Liveness::Resolve(id_);
  if (!p) return nullptr;
  if constexpr (std::is_same_v<T, SceneObject>) {
    return detail::AsObject(p);
  } else {
    // Slots of components hold Component*; a Ref<T> is only ever made from a T*.
    return static_cast<T*>(detail::AsComponent(p));
  }
}

}  // namespace hs
