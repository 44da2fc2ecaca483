// AnimatedRect: lets an animator move an interface element. The interface places a rectangle
// by its UiRect alone and leaves the object's transform position alone; an animator, though,
// keys transform positions. With this component beside the UiRect, each late update (after the
// animators) puts the rectangle at its authored position plus the object's local x and y, in
// reference units: a clip that keys the object's position moves the element (the hints'
// pointing hands).
#pragma once

#include "platform/content/fields.h"
#include "platform/ui/ui_rect.h"

namespace hs::game {

class AnimatedRect : public Component {
 public:
  void OnCreated() override;
  void OnLateUpdate() override;

 private:
  Ref<UiRect> rect_;
  Vec2 authored_{0.0f};  // the UiRect's position as authored
};

}  // namespace hs::game
