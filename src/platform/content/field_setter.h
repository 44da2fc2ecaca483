// FieldSetter: one field's value as content gave it, parsed once when the file loads, set on
// every instance made from it (fields.h makes them, templates and config assets apply them).
//
// A setter is two plain function pointers (one finding the field in its owner, made once per
// owner and field type; one assigning the value, made once per field type), the member
// pointer and the parsed value: small plain values kept in place, the others on the heap
// (with a pointer that lets them go). So a field costs no closure type of its own: the game describes
// thousands of fields.
#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace hs {

struct InstantiateContext;

namespace detail {

// A pointer to a data member of some class, its type erased: every pointer to a data member
// has one size, and is kept as its bytes and read back as the type it was.
class MemberSlot {
 public:
  template <class Owner, class T>
  explicit MemberSlot(T Owner::*member) {
    static_assert(sizeof member == sizeof bytes_, "a pointer to a data member of an unusual size");
    std::memcpy(bytes_, &member, sizeof member);
  }
  template <class Owner, class T>
  [[nodiscard]] T Owner::*As() const {
    T Owner::*member;
    std::memcpy(&member, bytes_, sizeof member);
    return member;
  }

 private:
  struct Probe {
    int x;
  };
  alignas(std::ptrdiff_t) unsigned char bytes_[sizeof(int Probe::*)];
};

// The address of the member `slot` (a `T Owner::*`) of `owner` (an Owner).
template <class Owner, class T>
void* MemberOf(void* owner, const MemberSlot& slot) {
  return &(static_cast<Owner*>(owner)->*slot.As<Owner, T>());
}

}  // namespace detail

// A parsed value of any type, owned.
class ParsedValue {
 public:
  ParsedValue() = default;
  template <class P>
  static ParsedValue Of(P&& value) {
    using V = std::decay_t<P>;
    ParsedValue out;
    if constexpr (kInPlace<V>) {
      ::new (static_cast<void*>(out.bytes_)) V(std::forward<P>(value));
    } else {
      out.heap_ = new V(std::forward<P>(value));
      out.destroy_ = [](void* p) { delete static_cast<V*>(p); };
    }
    return out;
  }
  ParsedValue(ParsedValue&& other) noexcept { Take(other); }
  ParsedValue& operator=(ParsedValue&& other) noexcept {
    if (this != &other) {
      Free();
      Take(other);
    }
    return *this;
  }
  ~ParsedValue() { Free(); }

  // The value, as the type it was made of.
  template <class P>
  [[nodiscard]] const P& As() const {
    if constexpr (kInPlace<P>) return *std::launder(reinterpret_cast<const P*>(bytes_));
    else return *static_cast<const P*>(heap_);
  }

 private:
  static constexpr size_t kInPlaceBytes = 16;
  template <class V>
  static constexpr bool kInPlace =
      std::is_trivially_copyable_v<V> && sizeof(V) <= kInPlaceBytes && alignof(V) <= alignof(void*);

  void Take(ParsedValue& other) {
    destroy_ = std::exchange(other.destroy_, nullptr);
    if (destroy_ != nullptr) heap_ = other.heap_;
    else std::memcpy(bytes_, other.bytes_, kInPlaceBytes);  // a plain value (or nothing)
  }
  void Free() {
    if (destroy_ != nullptr) destroy_(heap_);
    destroy_ = nullptr;
  }

  void (*destroy_)(void*) = nullptr;  // set while the value is on the heap
  union {
    void* heap_;
    alignas(void*) unsigned char bytes_[kInPlaceBytes] = {};
  };
};

// Sets one field of an instance to a parsed value.
class FieldSetter {
 public:
  using Address = void* (*)(void* owner, const detail::MemberSlot&);
  using Assign = void (*)(void* field, const ParsedValue&, const InstantiateContext*);

  FieldSetter(Address address, Assign assign, detail::MemberSlot member, ParsedValue value)
      : address_(address), assign_(assign), member_(member), value_(std::move(value)) {}

  // `owner` is the instance, of the type whose fields made the setter (never a base of it).
  void Apply(void* owner, const InstantiateContext* ic) const { assign_(address_(owner, member_), value_, ic); }

 private:
  Address address_;
  Assign assign_;
  detail::MemberSlot member_;
  ParsedValue value_;
};

}  // namespace hs
