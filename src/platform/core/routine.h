// Routines: timed sequences written as C++20 coroutines, owned by a component.
//
//   hs::Routine Kostyl() {
//     co_await hs::WaitSeconds(3.01f);
//     win = false;
//   }
//   ...
//   kostyl = StartRoutine(Kostyl());   // runs at once up to its first wait
//
// A timed wait resumes at the first frame boundary at which at least that much simulated time
// has passed since the wait began; NextFrame resumes at the next frame. Neither resumes in the
// frame in which it began. Routines resume in the frame's routine stage, after frame updates.
// A routine ends when its body returns, when StopRoutine or StopAllRoutines is called on its
// owner, and when its owner becomes inactive or is destroyed. Starting one on an inactive
// component does nothing and returns an empty handle.
//
// A routine's frame (its locals and where it waits) comes from a pool of frames kept per size
// class, so starting routines allocates nothing once as many have been alive at once before
// (the battle starts several per volley).
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/handle.h"

namespace hs {

class Component;
class RoutineScheduler;

// The coroutine type of a routine. Made by calling a coroutine function; it does nothing
// until it is given to Component::StartRoutine.
class Routine {
 public:
  struct promise_type {
    RoutineScheduler* scheduler = nullptr;  // set when started
    double wakeTime = 0.0;                  // simulated seconds at which a timed wait is over
    int64_t suspendedFrame = 0;             // frame in which the current wait began

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // The frame's memory, from the pool of routine frames.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&&) = delete;
  Routine(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine over to the scheduler (used by StartRoutine).
  Handle Release();

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// Wait until at least `seconds` of simulated time have passed.
struct WaitSeconds {
  float seconds;  // >= 0
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Wait for the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// A started routine, as its owner and tests see it. Empty when the start did nothing. Ids are
// unique in the whole process, so a handle never names a routine of another scene, and a
// handle whose owner (or scene) is gone reads as not running.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  [[nodiscard]] bool IsRunning() const;
  [[nodiscard]] bool IsEmpty() const { return id_ == 0; }

 private:
  friend class RoutineScheduler;
  RoutineHandle(Component& owner, uint64_t id);
  Ref<Component> owner_;
  uint64_t id_ = 0;  // = 0 (empty)
};

// Runs every routine of one scene. Owned by Scene; components reach it through StartRoutine.
class RoutineScheduler {
 public:
  // Room for kRoutineRoom routines at once is taken here, so that starting one in a frame
  // does not grow the list.
  static constexpr size_t kRoutineRoom = 256;
  RoutineScheduler(const double& now, const int64_t& frame) : now_(now), frame_(frame) { entries_.reserve(kRoutineRoom); }
  RoutineScheduler(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(const RoutineHandle& handle);
  void StopAll(const Component& owner);
  [[nodiscard]] bool IsRunning(uint64_t id) const;
  // Resumes every routine whose wait is over (the frame's routine stage).
  void ResumeDue();
  [[nodiscard]] int RunningCount() const;

  [[nodiscard]] double Now() const { return now_; }
  [[nodiscard]] int64_t Frame() const { return frame_; }

 private:
  struct Entry {
    Routine::Handle handle;
    const Component* owner;
    uint64_t id;
    bool stopped = false;
    bool resuming = false;
  };
  void Resume(std::size_t index);
  void MarkStopped(Entry& e);
  void Sweep();

  const double& now_;
  const int64_t& frame_;
  std::vector<Entry> entries_;
  int depth_ = 0;  // > 0 while a routine body runs; sweeping waits until it is back to 0
  bool anyStopped_ = false;  // an entry is marked stopped and not yet swept
};

}  // namespace hs
