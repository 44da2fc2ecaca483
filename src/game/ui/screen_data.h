// ScreenData and ScreensData: the authored list of the interface's full-screen layers.
//
//   content/ui/screens_data.json
//   {"list": [{"screenType": "Lobby", "template": "templates/ui/screens/lobby.json"},
//             {"screenType": "Game",  "template": "templates/ui/screens/game.json"}, ...]}
// The screen controller makes each template once, in list order, when the game starts, and
// shows the first entry (the lobby). Each template's root carries the screen's component (a
// BaseScreen: LobbyScreen, GameScreen, WinScreen, LoseScreen) and its canvas.
#pragma once

#include <vector>

#include "game/ui/screen_type.h"
#include "platform/content/content.h"

namespace hs::game {

struct ScreenData {
  game::ScreenType screenType = game::ScreenType::Undefined;
  TemplateRef template_;  // "template" in content: the screen to make

  [[nodiscard]] game::ScreenType ScreenType() const { return screenType; }
  [[nodiscard]] const TemplateRef& Template() const { return template_; }

  static void Describe(Fields<ScreenData>& f) {
    f.Add("screenType", &ScreenData::screenType).Add("template", &ScreenData::template_);
  }
};

struct ScreensData {
  std::vector<ScreenData> list;  // in order; the first is shown when the game starts

  [[nodiscard]] const std::vector<ScreenData>& List() const { return list; }

  static void Describe(Fields<ScreensData>& f) { f.Add("list", &ScreensData::list); }
  // Fails an entry without a template, one of a type that is never shown (only Lobby, Game,
  // Win and Lose are), and a type listed twice.
  static void Validate(const ScreensData& data, const ParseContext& ctx);
};

}  // namespace hs::game
