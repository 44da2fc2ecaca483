// Tween: a handle to one running tween or sequence of the scene's TweenRunner.
//
// A handle is a small value (runner, slot, generation). It reads as dead once its tween is
// gone: killed, finished with auto-kill on (the default), or ended because its target object
// or owner component was destroyed. Every call on a dead or empty handle does nothing, so a
// component may keep a handle across frames and kill it without checking.
//
// Options are set by chaining on a fresh handle, before the tween's first frame:
//   auto& tweens = GetScene().Module<TweenRunner>();
//   seq = tweens.Sequence();
//   seq.Append(tweens.Jump(tr, target, 7.0f, 1, 1.75f).SetEase(Ease::Linear))
//      .Join(tweens.Rotate(tr, {30, 180, z}, 1.25f))
//      .OnComplete([this] { Disable(); });
// Set a tween's own options before adding it to a sequence: the sequence takes its length then.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/motion/ease.h"

namespace hs {

class TweenRunner;

class Tween {
 public:
  Tween() = default;  // empty: reads as dead

  // True from its making until it is killed, auto-killed or its target is gone.
  [[nodiscard]] bool IsAlive() const;
  // True once it reached its end (a tween kept alive with SetAutoKill(false) stays complete).
  [[nodiscard]] bool IsComplete() const;

  // [SECTION] Options (chainable)
  // How it spends its duration. Tweens start with Ease::OutQuad, sequences with Ease::Linear.
  Tween& SetEase(Ease ease);
  // Seconds to wait before starting (= 0). Inside a sequence the wait is part of its slot.
  Tween& SetDelay(float seconds);
  // Whether it dies as soon as it completes (= true). A kept tween stays at its end value
  // until Restart or Kill.
  Tween& SetAutoKill(bool autoKill);
  // Runs once when it reaches its end; never when it is killed or its target dies. Replaces
  // an earlier action.
  Tween& OnComplete(std::function<void()> action);

  // [SECTION] Sequences (only on a handle made by TweenRunner::Sequence)
  // Places a fresh tween (or sequence) after everything already in this sequence.
  Tween& Append(Tween tween);
  // Places a fresh tween (or sequence) at the start of the last one appended or joined, so
  // both play together.
  Tween& Join(Tween tween);

  // [SECTION] Control
  // Stops it where it is; its completion action does not run. Killing a sequence kills what
  // is in it; killing a tween inside a sequence takes it out and the sequence plays on.
  void Kill();
  // Plays it again from its start values (captured the first time it started), delay included.
  void Restart();

  friend bool operator==(const Tween& a, const Tween& b) {
    return a.runner_ == b.runner_ && a.index_ == b.index_ && a.generation_ == b.generation_;
  }

 private:
  friend class TweenRunner;
  Tween(uint32_t runner, uint32_t index, uint32_t generation)
      : runner_(runner), index_(index), generation_(generation) {}
  uint32_t runner_ = 0;  // = 0 (none); runners are numbered from 1 for the whole process
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace hs
