/*
 * Keeps the shown flag and the canvas in step: Activate and Deactivate set the flag before the
 * virtual Show or Hide, so an override already sees the new state.
 */
#include "game/ui/base_screen.h"

#include <string>

namespace hs::game {

void BaseScreen::Activate() {
  _isActive = true;
  Show();
}

void BaseScreen::Deactivate() {
  _isActive = false;
  Hide();
}

void BaseScreen::Show() {
  if (Canvas* canvas = root.Get()) canvas->SetEnabled(true);
}

void BaseScreen::Hide() {
  if (Canvas* canvas = root.Get()) canvas->SetEnabled(false);
}

std::string LevelLabel(int number) { return "关卡 " + std::to_string(number); }

}  // namespace hs::game
