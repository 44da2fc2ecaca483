/*
 * Builds the screens from an authored list and switches between them by hiding all and then
 * showing one. Init fills _screens, and the lookups and switches below read it through Ref,
 * skipping entries that resolve to null. The two level events, registered while the controller is
 * active, lead through LevelRestart to the same switch as a direct call.
 */
#include "game/ui/screen_controller.h"

#include "game/flow/game_events.h"
#include "platform/content/template.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace hs::game {

void ScreenController::OnCreated() {
  instance_ = this;
  Init();
}

void ScreenController::OnActivated() {
  GameEvents::RefreshLevel.Register<&ScreenController::LevelRestart>(*this);
  GameEvents::RestartLevel.Register<&ScreenController::LevelRestart>(*this);
}

void ScreenController::OnDeactivated() {
  GameEvents::RefreshLevel.Unregister<&ScreenController::LevelRestart>(*this);
  GameEvents::RestartLevel.Unregister<&ScreenController::LevelRestart>(*this);
}

void ScreenController::Init() {
  tr = &GetTransform();
  _screensData = screensData;
  if (!_screensData) {
    log::Error("[screens] {}: the screen controller has no screensData; no screen is made", Object().Name());
    return;
  }
  for (const ScreenData& data : _screensData->List()) {
    SceneObject& made = data.Template()->Instantiate(GetScene(), &Object());
    BaseScreen* screen = made.GetComponent<BaseScreen>();
    if (!screen) {
      log::Error("[screens] {}: the root of {} has no screen component; it is left out", Object().Name(),
                 data.Template().Path());
      // The object is already in the scene at this point, so a rejected one has to be destroyed,
      // not merely skipped.
      GetScene().Destroy(made);
      continue;
    }
    screen->Init(data.ScreenType());
    _screens.emplace_back(screen);
  }
  DeactivateAllScreens();
  // The index counts made screens, not authored entries: if entry 0 was rejected and entry 1 was
  // made, entry 1 is shown.
  if (!_screens.empty())
    if (BaseScreen* first = _screens[static_cast<size_t>(FirstScreen)].Get()) first->Activate();
}

void ScreenController::DeactivateAllScreens() {
  for (const Ref<BaseScreen>& ref : _screens)
    if (BaseScreen* screen = ref.Get()) screen->Deactivate();
  // The click handler toggles, so it may run only while the panel is open; otherwise it would open
  // it.
  if (SettingsButton* widget = settings.Get(); widget && widget->settingsOpen) widget->OnSettingsButtonClick();
}

void ScreenController::ActivateCertainScreen(ScreenType type) {
  // Looked up before anything is hidden, so an unlisted type leaves the current screen up.
  BaseScreen* found = Screen(type);
  if (!found) {
    log::Error("[screens] no {} screen in the screen list; the screens stay as they are", ScreenTypeName(type));
    return;
  }
  if (Canvas* canvas = settingsCanvas.Get()) canvas->SetEnabled(type != ScreenType::Game);
  DeactivateAllScreens();
  found->Activate();
}

ScreenType ScreenController::ActiveScreenType() const {
  for (const Ref<BaseScreen>& ref : _screens)
    if (const BaseScreen* screen = ref.Get(); screen && screen->IsActive()) return screen->ScreenType();
  return ScreenType::Undefined;
}

BaseScreen* ScreenController::Screen(ScreenType type) const {
  for (const Ref<BaseScreen>& ref : _screens)
    if (BaseScreen* screen = ref.Get(); screen && screen->ScreenType() == type) return screen;
  return nullptr;
}

}  // namespace hs::game
