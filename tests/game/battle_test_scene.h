// The battle rehearsal (content/scenes/battle.json) in a test: the player tower, the enemy
// tower, the aiming rig and the pool as the game ships them, time stepped 1/60 s a frame, the
// finger driven through the scene's input, and a log of the notifications raised. Its variants
// (scenes/boss.json with the walking boss, scenes/battle_helmets.json with helmeted enemies)
// load the same way.
//
//   BattleTestScene b;
//   b.Rehearsal().stickmans = {StickmanType::Bowman1};  // before the first frame
//   b.HandOver();                                        // until the battle opens
//   b.Aim(0.5f); b.Release();                            // a volley at half height
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/session/game_session.h"
#include "game/enemy/enemy.h"
#include "game/enemy/enemy_tower.h"
#include "game/enemy/object_pool.h"
#include "game/flow/game_events.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_values.h"
#include "game/tower/battle_rehearsal.h"
#include "game/tower/grid_point.h"
#include "game/tower/stickman.h"
#include "game/tower/tower.h"
#include "game/tower/trajectory_renderer.h"
#include "platform/core/clock.h"
#include "platform/camera/camera_brain.h"
#include "platform/content/template.h"
#include "platform/input/input.h"
#include "platform/services/services.h"

namespace hs::game {

// Times (scene seconds) at which notifications were raised, by name.
class EventLog {
 public:
  // Listening from now on; the times are those of the scene it follows (0 before that).
  EventLog() {
    GameEvents::SpawnStickmanOnTower.Register<&EventLog::OnSpawn>(*this);
    GameEvents::StickmanRemoved.Register<&EventLog::OnRemoved>(*this);
    GameEvents::EnableTutorial.Register<&EventLog::OnEnableTutorial>(*this);
    GameEvents::ShrinkHole.Register<&EventLog::OnShrinkHole>(*this);
    GameEvents::ArrowCamera.Register<&EventLog::OnArrowCamera>(*this);
    GameEvents::Shoot.Register<&EventLog::OnShoot>(*this);
    GameEvents::EnemyShoot.Register<&EventLog::OnEnemyShoot>(*this);
    GameEvents::EnemyKilled.Register<&EventLog::OnEnemyKilled>(*this);
    GameEvents::HideMerge.Register<&EventLog::OnHideMerge>(*this);
    GameEvents::Win.Register<&EventLog::OnWin>(*this);
    GameEvents::DisableTutorial.Register<&EventLog::OnDisableTutorial>(*this);
    GameEvents::ShowPreviousTrajectory.Register<&EventLog::OnShowPrevious>(*this);
    GameEvents::UpdateTowerPower.Register<&EventLog::OnTowerPower>(*this);
    GameEvents::UpdateEnemyTowerPower.Register<&EventLog::OnEnemyPower>(*this);
    GameEvents::RotateArrowCamera.Register<&EventLog::OnRotate>(*this);
  }
  ~EventLog() {
    GameEvents::SpawnStickmanOnTower.Unregister<&EventLog::OnSpawn>(*this);
    GameEvents::StickmanRemoved.Unregister<&EventLog::OnRemoved>(*this);
    GameEvents::EnableTutorial.Unregister<&EventLog::OnEnableTutorial>(*this);
    GameEvents::ShrinkHole.Unregister<&EventLog::OnShrinkHole>(*this);
    GameEvents::ArrowCamera.Unregister<&EventLog::OnArrowCamera>(*this);
    GameEvents::Shoot.Unregister<&EventLog::OnShoot>(*this);
    GameEvents::EnemyShoot.Unregister<&EventLog::OnEnemyShoot>(*this);
    GameEvents::EnemyKilled.Unregister<&EventLog::OnEnemyKilled>(*this);
    GameEvents::HideMerge.Unregister<&EventLog::OnHideMerge>(*this);
    GameEvents::Win.Unregister<&EventLog::OnWin>(*this);
    GameEvents::DisableTutorial.Unregister<&EventLog::OnDisableTutorial>(*this);
    GameEvents::ShowPreviousTrajectory.Unregister<&EventLog::OnShowPrevious>(*this);
    GameEvents::UpdateTowerPower.Unregister<&EventLog::OnTowerPower>(*this);
    GameEvents::UpdateEnemyTowerPower.Unregister<&EventLog::OnEnemyPower>(*this);
    GameEvents::RotateArrowCamera.Unregister<&EventLog::OnRotate>(*this);
  }
  EventLog(const EventLog&) = delete;

  void Follow(const Scene& scene) { scene_ = &scene; }

  // Times of `name`, in order; "ShowPreviousTrajectory(true)" and "(false)" are told apart.
  [[nodiscard]] const std::vector<double>& Times(const std::string& name) { return times_[name]; }
  [[nodiscard]] int Count(const std::string& name) { return static_cast<int>(times_[name].size()); }
  std::vector<int> towerPower, enemyPower;  // payloads, in order

 private:
  void Add(const std::string& name) { times_[name].push_back(scene_ ? scene_->GetClock().Time() : 0.0); }
  void OnSpawn(Transform&) { Add("SpawnStickmanOnTower"); }
  void OnRemoved() { Add("StickmanRemoved"); }
  void OnEnableTutorial() { Add("EnableTutorial"); }
  void OnShrinkHole() { Add("ShrinkHole"); }
  void OnArrowCamera() { Add("ArrowCamera"); }
  void OnShoot() { Add("Shoot"); }
  void OnEnemyShoot() { Add("EnemyShoot"); }
  void OnEnemyKilled() { Add("EnemyKilled"); }
  void OnHideMerge() { Add("HideMerge"); }
  void OnWin() { Add("Win"); }
  void OnDisableTutorial() { Add("DisableTutorial"); }
  void OnShowPrevious(bool show) { Add(show ? "ShowPreviousTrajectory(true)" : "ShowPreviousTrajectory(false)"); }
  void OnTowerPower(int change) { towerPower.push_back(change); }
  void OnEnemyPower(int power) { enemyPower.push_back(power); }
  void OnRotate(Vec3, bool) { Add("RotateArrowCamera"); }

  const Scene* scene_ = nullptr;
  std::map<std::string, std::vector<double>> times_;
};

class BattleTestScene {
 public:
  static constexpr float kFrame = hs::Clock::kRepeatableFrame;

  // Built through the program's own session (seed 11); the log listens from before the scene is
  // made.
  explicit BattleTestScene(const std::string& scenePath = "scenes/battle.json")
      : dataDir(FreshDataDir()),
        log(OpenBattle()),
        session(std::make_unique<app::GameSession>(app::SessionOptions{HS_CONTENT_DIR, dataDir, scenePath, 11})),
        content(session->GetContent()),
        scene(&session->GetScene()),
        root(session->Root()) {
    log->Follow(*scene);
  }
  ~BattleTestScene() {
    session.reset();
    log.reset();
    std::filesystem::remove_all(dataDir);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene->Step(kFrame);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
  // Steps until the hand-over of the rehearsal has ended and the battle is open (at most 10 s),
  // then until every stickman holds its aiming pose.
  void HandOver() {
    for (int i = 0; i < 600 && log->Count("EnableTutorial") == 0; ++i) Frames(1);
    Seconds(2.2);
  }
  [[nodiscard]] double Now() const { return scene->GetClock().Time(); }
  // The enemy tower's volleys never aim at the stickmen (for tests of the player's side that
  // need the battle to go on).
  void HarmlessEnemy() {
    EnemyTower& t = GetEnemyTower();
    t.killChance = t.cachedKillChance = 0.0f;
  }

  // [SECTION] The finger, by its height on the screen (viewport y, 0 at the bottom)
  [[nodiscard]] Vec2 Pixels(float viewportY) const {
    return scene->Module<CameraBrain>().ViewportToScreen(Vec2(0.5f, viewportY));
  }
  // Presses at the height that gives the aim value `h` (GetHeight = min(3 y, 1)), for a frame.
  void Aim(float h) {
    scene->Module<Input>().PointerDown(Pixels(h / 3.0f));
    Frames(1);
  }
  void Drag(float h) {
    scene->Module<Input>().PointerMove(Pixels(h / 3.0f));
    Frames(1);
  }
  void Release() {
    Input& input = scene->Module<Input>();
    input.PointerUp(input.PointerPosition());
    Frames(1);
  }

  // [SECTION] What the scene holds
  [[nodiscard]] Tower& GetTower() { return *Tower::Instance(); }
  [[nodiscard]] EnemyTower& GetEnemyTower() { return *EnemyTower::Instance(); }
  [[nodiscard]] BattleRehearsal& Rehearsal() { return *root->Find("Rehearsal")->GetComponent<BattleRehearsal>(); }
  [[nodiscard]] ObjectPool& Pool() { return *ObjectPool::Instance(); }
  [[nodiscard]] std::vector<Stickman*> Stickmen() {
    std::vector<Stickman*> out;
    for (const Ref<GridPoint>& g : GetTower().gridPoints)
      if (g && g->stickman) out.push_back(g->stickman.Get());
    return out;
  }
  [[nodiscard]] std::vector<Enemy*> Enemies() {
    std::vector<Enemy*> out;
    if (EnemyTower* tower = EnemyTower::Instance()) tower->Object().GetComponentsInChildren(out);
    return out;
  }
  // How many times a sound was asked for.
  [[nodiscard]] int Played(const std::string& sound) {
    int n = 0;
    for (const auto& p : scene->Module<Services>().RecordedSounds().Plays()) n += p.name == sound;
    return n;
  }

  // The level-over flags are the process's: every battle starts open. The log listens from here.
  static std::unique_ptr<EventLog> OpenBattle() {
    GameManager::OpenLevelFlags();
    return std::make_unique<EventLog>();
  }
  // A fresh data folder named after the test.
  static std::filesystem::path FreshDataDir() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("hs_battle_" + std::string(test->test_suite_name()) + "_" + test->name());
    std::filesystem::remove_all(dir);
    return dir;
  }

  std::filesystem::path dataDir;
  std::unique_ptr<EventLog> log;
  std::unique_ptr<app::GameSession> session;
  Content& content;       // the session's
  Scene* scene;           // the session's
  SceneObject* root;      // the scene file's root
};

}  // namespace hs::game
