/*
 * Flattens the trees of active canvases into a list in draw order, and finds pointer targets by
 * walking that list backwards. Canvases join and leave canvases_ as they activate and deactivate;
 * Refresh picks and sorts the roots, then LayOut recursively fills items_ and placed_. HitTest
 * reads what the last Refresh left, so PointerDown and PointerUp refresh before calling it.
 * pressed_ carries one press from down to up.
 */
#include "platform/ui/ui_layout.h"

#include <algorithm>

#include "platform/camera/camera_brain.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/pointer_target.h"

namespace hs {

void Canvas::OnActivated() { GetScene().Module<UiLayout>().Add(*this); }

void Canvas::OnDeactivated() {
  if (auto* layout = GetScene().FindModule<UiLayout>()) layout->Remove(*this);
}

void UiLayout::Add(Canvas& canvas) { canvases_.emplace_back(&canvas); }

void UiLayout::Remove(Canvas& canvas) { std::erase(canvases_, Ref<Canvas>(&canvas)); }

// [SECTION] Layout

namespace {
int Depth(const SceneObject* o) {
  int d = 0;
  for (; o; o = o->Parent()) ++d;
  return d;
}

int SiblingIndex(const SceneObject& o) {
  // Objects without a parent are ordered among the children of the scene's hidden root.
  const SceneObject& parent = o.Parent() ? *o.Parent() : o.GetScene().HiddenRoot();
  for (int i = 0; i < parent.ChildCount(); ++i)
    if (&parent.Child(i) == &o) return i;
  return -1;
}

// Tree order of two objects: true when `a` comes before `b` in a depth-first walk. An object
// comes before what lies below it.
bool BeforeInTree(const SceneObject* a, const SceneObject* b) {
  int da = Depth(a), db = Depth(b);
  if (a == b) return false;
  // Lift the deeper one to the other's depth; if it lands on the other, that one is above it.
  const SceneObject* ua = a;
  const SceneObject* ub = b;
  for (; da > db; --da) ua = ua->Parent();
  for (; db > da; --db) ub = ub->Parent();
  // Meeting here means one object is above the other; ua is still `a` only when `a` was not
  // lifted, so `a` is the ancestor and comes first.
  if (ua == ub) return ua == a;
  while (ua->Parent() != ub->Parent()) ua = ua->Parent(), ub = ub->Parent();
  return SiblingIndex(*ua) < SiblingIndex(*ub);
}
}  // namespace

Vec2 UiLayout::CanvasSize(const Canvas& canvas) const {
  const Vec2 screen = scene_.Module<CameraBrain>().ScreenSize();
  const float width = canvas.referenceResolution.x;
  // A reference width of 1080 on a 540 x 960 screen gives 1080 * 960 / 540 = 1920 units of height.
  return {width, width * screen.y / screen.x};
}

void UiLayout::Refresh() {
  // Clears the old flags first, so a rectangle that is now hidden stops reporting IsLaidOut().
  for (const Ref<UiRect>& r : placed_)
    if (UiRect* rect = r.Get()) rect->laidOut_ = false;
  placed_.clear();
  items_.clear();
  roots_.clear();
  for (const Ref<Canvas>& ref : canvases_) {
    Canvas* c = ref.Get();
    const SceneObject* above = c ? c->Object().Parent() : nullptr;
    // A canvas below another is reached while its outer canvas is laid out; making it a root too
    // would list it twice.
    if (c && !(above && above->GetComponentInParent<Canvas>())) roots_.push_back(c);
  }
  // Sort order, then tree order: a total order, so an in-place sort (no buffer) suffices.
  std::sort(roots_.begin(), roots_.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
    return BeforeInTree(&a->Object(), &b->Object());
  });
  const Vec2 screen = scene_.Module<CameraBrain>().ScreenSize();
  for (Canvas* canvas : roots_) {
    const Vec2 units = CanvasSize(*canvas);
    const float k = screen.x / units.x;
    // Canvas units (origin bottom-left, y up) to pixels (origin top-left, y down).
    LayOut(canvas->Object(), Vec2(0.0f), units, {0.0f, screen.y}, {k, -k}, 1.0f, true);
  }
}

void UiLayout::LayOut(SceneObject& object, Vec2 parentMin, Vec2 parentMax, Vec2 origin, Vec2 scale,
                      float alpha, bool isRoot) {
  // Returning here skips the whole subtree, so nothing below a hidden object is drawn or pressed.
  if (!object.IsActiveSelf()) return;
  const auto* canvas = object.GetComponent<Canvas>();
  if (canvas && !canvas->IsEnabled()) return;
  // alpha is a by-value parameter, so factors multiply down a branch without reaching siblings:
  // 0.5 inside 0.5 gives 0.25.
  if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->IsEnabled()) alpha *= group->alpha;
  if (auto* rect = object.GetComponent<UiRect>()) {
    if (isRoot) {
      rect->PlaceAsScreen(parentMax, origin, scale);
    } else {
      rect->Place(parentMin, parentMax, origin, scale);
    }
    placed_.emplace_back(rect);
    auto* target = object.GetComponent<PointerTarget>();
    // Added before the children are visited, which puts a parent beneath them. An inactive target
    // is stored as null, so presses fall through to what lies below.
    items_.push_back({rect, alpha, target && target->IsActiveInScene() ? target : nullptr});
    // Children now work in this rectangle's frame; an object without a UiRect passes its parent's
    // frame on unchanged.
    parentMin = rect->localMin_;
    parentMax = rect->localMax_;
    origin = rect->origin_;
    scale = rect->scale_;
  }
  for (int i = 0; i < object.ChildCount(); ++i) LayOut(object.Child(i), parentMin, parentMax, origin, scale, alpha, false);
}

// [SECTION] Pointer

PointerTarget* UiLayout::HitTest(Vec2 pixels) const {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it)
    if (it->target && it->rect->Screen().Contains(pixels)) return it->target;
  return nullptr;
}

void UiLayout::PointerDown(Vec2 pixels) {
  Refresh();
  PointerTarget* target = HitTest(pixels);
  pressed_ = target;
  if (target) target->OnPointerDown(pixels);
}

void UiLayout::PointerDrag(Vec2 pixels) {
  if (PointerTarget* target = pressed_.Get(); target && target->IsActiveInScene()) target->OnPointerDrag(pixels);
}

void UiLayout::PointerUp(Vec2 pixels) {
  PointerTarget* target = pressed_.Get();
  // Cleared before the callback and the activity check, so the press is over even when the target
  // has gone inactive and gets no release.
  pressed_ = nullptr;
  if (!target || !target->IsActiveInScene()) return;
  Refresh();
  target->OnPointerUp(pixels, HitTest(pixels) == target);
}

}  // namespace hs
