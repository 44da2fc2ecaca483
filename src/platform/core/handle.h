// Handles: small value references to scene objects and components that read as none once their
// target is destroyed.
//
// Every SceneObject and Component takes a slot in one process-wide liveness table when it is
// made and gives it back when it is freed; giving it back bumps the slot's generation. A
// Ref<T> is (slot index, generation): it resolves to the target only while the generations
// match, so a stale handle reads as nullptr instead of dangling. Index 0 is never handed out,
// so a default Ref is none. Single-threaded, like the rest of the runtime.
#pragma once

#include <cstdint>
#include <type_traits>

namespace hs {

class Component;
class SceneObject;

// The process-wide liveness table. Only SceneObject and Component use it directly.
class Liveness {
 public:
  struct Id {
    uint32_t index = 0;       // = 0 (none)
    uint32_t generation = 0;  // matches the slot's generation while the target lives
  };

  // Takes a slot for `target` and returns its id.
  static Id Acquire(void* target);
  // Frees the slot; every id that named it reads as none from now on.
  static void Release(Id id);
  // The target of `id`, or nullptr when it was released.
  [[nodiscard]] static void* Resolve(Id id);
  // Number of slots in use (for tests and the debug console).
  [[nodiscard]] static int LiveCount();
};

// A checked reference to a SceneObject or to a component of type T.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: none converts implicitly
  Ref(T* target);         // NOLINT: a pointer converts implicitly
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : id_(other.Id()) {}  // NOLINT: upcasts are implicit

  // The target, or nullptr when none or destroyed.
  [[nodiscard]] T* Get() const;
  [[nodiscard]] bool IsValid() const { return Get() != nullptr; }
  explicit operator bool() const { return IsValid(); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }

  [[nodiscard]] Liveness::Id Id() const { return id_; }
  friend bool operator==(const Ref& a, const Ref& b) {
    return a.id_.index == b.id_.index && a.id_.generation == b.id_.generation;
  }

 private:
  Liveness::Id id_;
};

using ObjectRef = Ref<SceneObject>;

}  // namespace hs

#include "platform/core/handle_impl.h"
