#include "platform/ui/ui_layout.h"

#include <algorithm>
#include <cstring>

#include "platform/camera/camera_brain.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/pointer_target.h"

namespace hs {

void Canvas::OnActivated() { GetScene().Module<UiLayout>().Add(*this); }

void Canvas::OnDeactivated() {
  if (auto* layout = GetScene().FindModule<UiLayout>()) layout->Remove(*this);
}

void UiLayout::Add(Canvas& canvas) {
  canvases_.emplace_back(&canvas);
  canvasesChanged_ = true;
}

void UiLayout::Remove(Canvas& canvas) {
  std::erase(canvases_, Ref<Canvas>(&canvas));
  canvasesChanged_ = true;
}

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
  const bool reshaped = ShapeChanged();
  if (reshaped) {
    for (const Ref<UiRect>& r : placed_)
      if (UiRect* rect = r.Get()) rect->laidOut_ = false;
    placed_.clear();
    items_.clear();
    placements_.clear();
    groups_.clear();
    CollectRoots();
    for (int root = 0; root < static_cast<int>(roots_.size()); ++root)
      Collect(roots_[root].canvas->Object(), -1, root, true, 0);
    treeVersion_ = scene_.TreeVersion();
    canvasesChanged_ = false;
  }
  Place(reshaped);
}

namespace {
// Bit for bit: a value written again unchanged is no change, a zero of the other sign is one.
template <class T>
bool Same(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

UiLayout::RectInputs UiLayout::InputsOf(const UiRect& rect) {
  return {rect.anchorMin, rect.anchorMax, rect.pivot, rect.position, rect.size,
          Vec2(rect.GetTransform().LocalScale())};
}

bool UiLayout::ShapeChanged() const {
  if (canvasesChanged_ || treeVersion_ != scene_.TreeVersion()) return true;
  // The tree is as it was, so the canvases of the last walk are all still there.
  for (const Root& root : roots_)
    if (root.canvas->sortOrder != root.sortOrder) return true;
  return false;
}

void UiLayout::CollectRoots() {
  roots_.clear();
  for (const Ref<Canvas>& ref : canvases_) {
    Canvas* c = ref.Get();
    const SceneObject* above = c ? c->Object().Parent() : nullptr;
    if (c && !(above && above->GetComponentInParent<Canvas>())) roots_.push_back({c, c->sortOrder});
  }
  // Sort order, then tree order: a total order, so an in-place sort (no buffer) suffices.
  std::sort(roots_.begin(), roots_.end(), [](const Root& a, const Root& b) {
    if (a.sortOrder != b.sortOrder) return a.sortOrder < b.sortOrder;
    return BeforeInTree(&a.canvas->Object(), &b.canvas->Object());
  });
}

void UiLayout::Collect(SceneObject& object, int parent, int root, bool isRoot, size_t groupsFrom) {
  if (!object.IsActiveSelf()) return;
  const auto* canvas = object.GetComponent<Canvas>();
  if (canvas && !canvas->IsEnabled()) return;
  const auto* group = object.GetComponent<CanvasGroup>();
  const bool fades = group && group->IsEnabled();
  if (fades) groupPath_.push_back(group);
  if (auto* rect = object.GetComponent<UiRect>()) {
    Placement placement{.parent = parent, .root = root, .isRoot = isRoot};
    placement.groupsBegin = static_cast<int>(groups_.size());
    for (size_t g = groupsFrom; g < groupPath_.size(); ++g) groups_.push_back(groupPath_[g]);
    placement.groupsEnd = static_cast<int>(groups_.size());
    placements_.push_back(placement);
    placed_.emplace_back(rect);
    auto* target = object.GetComponent<PointerTarget>();
    items_.push_back({rect, 1.0f, target && target->IsActiveInScene() ? target : nullptr});
    parent = static_cast<int>(items_.size()) - 1;
    groupsFrom = groupPath_.size();
  }
  for (int i = 0; i < object.ChildCount(); ++i) Collect(object.Child(i), parent, root, false, groupsFrom);
  if (fades) groupPath_.pop_back();
}

void UiLayout::Place(bool everything) {
  const Vec2 screen = scene_.Module<CameraBrain>().ScreenSize();
  const bool resized = everything || !Same(screen, screen_);
  screen_ = screen;
  for (Root& root : roots_) {
    root.moved = resized || !Same(root.canvas->referenceResolution, root.reference);
    root.reference = root.canvas->referenceResolution;
    root.units = CanvasSize(*root.canvas);
  }
  // Parents come before their children in the list, so each is placed before what lies in it,
  // and a rectangle whose fields and frame are as they were keeps its place.
  for (size_t i = 0; i < items_.size(); ++i) {
    UiItem& item = items_[i];
    Placement& placement = placements_[i];
    const Placement* parent = placement.parent >= 0 ? &placements_[static_cast<size_t>(placement.parent)] : nullptr;
    float alpha = parent ? items_[static_cast<size_t>(placement.parent)].alpha : 1.0f;
    for (int g = placement.groupsBegin; g < placement.groupsEnd; ++g) alpha *= groups_[static_cast<size_t>(g)]->alpha;
    item.alpha = alpha;
    const Root& root = roots_[static_cast<size_t>(placement.root)];
    const RectInputs inputs = InputsOf(*item.rect);
    placement.moved = (parent ? parent->moved : root.moved) || !Same(inputs, placement.inputs);
    if (!placement.moved) continue;
    placement.inputs = inputs;
    // Canvas units (origin bottom-left, y up) to pixels (origin top-left, y down).
    const float k = screen.x / root.units.x;
    if (placement.isRoot) {
      item.rect->PlaceAsScreen(root.units, {0.0f, screen.y}, {k, -k});
    } else if (parent) {
      const UiRect& up = *items_[static_cast<size_t>(placement.parent)].rect;
      item.rect->Place(up.localMin_, up.localMax_, up.origin_, up.scale_);
    } else {
      item.rect->Place(Vec2(0.0f), root.units, {0.0f, screen.y}, {k, -k});
    }
  }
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
