// The interface components that content may name: Canvas, CanvasGroup, UiRect, Image, Text,
// Button.
#pragma once

namespace hs {

// Adds them to the global component registry (once; later calls do nothing).
void RegisterUiComponents();

}  // namespace hs
