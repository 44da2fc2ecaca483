// UiLayout: lays the interface tree out on the screen and routes the pointer to it. One per
// scene (scene.Module<UiLayout>()); the screen size is the camera brain's.
//
// Refresh() works out the screen rectangle of every shown UiRect and the draw list: the
// elements of enabled canvases, canvases by sort order, within a canvas in tree order (later
// on top), each with the product of its canvas groups' alphas. The input module refreshes it
// at the start of every frame before it hands on the pointer; the renderer refreshes it again
// before it draws. It works the same headless and in a window.
#pragma once

#include <vector>

#include "platform/core/handle.h"
#include "platform/core/scene.h"
#include "platform/ui/ui_rect.h"

namespace hs {

class Canvas;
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
  void LayOut(SceneObject& object, Vec2 parentMin, Vec2 parentMax, Vec2 origin, Vec2 scale, float alpha,
              bool isRoot);

  Scene& scene_;
  std::vector<Ref<Canvas>> canvases_;  // active canvases, in the order they became active
  std::vector<Canvas*> roots_;         // scratch: canvases with no canvas above, by sort order
  std::vector<UiItem> items_;
  std::vector<Ref<UiRect>> placed_;    // rectangles of the last layout
  Ref<PointerTarget> pressed_;
};

}  // namespace hs
