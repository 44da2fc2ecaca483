#include "platform/core/routine.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <new>

#include "platform/core/scene.h"

namespace hs {

namespace {

// Routine frames, pooled per size class: a freed frame goes on its class's free list (linked
// through its first bytes) and the next frame of that class takes it. The runtime runs on one
// thread, so the lists need no lock. Frames larger than the biggest class use the heap as is.
class FramePool {
 public:
  static constexpr std::size_t kGrain = 64;     // bytes per size class step
  static constexpr std::size_t kClasses = 32;   // classes up to 2 KiB

  void* Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    if (FreeFrame* f = free_[c]) {
      free_[c] = f->next;
      return f;
    }
    return ::operator new((c + 1) * kGrain);
  }
  void Free(void* frame, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) {
      ::operator delete(frame);
      return;
    }
    free_[c] = new (frame) FreeFrame{free_[c]};
  }

 private:
  struct FreeFrame {
    FreeFrame* next;
  };
  static std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGrain; }
  std::array<FreeFrame*, kClasses> free_{};
};

FramePool& Frames() {
  // Never destroyed: a routine frame may be freed while statics are torn down at exit.
  static FramePool* pool = new FramePool;
  return *pool;
}

uint64_t nextRoutineId = 1;  // for the whole process: ids never repeat across scenes

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) { return Frames().Allocate(size); }

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept { Frames().Free(frame, size); }

void Routine::promise_type::unhandled_exception() {
  // Game code does not throw; an escaping exception is a programming error.
  std::fputs("routine: unhandled exception\n", stderr);
  std::terminate();
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

Routine::Handle Routine::Release() {
  Handle h = handle_;
  handle_ = {};
  return h;
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.wakeTime = p.scheduler->Now() + static_cast<double>(seconds);
  p.suspendedFrame = p.scheduler->Frame();
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.wakeTime = p.scheduler->Now();
  p.suspendedFrame = p.scheduler->Frame();
}

RoutineHandle::RoutineHandle(Component& owner, uint64_t id) : owner_(&owner), id_(id) {}

bool RoutineHandle::IsRunning() const {
  // Routines stop when their owner goes, and the owner goes before its scene.
  const Component* owner = owner_.Get();
  return owner && owner->GetScene().Routines().IsRunning(id_);
}

RoutineScheduler::~RoutineScheduler() {
  for (Entry& e : entries_) e.handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  h.promise().scheduler = this;
  const uint64_t id = nextRoutineId++;
  entries_.push_back({h, &owner, id});
  Resume(entries_.size() - 1);
  Sweep();
  return RoutineHandle(owner, id);
}

void RoutineScheduler::Resume(size_t index) {
  entries_[index].resuming = true;
  Routine::Handle h = entries_[index].handle;
  ++depth_;
  h.resume();
  --depth_;
  // The body may have started other routines, so the vector may have moved.
  Entry& e = entries_[index];
  e.resuming = false;
  if (h.done()) MarkStopped(e);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  if (handle.IsEmpty()) return;
  for (Entry& e : entries_)
    if (e.id == handle.id_) MarkStopped(e);
  Sweep();
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (Entry& e : entries_)
    if (e.owner == &owner) MarkStopped(e);
  Sweep();
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [id](const Entry& e) { return e.id == id && !e.stopped; });
}

int RoutineScheduler::RunningCount() const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                        [](const Entry& e) { return !e.stopped; }));
}

void RoutineScheduler::ResumeDue() {
  constexpr double kEpsilon = 1e-6;  // frame times summed in double drift by far less
  // Routines started during this pass began their wait in this frame and are skipped below.
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (e.stopped || e.resuming) continue;
    const auto& p = e.handle.promise();
    if (p.suspendedFrame < frame_ && p.wakeTime <= now_ + kEpsilon) Resume(i);
  }
  Sweep();
}

void RoutineScheduler::MarkStopped(Entry& e) {
  e.stopped = true;
  anyStopped_ = true;
}

void RoutineScheduler::Sweep() {
  // Nothing to free (most starts of a routine), or a routine body is on the stack and its frame
  // must not be freed now.
  if (!anyStopped_ || depth_ > 0) return;
  anyStopped_ = false;
  // In place, keeping the order (std::stable_partition would take a buffer from the heap).
  size_t kept = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].stopped) {
      entries_[i].handle.destroy();
    } else {
      entries_[kept++] = entries_[i];
    }
  }
  entries_.resize(kept);
}

}  // namespace hs
