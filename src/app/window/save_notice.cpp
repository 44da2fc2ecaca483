/*
 * Builds a small tree of UI objects and, each frame, makes it mirror the store's write problem.
 * Create puts the component on the root and hides only the panel below it, so hiding the notice
 * never deactivates the object that must show it again. OnFrameUpdate is the one place that shows,
 * hides or rewords it; IsShown and Reason read the result back from the panel and text.
 */
#include "app/window/save_notice.h"

#include "platform/core/scene.h"
#include "platform/services/services.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace hs::app {

namespace {

UiRect& Rect(SceneObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
  UiRect& r = o.AddComponent<UiRect>();
  r.anchorMin = anchorMin;
  r.anchorMax = anchorMax;
  r.pivot = pivot;
  r.position = position;
  r.size = size;
  return r;
}

Text& Line(SceneObject& parent, const char* name, float y, float fontSize, const std::string& words) {
  SceneObject& o = parent.GetScene().CreateObject(name, &parent);
  Rect(o, {0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, y}, {-60.0f, fontSize * 1.3f});
  Text& t = o.AddComponent<Text>();
  t.text = words;
  t.fontSize = fontSize;
  return t;
}

}  // namespace

SaveNotice& SaveNotice::Create(Scene& scene) {
  SceneObject& root = scene.CreateObject("SaveNotice");
  Canvas& canvas = root.AddComponent<Canvas>();
  canvas.sortOrder = 100;  // above the game's interface
  SceneObject& panel = scene.CreateObject("Panel", &root);
  panel.SetActive(false);
  // Across the bottom, under the screens' hints and clear of the level and coins at the top.
  Rect(panel, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 20.0f}, {-80.0f, 176.0f});
  Image& back = panel.AddComponent<Image>();
  back.color = Color(0.62f, 0.1f, 0.1f, 0.94f);
  Line(panel, "Headline", 32.0f, 52.0f, kHeadline);
  SaveNotice& notice = root.AddComponent<SaveNotice>();
  notice.panel_ = ObjectRef(&panel);
  notice.reason_ = Ref<Text>(&Line(panel, "Reason", -42.0f, 36.0f, ""));
  return notice;
}

void SaveNotice::OnFrameUpdate() {
  const std::string& problem = GetScene().Module<Services>().Store().WriteProblem();
  SceneObject* panel = panel_.Get();
  Text* reason = reason_.Get();
  // Either object may be gone; then nothing is updated.
  if (!panel || !reason) return;
  const bool show = !problem.empty();
  if (panel->IsActiveSelf() != show) panel->SetActive(show);
  if (!show) return;
  // The system's words for the cause, without the file's name (the log line has it).
  const size_t colon = problem.rfind(": ");
  // An exact "not saved" gets its own sentence. Otherwise the text after the last ": " is kept:
  // "a: b: disk full" gives "disk full", and a problem without that separator is shown whole.
  reason->text = problem == "not saved" ? "The saved game could not be read, so it is left untouched"
                                        : (colon == std::string::npos ? problem : problem.substr(colon + 2));
}

bool SaveNotice::IsShown() const {
  const SceneObject* panel = panel_.Get();
  return panel && panel->IsActiveSelf();
}

// Hiding leaves the text alone, so this still gives the last cause afterwards; check IsShown too.
// The static empty string keeps the returned reference valid when the text is gone.
const std::string& SaveNotice::Reason() const {
  static const std::string none;
  const Text* reason = reason_.Get();
  return reason ? reason->text : none;
}

}  // namespace hs::app
