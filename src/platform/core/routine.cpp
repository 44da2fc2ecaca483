#include "platform/core/routine.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace hs {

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

bool RoutineHandle::IsRunning() const { return scheduler_ && scheduler_->IsRunning(id_); }

RoutineScheduler::~RoutineScheduler() {
  for (Entry& e : entries_) e.handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  h.promise().scheduler = this;
  const uint64_t id = nextId_++;
  entries_.push_back({h, &owner, id});
  Resume(entries_.size() - 1);
  Sweep();
  return RoutineHandle(this, id);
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
  if (h.done()) e.stopped = true;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  for (Entry& e : entries_)
    if (e.id == handle.id_) e.stopped = true;
  Sweep();
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (Entry& e : entries_)
    if (e.owner == &owner) e.stopped = true;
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

void RoutineScheduler::Sweep() {
  if (depth_ > 0) return;  // a routine body is on the stack: its frame must not be freed now
  auto dead = std::stable_partition(entries_.begin(), entries_.end(),
                                    [](const Entry& e) { return !e.stopped; });
  for (auto it = dead; it != entries_.end(); ++it) it->handle.destroy();
  entries_.erase(dead, entries_.end());
}

}  // namespace hs
