// The motion module's component types, for content files: "Animator" (animator.h).
// Tweens are made by code through the scene's TweenRunner (tween_runner.h) and have no
// component.
#pragma once

namespace hs {

// Registers the motion components with ComponentRegistry::Global(); safe to call again.
void RegisterMotionComponents();

}  // namespace hs
