// TweenRunner: the scene's tweens, advanced once a frame in the tweens stage (after routines,
// before late updates).
//
//   auto& tweens = scene.Module<TweenRunner>();
//   tweens.Move(hole.transform, centerPos, 0.5f);                    // default ease OutQuad
//   tweens.Jump(tr, slot, 4.0f, 1, 1.0f).SetEase(Ease::Linear).OnComplete([=] { ... });
//   tweens.Fade(label, 0.0f, 0.25f);                                  // a text label's alpha
//
// Timing. A tween counts its time from the frame in which it was made: one made during frame
// N (in an update, a routine or another tween's completion action) first moves in frame N+1,
// and reaches its end value in the first frame at which `delay + duration` seconds of scene
// time have passed since. Its start values (position, rotation, colour, ...) are read when it
// starts, after its delay, or when its sequence reaches it.
//
// Targets. Transform tweens belong to the transform's object, property tweens to the owner
// component given with the value. A tween whose target is destroyed dies quietly, without its
// completion action. Tweens keep playing on inactive objects.
//
// Memory. Tweens live in a pool of slots that grows and is reused: once warm, making, running
// and finishing tweens allocates nothing, unless a completion action captures more than two
// pointers' worth (std::function's inline buffer).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/scene.h"
#include "platform/motion/tween.h"

namespace hs {

// How a rotation tween turns.
enum class RotateMode {
  Shortest,   // the shortest way to the end rotation, never more than half a turn
  FullTurns,  // the Euler angles change as numbers, so (0, 720, 0) from (0, 0, 0) turns twice
};

enum class Axis { X, Y, Z };

class TweenRunner : public SceneModule {
 public:
  explicit TweenRunner(Scene& scene);
  ~TweenRunner() override;
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  // [SECTION] Transform tweens (durations in seconds, positions in world units)
  // World position to `end`; with snapping every coordinate is rounded to a whole number.
  Tween Move(Transform& t, Vec3 end, float duration, bool snapping = false);
  Tween MoveLocal(Transform& t, Vec3 end, float duration, bool snapping = false);
  // World position to `end` in `hops` jumps: x and z move straight there while y rises by
  // `height` and falls back in each hop (out-quad up, in-quad down), on top of the straight
  // change of y from start to end. The tween's ease paces the whole jump.
  Tween Jump(Transform& t, Vec3 end, float height, int hops, float duration, bool snapping = false);
  // World (Rotate) or local (RotateLocal) rotation to the Euler angles `degrees`.
  Tween Rotate(Transform& t, Vec3 degrees, float duration, RotateMode mode = RotateMode::Shortest);
  Tween RotateLocal(Transform& t, Vec3 degrees, float duration, RotateMode mode = RotateMode::Shortest);
  // Local scale to `end`, to a uniform `end`, or one axis of it to `end`.
  Tween Scale(Transform& t, Vec3 end, float duration);
  Tween Scale(Transform& t, float end, float duration);
  Tween ScaleAxis(Transform& t, Axis axis, float end, float duration);

  // [SECTION] Property tweens: a value inside `owner` (or something `owner` keeps alive)
  // A number (a canvas group's alpha) to `end`.
  Tween FloatTo(Component& owner, float& value, float end, float duration);
  // A colour (a material's, a text label's) to `end`, all four channels.
  Tween ColorTo(Component& owner, Color& value, Color end, float duration);
  // The alpha of a colour to `alpha`; red, green and blue stay as they are.
  Tween Fade(Component& owner, Color& value, float alpha, float duration);
  // The same on a component's own field: `alpha` (a canvas group), `color` (a text label, an
  // image) or `material.color` (a mesh renderer), whichever it has.
  template <class T>
  Tween Fade(T& component, float alpha, float duration);
  template <class T>
  Tween ColorTo(T& component, Color end, float duration);

  // [SECTION] Sequences
  // An empty sequence; fill it with Append and Join before the next frame.
  Tween Sequence();

  // [SECTION] Killing (completion actions do not run)
  // Every tween of a transform's object, also inside sequences. Returns how many died.
  int KillTweensOf(const SceneObject& object);
  int KillTweensOf(const Transform& t) { return KillTweensOf(t.Object()); }
  // Every property tween owned by `owner`.
  int KillTweensOf(const Component& owner);
  void KillAll();

  // [SECTION] State
  // Tweens alive now, sequences and the tweens inside them each counted.
  [[nodiscard]] int AliveCount() const { return aliveCount_; }
  // Advances every tween to the scene's time (the tweens stage; tests need not call it).
  void Update();

 private:
  friend class Tween;
  enum class Kind : uint8_t { Move, Jump, Rotate, Scale, ScaleAxis, Float, Tint, Fade, Sequence };
  struct Slot;

  static TweenRunner* FromHandle(const Tween& t);
  // The live slot a handle names, in whichever runner made it; nullptr when dead or empty.
  static Slot* SlotOf(const Tween& t);
  Slot* Resolve(const Tween& t);
  const Slot* Resolve(const Tween& t) const;
  uint32_t Make(Kind kind, float duration);
  Tween HandleOf(uint32_t index) const;
  Tween MakeTransformTween(Kind kind, Transform& t, Vec4 end, float duration);
  Tween MakePropertyTween(Kind kind, Component& owner, void* value, Vec4 end, float duration);
  void Add(uint32_t sequence, uint32_t child, bool join);
  void Play(uint32_t index, float seconds);
  void PlayChildren(uint32_t sequence, float seconds);
  bool TargetAlive(const Slot& s) const;
  void Capture(Slot& s);
  void Apply(Slot& s, float progress);
  void Finish(uint32_t index);
  void Kill(uint32_t index);
  // Kills every live tween for which `match(slot)` holds; returns how many.
  template <class Match>
  int KillWhere(Match match);
  void Rewind(uint32_t index);
  void Compact();

  Scene& scene_;
  uint32_t id_;      // this runner's number in the process-wide list
  int hook_ = 0;
  std::vector<Slot> slots_;
  std::vector<uint32_t> order_;  // slots in use, in making order (dead ones until Compact)
  std::vector<uint32_t> free_;
  int aliveCount_ = 0;
};

template <class T>
Tween TweenRunner::Fade(T& component, float alpha, float duration) {
  if constexpr (requires { component.alpha = 1.0f; }) {
    return FloatTo(component, component.alpha, alpha, duration);
  } else if constexpr (requires { component.material.color; }) {
    return Fade(component, component.material.color, alpha, duration);
  } else {
    return Fade(component, component.color, alpha, duration);
  }
}

template <class T>
Tween TweenRunner::ColorTo(T& component, Color end, float duration) {
  if constexpr (requires { component.material.color; }) {
    return ColorTo(component, component.material.color, end, duration);
  } else {
    return ColorTo(component, component.color, end, duration);
  }
}

}  // namespace hs
