// GameEvent<Args...>: one notification of the game event bus (game_events.h), a slot holding an
// ordered list of handlers.
//
// A handler is a pair (receiving object, member operation):
//   GameEvents::RefreshLevel.Register<&GameManager::LevelRefresh>(*this);    // in OnActivated
//   GameEvents::RefreshLevel.Unregister<&GameManager::LevelRefresh>(*this);  // in OnDeactivated
//   if (GameEvents::ExpandHole.HasHandlers()) GameEvents::ExpandHole.Raise(2);
// Rules:
//   - Register appends; registering the same pair twice makes two entries.
//   - Unregister removes the last entry equal to the pair; with none, nothing changes.
//   - Raise calls every handler of the list as it stood when the raise began, in list order:
//     a handler removed during the raise is still called by it, one added during it is first
//     called by the next raise. A handler may raise other notifications (or this one); they
//     run at once, nested.
// The list is copied into a snapshot buffer kept per nesting depth, so raising allocates
// nothing once the slot has been raised at that depth with as many handlers before.
//
// Tracing: while GameEventTrace::hook is set (holesiege --trace FILE), every raise that reaches
// at least one handler is handed to it first, with the notification's name and its arguments
// as one JSON array: numbers, booleans, vectors as arrays, objects by name
// ("[2]", "[[10,9.8,-9],true]", "[\"HoleCenter\"]"). Unset (the default), a raise tests one
// pointer and formats nothing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/math.h"

namespace hs {
class Transform;
}

namespace hs::game {

struct GameEventTrace {
  GameEventTrace() = delete;
  using Hook = void (*)(std::string_view event, std::string_view args);
  static inline Hook hook = nullptr;  // = none: no trace

  // The arguments of a traced raise, appended to `out` as JSON values.
  static void Append(std::string& out, bool value);
  static void Append(std::string& out, int value);
  static void Append(std::string& out, float value);
  static void Append(std::string& out, const Vec3& value);
  static void Append(std::string& out, const Transform& value);  // the object's name
  static void Append(std::string& out, const std::vector<int>& value);
  template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
  static void Append(std::string& out, E value) {
    Append(out, static_cast<int>(value));
  }
  // Formats the arguments as a JSON array and hands them to the hook.
  template <class... Values>
  static void Call(const char* event, const Values&... values) {
    std::string& text = Buffer();
    text.clear();
    text.push_back('[');
    [[maybe_unused]] bool first = true;
    (AppendItem(text, first, values), ...);
    text.push_back(']');
    hook(event, text);
  }

 private:
  static std::string& Buffer();  // one text, reused by every traced raise
  template <class Value>
  static void AppendItem(std::string& text, bool& first, const Value& value) {
    if (!first) text.push_back(',');
    first = false;
    Append(text, value);
  }
};

template <class... Args>
class GameEvent {
 public:
  GameEvent() = default;
  // `name` is how traces call it: the notification's name (GameEvents), a literal.
  explicit GameEvent(const char* name) : name_(name) {}

  [[nodiscard]] const char* Name() const { return name_; }

  template <auto Operation, class Receiver>
  void Register(Receiver& receiver) {
    handlers_.push_back({&receiver, &Call<Operation, Receiver>});
    // The outermost raise's copy of the handlers keeps room for all of them, taken now.
    if (snapshots_.empty()) snapshots_.emplace_back();
    snapshots_[0].reserve(handlers_.capacity());
  }

  template <auto Operation, class Receiver>
  void Unregister(Receiver& receiver) {
    const Handler wanted{&receiver, &Call<Operation, Receiver>};
    for (size_t i = handlers_.size(); i-- > 0;)
      if (handlers_[i] == wanted) {
        handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
  }

  [[nodiscard]] bool HasHandlers() const { return !handlers_.empty(); }
  [[nodiscard]] int HandlerCount() const { return static_cast<int>(handlers_.size()); }

  void Raise(Args... args) {
    if (handlers_.empty()) return;
    if (GameEventTrace::hook) GameEventTrace::Call(name_, args...);
    const size_t depth = depth_++;
    if (snapshots_.size() <= depth) snapshots_.emplace_back();
    snapshots_[depth].assign(handlers_.begin(), handlers_.end());
    // Indexed afresh on every call: a nested raise of this slot may grow `snapshots_`.
    for (size_t i = 0; i < snapshots_[depth].size(); ++i) {
      const Handler h = snapshots_[depth][i];
      h.call(h.receiver, args...);
    }
    --depth_;
  }

 private:
  struct Handler {
    void* receiver;
    void (*call)(void*, Args...);
    friend bool operator==(const Handler&, const Handler&) = default;
  };

  // One function per (receiver type, operation): its address is the operation's identity.
  template <auto Operation, class Receiver>
  static void Call(void* receiver, Args... args) {
    (static_cast<Receiver*>(receiver)->*Operation)(args...);
  }

  const char* name_ = "";
  std::vector<Handler> handlers_;
  std::vector<std::vector<Handler>> snapshots_;  // one per nesting depth, reused
  size_t depth_ = 0;
};

}  // namespace hs::game
