/*
 * Plays timed changes of transforms, numbers and colours from a pool of reused slots. Once a frame
 * a stage hook walks the slots in making order: a top-level tween works out its time, reads its
 * start values on its first run, writes the blended value and finishes, while a sequence hands its
 * time on to its children. A Tween handle finds its slot through a process-wide list of runners,
 * an index and a generation. Completion actions run in the middle of the walk and may make or kill
 * tweens, so slots are looked up again afterwards and freed only at the end.
 */
#include "platform/motion/tween_runner.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace hs {

// [SECTION] Slots

struct TweenRunner::Slot {
  uint32_t generation = 1;  // bumped when the tween dies, so its handles read as dead
  bool alive = false;
  bool started = false;   // start values captured
  bool complete = false;  // reached its end
  bool autoKill = true;
  bool local = false;     // Move and Rotate: local instead of world values
  bool snapping = false;  // Move and Jump: whole numbers
  Kind kind = Kind::Move;
  Ease ease = Ease::OutQuad;
  RotateMode rotateMode = RotateMode::Shortest;
  Axis axis = Axis::X;
  int hops = 1;           // Jump
  float height = 0.0f;    // Jump, world units
  float delay = 0.0f;     // s
  float duration = 0.0f;  // s; a sequence's is the end of its last tween
  double begin = 0.0;     // scene time it counts from (top-level tweens), s
  ObjectRef object;       // target of transform tweens
  Ref<Component> owner;   // owner of the value of property tweens
  void* value = nullptr;  // float* (Float) or Color* (Color, Fade)
  Vec4 from{0.0f};
  Vec4 to{0.0f};
  Quat fromRotation = IdentityRotation();  // Rotate, Shortest
  Quat toRotation = IdentityRotation();
  std::function<void()> onComplete;
  // Sequences: children form a list; each child knows where in its sequence it starts.
  int32_t parent = -1;
  int32_t firstChild = -1;
  int32_t lastChild = -1;
  int32_t nextSibling = -1;
  float offset = 0.0f;      // s into the parent sequence at which this child starts
  float lastOffset = 0.0f;  // sequences: where the last appended or joined child starts
};

namespace {

constexpr float kEndTolerance = 1e-6f;  // s: float frame times sum to a hair under a duration

std::vector<TweenRunner*>& Runners() {
  // Never destroyed: handles held by statics may ask after their runner during exit.
  static auto* runners = new std::vector<TweenRunner*>;
  return *runners;
}

Vec3 Snap(Vec3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }

// Height of a hop, 0..1, at the fraction `q` of it: out-quad up, in-quad down.
float HopHeight(float q) {
  // At q = 0.25 the first half gives OutQuad(0.5) = 0.75, at 0.5 comes the top, 1, and at 0.75 the
  // second half gives 1 - InQuad(0.5) = 0.75, so rise and fall mirror each other.
  return q < 0.5f ? Evaluate(Ease::OutQuad, 2.0f * q) : 1.0f - Evaluate(Ease::InQuad, 2.0f * q - 1.0f);
}

}  // namespace

TweenRunner::TweenRunner(Scene& scene) : scene_(scene) {
  Runners().push_back(this);
  // Taken after the push, so the first runner gets 1 and runner id_ sits at id_ - 1; 0 stays free
  // for empty handles.
  id_ = static_cast<uint32_t>(Runners().size());
  slots_.reserve(64);
  order_.reserve(64);
  free_.reserve(64);
  hook_ = scene_.AddStageHook(Stage::Tweens, [this](float) { Update(); });
}

TweenRunner::~TweenRunner() {
  scene_.RemoveStageHook(hook_);
  // Cleared, not erased: erasing would shift later runners away from their ids. Old handles find
  // nullptr here and read as dead.
  Runners()[id_ - 1] = nullptr;
}

TweenRunner* TweenRunner::FromHandle(const Tween& t) {
  if (t.runner_ == 0 || t.runner_ > Runners().size()) return nullptr;
  return Runners()[t.runner_ - 1];
}

// The pointer holds only until the next Make, which may grow slots_ and move every slot.
TweenRunner::Slot* TweenRunner::Resolve(const Tween& t) {
  if (t.runner_ != id_ || t.index_ >= slots_.size()) return nullptr;
  Slot& s = slots_[t.index_];
  return s.alive && s.generation == t.generation_ ? &s : nullptr;
}

const TweenRunner::Slot* TweenRunner::Resolve(const Tween& t) const {
  return const_cast<TweenRunner*>(this)->Resolve(t);
}

TweenRunner::Slot* TweenRunner::SlotOf(const Tween& t) {
  TweenRunner* r = FromHandle(t);
  return r ? r->Resolve(t) : nullptr;
}

Tween TweenRunner::HandleOf(uint32_t index) const { return Tween(id_, index, slots_[index].generation); }

uint32_t TweenRunner::Make(Kind kind, float duration) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  const uint32_t generation = s.generation;
  // Clears what the slot's last tween left behind. The generation must come through this, or
  // handles to that earlier tween would match the new one.
  s = Slot{};
  s.generation = generation;
  s.alive = true;
  s.kind = kind;
  s.duration = std::max(duration, 0.0f);
  s.begin = scene_.GetClock().Time();
  if (kind == Kind::Sequence) s.ease = Ease::Linear;
  order_.push_back(index);
  ++aliveCount_;
  return index;
}

// [SECTION] Making tweens

Tween TweenRunner::MakeTransformTween(Kind kind, Transform& t, Vec4 end, float duration) {
  const uint32_t index = Make(kind, duration);
  slots_[index].object = ObjectRef(&t.Object());
  slots_[index].to = end;
  return HandleOf(index);
}

Tween TweenRunner::MakePropertyTween(Kind kind, Component& owner, void* value, Vec4 end, float duration) {
  const uint32_t index = Make(kind, duration);
  Slot& s = slots_[index];
  s.owner = Ref<Component>(&owner);
  // A bare address, checked only through the owner: the value must stay where it is for as long as
  // the owner lives, so an element of a vector that may grow is unfit.
  s.value = value;
  s.to = end;
  return HandleOf(index);
}

Tween TweenRunner::Move(Transform& t, Vec3 end, float duration, bool snapping) {
  Tween h = MakeTransformTween(Kind::Move, t, Vec4(end, 0.0f), duration);
  slots_[h.index_].snapping = snapping;
  return h;
}

Tween TweenRunner::MoveLocal(Transform& t, Vec3 end, float duration, bool snapping) {
  Tween h = Move(t, end, duration, snapping);
  slots_[h.index_].local = true;
  return h;
}

Tween TweenRunner::Jump(Transform& t, Vec3 end, float height, int hops, float duration, bool snapping) {
  Tween h = MakeTransformTween(Kind::Jump, t, Vec4(end, 0.0f), duration);
  Slot& s = slots_[h.index_];
  s.height = height;
  s.hops = std::max(hops, 1);
  s.snapping = snapping;
  return h;
}

Tween TweenRunner::Rotate(Transform& t, Vec3 degrees, float duration, RotateMode mode) {
  Tween h = MakeTransformTween(Kind::Rotate, t, Vec4(degrees, 0.0f), duration);
  slots_[h.index_].rotateMode = mode;
  return h;
}

Tween TweenRunner::RotateLocal(Transform& t, Vec3 degrees, float duration, RotateMode mode) {
  Tween h = Rotate(t, degrees, duration, mode);
  slots_[h.index_].local = true;
  return h;
}

Tween TweenRunner::Scale(Transform& t, Vec3 end, float duration) {
  return MakeTransformTween(Kind::Scale, t, Vec4(end, 0.0f), duration);
}

Tween TweenRunner::Scale(Transform& t, float end, float duration) { return Scale(t, Vec3(end), duration); }

Tween TweenRunner::ScaleAxis(Transform& t, Axis axis, float end, float duration) {
  Tween h = MakeTransformTween(Kind::ScaleAxis, t, Vec4(end), duration);
  slots_[h.index_].axis = axis;
  return h;
}

Tween TweenRunner::FloatTo(Component& owner, float& value, float end, float duration) {
  return MakePropertyTween(Kind::Float, owner, &value, Vec4(end), duration);
}

Tween TweenRunner::ColorTo(Component& owner, Color& value, Color end, float duration) {
  return MakePropertyTween(Kind::Tint, owner, &value, end, duration);
}

Tween TweenRunner::Fade(Component& owner, Color& value, float alpha, float duration) {
  return MakePropertyTween(Kind::Fade, owner, &value, Vec4(alpha), duration);
}

Tween TweenRunner::Sequence() { return HandleOf(Make(Kind::Sequence, 0.0f)); }

void TweenRunner::Add(uint32_t sequence, uint32_t child, bool join) {
  Slot& c = slots_[child];
  assert(sequence != child && "a sequence cannot contain itself");
  assert(c.parent < 0 && "a tween can be in one sequence only");
  assert(!c.started && "only a tween that has not started can join a sequence");
  if (sequence == child || c.parent >= 0 || c.started) return;
  Slot& s = slots_[sequence];
  c.parent = static_cast<int32_t>(sequence);
  c.offset = join ? s.lastOffset : s.duration;
  s.lastOffset = c.offset;
  s.duration = std::max(s.duration, c.offset + c.delay + c.duration);
  if (s.lastChild >= 0) slots_[static_cast<size_t>(s.lastChild)].nextSibling = static_cast<int32_t>(child);
  else s.firstChild = static_cast<int32_t>(child);
  s.lastChild = static_cast<int32_t>(child);
}

// [SECTION] Playing

void TweenRunner::Update() {
  const double now = scene_.GetClock().Time();
  // Tweens made by completion actions during this pass wait for the next frame.
  const size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t index = order_[i];
    const Slot& s = slots_[index];
    // Children are left to their sequence, which gives them their time. Completed tweens that were
    // kept stay idle until Restart clears the flag.
    if (!s.alive || s.parent >= 0 || s.complete) continue;
    Play(index, static_cast<float>(now - s.begin));
  }
  Compact();
}

// Play asks this before Capture and Apply, which dereference the target unchecked. A sequence has
// no target, so it runs its full length even if its children have died.
bool TweenRunner::TargetAlive(const Slot& s) const {
  switch (s.kind) {
    case Kind::Sequence: return true;
    case Kind::Float:
    case Kind::Tint:
    case Kind::Fade: return s.owner.IsValid();
    default: return s.object.IsValid();
  }
}

// `seconds` since the tween's slot began (its delay included).
void TweenRunner::Play(uint32_t index, float seconds) {
  // Good only until PlayChildren or Finish runs a completion action, which may move the slots;
  // after that the code goes back to slots_[index].
  Slot& s = slots_[index];
  if (!s.alive) return;
  if (!TargetAlive(s)) {
    Kill(index);
    return;
  }
  const float local = seconds - s.delay;
  // Returns before Capture, so the start values are those at the end of the delay, not at the
  // making of the tween.
  if (local < 0.0f) return;
  if (!s.started) {
    s.started = true;
    Capture(s);
  }
  // A duration of 0 is done at once, which also keeps the division below from running with 0. For
  // 0.5 s, a frame sum of 0.4999995 s already counts as the end, and the ease is then evaluated at
  // exactly 1.
  const bool done = local >= s.duration - kEndTolerance;
  const float progress = Evaluate(s.ease, done ? 1.0f : local / s.duration);
  if (s.kind == Kind::Sequence) {
    // The sequence's ease bends its children's clock: at progress 0.25 of a 2 s sequence they are
    // at 0.5 s, and a child with offset 0.4 gets 0.1 s.
    PlayChildren(index, progress * s.duration);
    if (!slots_[index].alive) return;  // a completion action inside killed it
  } else {
    Apply(s, progress);
  }
  if (done) Finish(index);
}

void TweenRunner::PlayChildren(uint32_t sequence, float seconds) {
  const uint32_t generation = slots_[sequence].generation;
  int32_t c = slots_[sequence].firstChild;
  while (c >= 0) {
    const auto child = static_cast<uint32_t>(c);
    // If the child's action kills this next sibling, Play finds it dead and passes over it, and
    // its kept link still leads to the rest.
    const int32_t next = slots_[child].nextSibling;
    if (!slots_[child].complete) Play(child, seconds - slots_[child].offset);
    if (slots_[sequence].generation != generation) return;
    c = next;
  }
}

// Reads the start values, once in a tween's life: the started flag stays set through Restart, so a
// replay begins from the same values wherever the target is by then.
void TweenRunner::Capture(Slot& s) {
  if (s.kind == Kind::Sequence) return;
  if (s.kind == Kind::Float) {
    s.from = Vec4(*static_cast<float*>(s.value));
    return;
  }
  if (s.kind == Kind::Tint || s.kind == Kind::Fade) {
    s.from = *static_cast<Color*>(s.value);
    return;
  }
  const Transform& t = s.object->transform;
  switch (s.kind) {
    case Kind::Move: s.from = Vec4(s.local ? t.LocalPosition() : t.Position(), 0.0f); break;
    case Kind::Jump: s.from = Vec4(t.Position(), 0.0f); break;
    case Kind::Rotate: {
      const Quat current = s.local ? t.LocalRotation() : t.Rotation();
      s.from = Vec4(EulerFromQuat(current), 0.0f);
      s.fromRotation = current;
      s.toRotation = QuatFromEuler(Vec3(s.to));
      // q and -q are the same rotation; the sign with a non-negative dot product lies on the
      // shorter arc, at most half a turn.
      if (glm::dot(s.fromRotation, s.toRotation) < 0.0f) s.toRotation = -s.toRotation;
      break;
    }
    case Kind::Scale: s.from = Vec4(t.LocalScale(), 0.0f); break;
    case Kind::ScaleAxis: s.from = Vec4(t.LocalScale()[static_cast<int>(s.axis)]); break;
    default: break;
  }
}

void TweenRunner::Apply(Slot& s, float p) {
  switch (s.kind) {
    case Kind::Float: *static_cast<float*>(s.value) = glm::mix(s.from.x, s.to.x, p); return;
    case Kind::Tint: *static_cast<Color*>(s.value) = glm::mix(s.from, s.to, p); return;
    // Writes alpha alone, so another tween or plain code may change red, green and blue meanwhile.
    case Kind::Fade: static_cast<Color*>(s.value)->a = glm::mix(s.from.a, s.to.a, p); return;
    default: break;
  }
  Transform& t = s.object->transform;
  switch (s.kind) {
    case Kind::Move: {
      Vec3 v = glm::mix(Vec3(s.from), Vec3(s.to), p);
      if (s.snapping) v = Snap(v);
      if (s.local) t.SetLocalPosition(v);
      else t.SetPosition(v);
      break;
    }
    case Kind::Jump: {
      Vec3 v = glm::mix(Vec3(s.from), Vec3(s.to), p);
      const float hop = p * static_cast<float>(s.hops);
      // With 2 hops, p = 0.75 gives hop = 1.5, half way through the second hop and so at its top.
      // From p = 1 on the fraction is held at 0, so no further hop starts and the object lands.
      v.y += s.height * HopHeight(p >= 1.0f ? 0.0f : hop - std::floor(hop));
      if (s.snapping) v = Snap(v);
      t.SetPosition(v);
      break;
    }
    case Kind::Rotate: {
      Quat q;
      if (p >= 1.0f) q = QuatFromEuler(Vec3(s.to));
      else if (s.rotateMode == RotateMode::Shortest) q = glm::slerp(s.fromRotation, s.toRotation, p);
      else q = QuatFromEuler(glm::mix(Vec3(s.from), Vec3(s.to), p));
      if (s.local) t.SetLocalRotation(q);
      else t.SetRotation(q);
      break;
    }
    case Kind::Scale: t.SetLocalScale(glm::mix(Vec3(s.from), Vec3(s.to), p)); break;
    case Kind::ScaleAxis: {
      // Read afresh each frame, so the other two axes keep whatever else sets them, such as a
      // ScaleAxis tween on another axis.
      Vec3 scale = t.LocalScale();
      scale[static_cast<int>(s.axis)] = glm::mix(s.from.x, s.to.x, p);
      t.SetLocalScale(scale);
      break;
    }
    default: break;
  }
}

// Marks the end, runs the completion action, then kills or keeps the tween. The complete flag is
// set first, so the action already sees IsComplete as true.
void TweenRunner::Finish(uint32_t index) {
  slots_[index].complete = true;
  // Moved out first: the action may make tweens, which can move the slots.
  std::function<void()> action = std::move(slots_[index].onComplete);
  slots_[index].onComplete = nullptr;
  const uint32_t generation = slots_[index].generation;
  if (action) action();
  Slot& s = slots_[index];
  if (!s.alive || s.generation != generation) return;
  // A child isn't killed here even with autoKill on; it stays complete in its sequence, so
  // restarting the sequence can replay it.
  if (s.parent < 0 && s.autoKill) Kill(index);
  else if (!s.onComplete) s.onComplete = std::move(action);  // kept for the next time round
}

// [SECTION] Killing

void TweenRunner::Kill(uint32_t index) {
  Slot& s = slots_[index];
  if (!s.alive) return;
  s.alive = false;
  ++s.generation;
  s.onComplete = nullptr;
  s.object = nullptr;
  s.owner = nullptr;
  --aliveCount_;
  if (s.parent >= 0) {
    // Out of its sequence's list; its own `nextSibling` stays so a walk in progress goes on.
    Slot& seq = slots_[static_cast<size_t>(s.parent)];
    int32_t prev = -1;
    // The links run forward only, so the walk starts at the front to find the sibling before this
    // one. The sequence's length and the other children's offsets stay as they were.
    for (int32_t c = seq.firstChild; c >= 0; c = slots_[static_cast<size_t>(c)].nextSibling) {
      if (c != static_cast<int32_t>(index)) {
        prev = c;
        continue;
      }
      if (prev >= 0) slots_[static_cast<size_t>(prev)].nextSibling = s.nextSibling;
      else seq.firstChild = s.nextSibling;
      if (seq.lastChild == c) seq.lastChild = prev;
      break;
    }
  }
  for (int32_t c = s.firstChild; c >= 0;) {
    const int32_t next = slots_[static_cast<size_t>(c)].nextSibling;
    slots_[static_cast<size_t>(c)].parent = -1;  // dies with its sequence, no unlinking needed
    Kill(static_cast<uint32_t>(c));
    c = next;
  }
}

template <class Match>
int TweenRunner::KillWhere(Match match) {
  int killed = 0;
  for (size_t i = 0; i < order_.size(); ++i) {
    const Slot& s = slots_[order_[i]];
    if (s.alive && match(s)) {
      Kill(order_[i]);
      ++killed;
    }
  }
  return killed;
}

int TweenRunner::KillTweensOf(const SceneObject& object) {
  const ObjectRef target(const_cast<SceneObject*>(&object));
  return KillWhere([&](const Slot& s) { return s.object.IsValid() && s.object == target; });
}

int TweenRunner::KillTweensOf(const Component& owner) {
  const Ref<Component> target(const_cast<Component*>(&owner));
  return KillWhere([&](const Slot& s) { return s.owner.IsValid() && s.owner == target; });
}

void TweenRunner::KillAll() {
  for (size_t i = 0; i < order_.size(); ++i)
    if (slots_[order_[i]].parent < 0) Kill(order_[i]);
}

// Slides live entries down in their old order, so tweens on one target keep writing in making
// order: [4, 7, 2] with 7 dead becomes [4, 2], and 7 goes to free_. Slots come free only here, so
// an index met during the walk can't name a newer tween.
void TweenRunner::Compact() {
  size_t kept = 0;
  for (const uint32_t index : order_) {
    if (slots_[index].alive) order_[kept++] = index;
    else free_.push_back(index);
  }
  order_.resize(kept);
}

// Back to its start (keeping the start values it captured), children too.
void TweenRunner::Rewind(uint32_t index) {
  // The started flag stays set, so the captured values hold. The children must be cleared too, as
  // PlayChildren skips complete ones.
  Slot& s = slots_[index];
  s.complete = false;
  for (int32_t c = s.firstChild; c >= 0; c = slots_[static_cast<size_t>(c)].nextSibling)
    Rewind(static_cast<uint32_t>(c));
}

// [SECTION] Handle

bool Tween::IsAlive() const { return TweenRunner::SlotOf(*this) != nullptr; }

// Once a tween has been auto-killed this gives false, since its slot is dead.
bool Tween::IsComplete() const {
  const auto* s = TweenRunner::SlotOf(*this);
  return s && s->complete;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto* s = TweenRunner::SlotOf(*this)) s->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (auto* s = TweenRunner::SlotOf(*this)) s->delay = std::max(seconds, 0.0f);
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (auto* s = TweenRunner::SlotOf(*this)) s->autoKill = autoKill;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
  if (auto* s = TweenRunner::SlotOf(*this)) s->onComplete = std::move(action);
  return *this;
}

Tween& Tween::Append(Tween tween) {
  TweenRunner* r = TweenRunner::FromHandle(*this);
  const auto* s = r ? r->Resolve(*this) : nullptr;
  assert((!s || s->kind == TweenRunner::Kind::Sequence) && "Append is for sequences");
  // The added tween is resolved in this same runner, so one made by another scene's runner is
  // refused, as is a dead one.
  if (s && s->kind == TweenRunner::Kind::Sequence && r->Resolve(tween)) r->Add(index_, tween.index_, false);
  return *this;
}

Tween& Tween::Join(Tween tween) {
  TweenRunner* r = TweenRunner::FromHandle(*this);
  const auto* s = r ? r->Resolve(*this) : nullptr;
  assert((!s || s->kind == TweenRunner::Kind::Sequence) && "Join is for sequences");
  if (s && s->kind == TweenRunner::Kind::Sequence && r->Resolve(tween)) r->Add(index_, tween.index_, true);
  return *this;
}

void Tween::Kill() {
  if (TweenRunner::SlotOf(*this)) TweenRunner::FromHandle(*this)->Kill(index_);
}

void Tween::Restart() {
  TweenRunner* r = TweenRunner::FromHandle(*this);
  auto* s = r ? r->Resolve(*this) : nullptr;
  // A child's time comes from its sequence, so restarting it alone does nothing; the top-level
  // sequence can be restarted.
  if (!s || s->parent >= 0) return;
  s->begin = r->scene_.GetClock().Time();
  r->Rewind(index_);
}

}  // namespace hs
