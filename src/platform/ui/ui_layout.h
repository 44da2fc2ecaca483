// UiLayout: lays the interface tree out on the screen and routes the pointer to it. One per
// scene (scene.Module<UiLayout>()); the screen size is the camera brain's.
//
// Refresh() works out the screen rectangle of every shown UiRect and the draw list: the
// elements of enabled canvases, canvases by sort order, within a canvas in tree order (later
// on top), each with the product of its canvas groups' alphas. The input module refreshes it
// at the start of every frame before it hands on the pointer; the renderer refreshes it again
// before it draws. It works the same headless and in a window.
//
// A refresh does only what a change since the last one calls for. The draw list's shape
// (which rectangles, in what order, under which canvas groups, which of them can be pressed)
// is walked again only when the scene's tree changed (Scene::TreeVersion: an object made,
// moved, activated, deactivated or destroyed, a component added, enabled, disabled or
// destroyed), a canvas joined or left, or a root canvas's sort order changed. A rectangle is
// placed again, along the list without a walk, only when the values it is made of are not the
// ones it was last placed from (its fields, its object's scale) or its parent's rectangle was
// placed again; all of them when the shape was walked again, the screen size changed or a root
// canvas's reference resolution. Those values are plain fields that the game and its tweens
// write directly, so each rectangle keeps a copy of what it was placed from and the layout
// compares. The alphas are multiplied again at each refresh (a fade writes its group's alpha).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/scene.h"
#include "platform/ui/ui_rect.h"

namespace hs {

class Canvas;
class CanvasGroup;
class PointerTarget;

// One shown element, in draw order. The pointers are good until the scene next changes.
struct UiItem {
  UiRect* rect = nullptr;           // its Image and Text are on rect->Object()
  float alpha = 1.0f;               // product of the canvas groups above it, itself included
  PointerTarget* target = nullptr;  // the pressable part of it, if any
};

class UiLayout : public SceneModule {
 public:
  // Elements a layout holds without growing its lists (a screen shows a few dozen; the sprite
  // sheet's 308), so that a screen shown for the first time in a frame takes no memory there.
  static constexpr size_t kItemRoom = 512;
  explicit UiLayout(Scene& scene) : scene_(scene) {
    items_.reserve(kItemRoom);
    placed_.reserve(kItemRoom);
    placements_.reserve(kItemRoom);
    groups_.reserve(kItemRoom);
  }

  // [SECTION] Layout
  void Refresh();
  [[nodiscard]] const std::vector<UiItem>& Items() const { return items_; }
  // A root canvas's size in reference units on the current screen: its reference width, and
  // the height the aspect gives (1080 x 1920 at 9:16, 1080 x 2340 at 9:19.5).
  [[nodiscard]] Vec2 CanvasSize(const Canvas& canvas) const;

  // [SECTION] Pointer (screen px from the top-left, y down), as of the last Refresh
  // The top-most pressable element under `pixels`, or nullptr.
  [[nodiscard]] PointerTarget* HitTest(Vec2 pixels) const;
  // A press: the top-most target under it gets it, and the drags and release that follow
  // (the input module calls these; a press and a release lay out afresh first).
  void PointerDown(Vec2 pixels);
  void PointerDrag(Vec2 pixels);
  void PointerUp(Vec2 pixels);
  [[nodiscard]] PointerTarget* PressedTarget() const { return pressed_.Get(); }

  // [SECTION] Used by Canvas
  void Add(Canvas& canvas);
  void Remove(Canvas& canvas);

 private:
  // What a rectangle was last placed from: its fields and its object's scale.
  struct RectInputs {
    Vec2 anchorMin, anchorMax, pivot, position, size, scale;
  };
  // How an item of the draw list is laid out.
  struct Placement {
    int parent = -1;      // the item whose rectangle it lies in (earlier in the list); -1: its
                          // root canvas's
    int root = 0;         // index in roots_
    bool isRoot = false;  // the root canvas's own rectangle: the whole canvas
    int groupsBegin = 0;  // its canvas groups in groups_, from the top down: those on its
    int groupsEnd = 0;    // object and on the objects between it and its parent item
    RectInputs inputs{};  // as last placed
    bool moved = false;   // placed again by the last refresh
  };
  struct Root {
    Canvas* canvas = nullptr;
    int sortOrder = 0;     // as sorted
    Vec2 reference{0.0f};  // its reference resolution as placed...
    Vec2 units{0.0f};      // ...and its CanvasSize then
    bool moved = false;    // the screen or the reference resolution changed at the last refresh
  };

  // The draw list's shape is out of date: the tree, the canvases or a sort order changed.
  [[nodiscard]] bool ShapeChanged() const;
  [[nodiscard]] static RectInputs InputsOf(const UiRect& rect);
  // The walk: the root canvases by sort order, then the items below each, with their parents
  // and canvas groups (those at groupPath_[groupsFrom] and after are below the parent item).
  void CollectRoots();
  void Collect(SceneObject& object, int parent, int root, bool isRoot, size_t groupsFrom);
  // The alphas, and the rectangles whose fields or frame changed (all of them: `everything`),
  // along the list.
  void Place(bool everything);

  Scene& scene_;
  std::vector<Ref<Canvas>> canvases_;  // active canvases, in the order they became active
  bool canvasesChanged_ = true;        // a canvas joined or left since the last walk
  std::uint64_t treeVersion_ = 0;      // the scene's TreeVersion as of the last walk
  Vec2 screen_{0.0f};                  // the screen size as of the last placement
  std::vector<Root> roots_;            // canvases with no canvas above, by sort order
  std::vector<UiItem> items_;
  std::vector<Placement> placements_;  // one per item
  std::vector<const CanvasGroup*> groups_;  // the items' canvas groups (Placement::groupsBegin)
  std::vector<const CanvasGroup*> groupPath_;  // scratch: the groups above the walk
  std::vector<Ref<UiRect>> placed_;    // rectangles of the last layout
  Ref<PointerTarget> pressed_;
};

}  // namespace hs
