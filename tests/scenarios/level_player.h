// LevelPlayer: a steering bot that plays the game's scene as a player does, by pointer events
// fed to the scene's input, and keeps them as scenario lines (one JSON object a line, as
// `holesiege --input` reads them). The steering helper hs_level_player records the scenarios
// with it; a test plays every level of the list with it.
//
// During the collection it holds the floating joystick and drags it towards the nearest
// wandering stickman; with the tower's places covered (or one stickman, to lose; or after 40 s)
// it drives into the merge area and lets go. In the battle it aims and fires whenever the
// tower may shoot: at the enemy to win, flat into the ground to lose. When the end screen has
// faded in it taps its button where it is on the screen.
//
// Positions are viewport coordinates, so the same lines steer differently on a screen of
// another shape (the joystick's reach is in pixels): lines hold for the screen they were made
// on (the camera brain's screen size; 1080 x 1920 headless).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "game/collection/new_hole_controller.h"
#include "game/collection/running_stickman.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_values.h"
#include "game/flow/level_manager.h"
#include "game/tower/tower.h"
#include "game/ui/screen_controller.h"
#include "platform/camera/camera_brain.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/ui_rect.h"

namespace hs::scenario {

class LevelPlayer {
  static constexpr double kFrame = 1.0 / 60.0;

 public:
  // `win`: aim at the enemy with the finger released at `aim` (viewport height), and press
  // "next"; else fire flat into the ground until the tower is lost, and press "restart".
  LevelPlayer(Scene& scene, bool win, float aim = 1.0f / 6.0f) : scene_(scene), win_(win), aim_(aim) {}

  // Plays until the end screen's button was tapped and `after` more seconds have passed.
  void Play(double after) {
    double tapped = -1.0;
    while (Time() < 200.0) {
      const double now = Time() + kFrame;
      if (tapped < 0.0) {
        if (Step()) tapped = now;
      } else if (now - tapped > after) {
        break;
      }
      scene_.Step(static_cast<float>(kFrame));
    }
  }

  [[nodiscard]] const std::string& Lines() const { return lines_; }

 private:
  enum class Phase { Lobby, Collect, Merge, WaitBattle, Aim, EndScreen, Done };

  [[nodiscard]] double Time() const { return scene_.GetClock().Time(); }

  // One frame's decisions; true once the end screen's button has been tapped.
  bool Step() {
    const double t = Time();
    switch (phase_) {
      case Phase::Lobby:
        if (t >= 1.0) {
          origin_ = {0.5f, 0.3f};
          Pointer("down", origin_);
          phase_ = Phase::Collect;
          phaseStart_ = t;
        }
        break;
      case Phase::Collect: {
        const int wanted = win_ ? game::GameValues::GetMaxStickmansOnTowerCount() : 1;
        if (game::GameValues::GetCollectedStickmansCount() >= wanted || t - phaseStart_ > 40.0) {
          phase_ = Phase::Merge;
          break;
        }
        if (t - lastSteer_ >= 0.1) {
          lastSteer_ = t;
          SteerTo(NearestStickman());
        }
        break;
      }
      case Phase::Merge:
        if (t - lastSteer_ >= 0.1) {
          lastSteer_ = t;
          const game::NewHoleController* hole = game::NewHoleController::Instance();
          if (hole->moveSpeed == 0.0f) {  // the merge area took it
            Pointer("up", stick_);
            phase_ = Phase::WaitBattle;
          } else {
            SteerTo(Vec3(0.0f, 0.0f, 18.5f));
          }
        }
        break;
      case Phase::WaitBattle:
        if (End()) break;
        if (game::Tower::canShoot && !game::GameManager::win) {
          phase_ = Phase::Aim;
          phaseStart_ = t;
          Pointer("down", {0.5f, 0.1f});
        }
        break;
      case Phase::Aim: {
        const float release = win_ ? aim_ : 1.0f / 3.0f;  // flat into the ground: a third and up
        const double held = t - phaseStart_;
        if (held >= 0.6) {
          Pointer("up", {0.54f, release});
          phase_ = Phase::WaitBattle;
        } else if (held >= 0.2 && !moved_) {
          moved_ = true;
          Pointer("move", {0.54f, release});
        }
        if (phase_ == Phase::WaitBattle) moved_ = false;
        break;
      }
      case Phase::EndScreen:
        if (t - phaseStart_ >= 1.5) {
          const SceneObject* screens = scene_.Find("Game/Interface/UI/Screens");
          const SceneObject* button = screens->Find(win_ ? "Win/Button" : "Lose/Button");
          const Vec2 centre = button->GetComponent<UiRect>()->Screen().Center();
          const Vec2 screen = scene_.Module<CameraBrain>().ScreenSize();
          const Vec2 at(centre.x / screen.x, 1.0f - centre.y / screen.y);
          Pointer("down", at);
          Pointer("up", at);
          phase_ = Phase::Done;
          return true;
        }
        break;
      case Phase::Done:
        break;
    }
    return false;
  }

  bool End() {
    const game::ScreenType shown = game::ScreenController::Instance()->ActiveScreenType();
    if (shown != game::ScreenType::Win && shown != game::ScreenType::Lose) return false;
    phase_ = Phase::EndScreen;
    phaseStart_ = Time();
    return true;
  }

  [[nodiscard]] Vec3 NearestStickman() const {
    const Vec3 hole = game::NewHoleController::Instance()->GetTransform().Position();
    std::vector<game::RunningStickman*> running;
    game::LevelManager::Instance()->Object().GetComponentsInChildren(running, false);
    Vec3 best(0.0f, 0.0f, 6.0f);
    float bestDistance = std::numeric_limits<float>::max();
    for (const game::RunningStickman* s : running) {
      // The pelvis, the body's first part: a limp body leaves its root where it fell.
      const Rigidbody* pelvis = s->rbs.empty() ? nullptr : s->rbs.front().Get();
      const Vec3 p = pelvis ? pelvis->GetTransform().Position() : s->GetTransform().Position();
      if (p.y < 0.0f) continue;  // already falling in
      const float d = std::hypot(p.x - hole.x, p.z - hole.z);
      if (d < bestDistance) {
        bestDistance = d;
        best = p;
      }
    }
    return best;
  }

  // Drags the stick from its origin towards `target`, a full deflection (world x is screen
  // right, world z screen up: the collection camera looks along +z).
  void SteerTo(Vec3 target) {
    const Vec3 hole = game::NewHoleController::Instance()->GetTransform().Position();
    Vec2 d(target.x - hole.x, target.z - hole.z);
    const float length = std::hypot(d.x, d.y);
    if (length < 0.05f) return;
    d /= length;
    const float deflection = std::min(1.0f, length / 0.6f) * 0.16f;  // 0.16 of the width: past the stick's reach
    const Vec2 stick(origin_.x + d.x * deflection, origin_.y + d.y * deflection * 9.0f / 16.0f);
    if (std::abs(stick.x - stick_.x) < 0.002f && std::abs(stick.y - stick_.y) < 0.002f) return;
    Pointer("move", stick);
  }

  // Feeds a pointer event for the coming frame and writes its line: the line's time lies
  // inside that frame, so a replay delivers it before the same frame.
  void Pointer(const char* kind, Vec2 viewport) {
    // Rounded as the line writes it, so the replay presses exactly where the recording did.
    auto written = [](float v) { return static_cast<float>(std::round(std::clamp(static_cast<double>(v), 0.0, 1.0) * 1e4) / 1e4); };
    viewport = Vec2(written(viewport.x), written(viewport.y));
    const Vec2 pixels = scene_.Module<CameraBrain>().ViewportToScreen(viewport);
    Input& input = scene_.Module<Input>();
    const std::string k = kind;
    if (k == "down") input.PointerDown(pixels);
    if (k == "move") input.PointerMove(pixels);
    if (k == "up") input.PointerUp(pixels);
    stick_ = viewport;
    char line[160];
    std::snprintf(line, sizeof line, "{\"t\": %.4f, \"pointer\": \"%s\", \"x\": %.4f, \"y\": %.4f}\n",
                  Time() + 0.5 * kFrame, kind, viewport.x, viewport.y);
    lines_ += line;
  }

  Scene& scene_;
  bool win_;
  float aim_;
  Phase phase_ = Phase::Lobby;
  double phaseStart_ = 0.0;
  double lastSteer_ = -1.0;
  bool moved_ = false;
  Vec2 origin_{0.5f, 0.3f};
  Vec2 stick_{0.5f, 0.3f};
  std::string lines_;
};

}  // namespace hs::scenario
