// BaseScreen: the component on the root of every screen template (the lobby, game, win and
// lose screens derive from it). The screen controller makes each screen once and shows one at
// a time.
//
// Showing and hiding only enable and disable the screen's canvas (`root`): the screen's object
// stays active, so its registrations on the event bus hold from its creation on, and it keeps
// reacting (counters, rewards) whether it is shown or not.
#pragma once

#include <string>

#include "game/ui/screen_type.h"
#include "platform/content/fields.h"
#include "platform/ui/canvas.h"

namespace hs::game {

class BaseScreen : public Component {
 public:
  // [SECTION] Fields
  Ref<Canvas> root;                                      // the screen's canvas (authored)
  game::ScreenType _screenType = game::ScreenType::Undefined;  // set by Init
  bool _isActive = false;                                // the screen is the one shown

  static void Describe(Fields<BaseScreen>& f) { DescribeRoot(f); }
  // The field every screen has, for the Describe of the screens.
  template <class Screen>
  static void DescribeRoot(Fields<Screen>& f) {
    f.template Add<Ref<Canvas>>("root", &Screen::root);
  }

  [[nodiscard]] game::ScreenType ScreenType() const { return _screenType; }
  [[nodiscard]] bool IsActive() const { return _isActive; }

  // [SECTION] Operations
  void Init(game::ScreenType type) { _screenType = type; }
  // Marks it the shown screen and shows it.
  void Activate();
  // Marks it hidden and hides it.
  void Deactivate();

  // Overridable, in this order: Show enables `root`, Hide disables it.
  virtual void Show();
  virtual void Hide();
};

// "关卡 " and a level number: the level label the screens show.
[[nodiscard]] std::string LevelLabel(int number);

}  // namespace hs::game
