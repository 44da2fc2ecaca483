/*
 * Ties each interface component type to the name content uses for it; the string is independent of
 * the C++ class name, so changing it changes what content must say.
 */
#include "platform/ui/ui_components.h"

#include "platform/content/component_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace hs {

void RegisterUiComponents() {
  ComponentRegistry& r = ComponentRegistry::Global();
  r.Add<Canvas>("Canvas");
  r.Add<CanvasGroup>("CanvasGroup");
  r.Add<UiRect>("UiRect");
  r.Add<Image>("Image");
  r.Add<Text>("Text");
  r.Add<Button>("Button");
}

}  // namespace hs
