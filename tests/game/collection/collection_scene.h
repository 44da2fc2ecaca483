// The collection rehearsal (content/scenes/collection.json) in a test: the field, the hole, its
// own joystick and ring, and the rehearsal level, built from content on a fresh data folder and
// stepped 1/60 s a frame, with scripted input fed as the headless runner feeds it.
//
// ClearField() takes the level's wandering stickmen off the field and stops extra ones from
// coming, for tests that place their own stickmen (Spawn) and must not catch others by chance.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <optional>
#include <vector>

#include "app/session/game_session.h"
#include "game/collection/random_mover.h"
#include "game/collection/running_stickman.h"
#include "game/flow/game_events.h"
#include "game/flow/level_manager.h"
#include "platform/core/clock.h"
#include "platform/content/template.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/services/services.h"
#include "game/collection/counter.h"
#include "game/collection/hole_center.h"
#include "game/collection/hole_counter_circle.h"
#include "game/collection/new_hole_controller.h"
#include "platform/core/scene.h"
#include "platform/input/input_script.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hs::game {

// Listens to the notifications the collection phase raises, for as long as it lives.
struct BusRecorder {
  std::vector<int> expandHole;
  std::vector<float> expandView;
  std::vector<int> towerPower;
  int closeHole = 0;
  int collected = 0;
  std::vector<std::string> order;  // DisableHole, SpawnStickmanOnTower, in the order raised
  Transform* spawnFrom = nullptr;

  BusRecorder() {
    GameEvents::ExpandHole.Register<&BusRecorder::OnExpandHole>(*this);
    GameEvents::ExpandView.Register<&BusRecorder::OnExpandView>(*this);
    GameEvents::UpdateTowerPower.Register<&BusRecorder::OnTowerPower>(*this);
    GameEvents::CloseHole.Register<&BusRecorder::OnCloseHole>(*this);
    GameEvents::StickmanCollected.Register<&BusRecorder::OnCollected>(*this);
    GameEvents::DisableHole.Register<&BusRecorder::OnDisableHole>(*this);
    GameEvents::SpawnStickmanOnTower.Register<&BusRecorder::OnSpawnStickmanOnTower>(*this);
  }
  ~BusRecorder() {
    GameEvents::ExpandHole.Unregister<&BusRecorder::OnExpandHole>(*this);
    GameEvents::ExpandView.Unregister<&BusRecorder::OnExpandView>(*this);
    GameEvents::UpdateTowerPower.Unregister<&BusRecorder::OnTowerPower>(*this);
    GameEvents::CloseHole.Unregister<&BusRecorder::OnCloseHole>(*this);
    GameEvents::StickmanCollected.Unregister<&BusRecorder::OnCollected>(*this);
    GameEvents::DisableHole.Unregister<&BusRecorder::OnDisableHole>(*this);
    GameEvents::SpawnStickmanOnTower.Unregister<&BusRecorder::OnSpawnStickmanOnTower>(*this);
  }
  BusRecorder(const BusRecorder&) = delete;
  BusRecorder& operator=(const BusRecorder&) = delete;

  void OnExpandHole(int n) { expandHole.push_back(n); }
  void OnExpandView(float n) { expandView.push_back(n); }
  void OnTowerPower(int p) { towerPower.push_back(p); }
  void OnCloseHole() { ++closeHole; }
  void OnCollected() { ++collected; }
  void OnDisableHole() { order.emplace_back("DisableHole"); }
  void OnSpawnStickmanOnTower(Transform& from) {
    order.emplace_back("SpawnStickmanOnTower");
    spawnFrom = &from;
  }
};

class CollectionScene {
 public:
  static constexpr float kFrame = hs::Clock::kRepeatableFrame;

  // Another collection scene (scenes/vertex_hole.json) names its file and its root object.
  explicit CollectionScene(uint32_t seed = 0, std::string scene = "scenes/collection.json", std::string root = "Collection")
      : root_(std::move(root)) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dataDir = std::filesystem::temp_directory_path() /
              ("hs_collection_" + std::string(test->test_suite_name()) + "_" + test->name());
    std::filesystem::remove_all(dataDir);
    session = std::make_unique<app::GameSession>(app::SessionOptions{HS_CONTENT_DIR, dataDir, scene, seed});
  }
  ~CollectionScene() {
    session.reset();
    std::filesystem::remove_all(dataDir);
  }

  [[nodiscard]] Scene& GetScene() { return session->GetScene(); }
  [[nodiscard]] SceneObject& Find(const std::string& path) {
    SceneObject* o = GetScene().Find(root_ + "/" + path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  [[nodiscard]] NewHoleController& Hole() { return *Find("Hole").GetComponent<NewHoleController>(); }
  [[nodiscard]] Counter& HoleCounter() { return *Find("Hole").GetComponent<Counter>(); }
  [[nodiscard]] HoleCenter& Center() { return *Find("Hole/Center").GetComponent<HoleCenter>(); }
  // What the player sees: the number in the ring and the ring's fill.
  [[nodiscard]] std::string CounterLabel() { return Find("Interface/Progress/Count").GetComponent<Text>()->text; }
  [[nodiscard]] float RingFill() { return Find("Interface/Progress/Fill").GetComponent<Image>()->fillAmount; }

  // Plays `script` (input lines, as a --input file holds them) while stepping frames until
  // `seconds`; called again with the same script, it goes on where it stopped.
  void Play(const std::string& script, double seconds) {
    if (script != playing_) {
      input_ = InputScript::Parse(script, "test input");
      playing_ = script;
    }
    while (GetScene().GetClock().Time() < seconds - 1e-6) {
      input_.Feed(GetScene(), GetScene().GetClock().Time() + kFrame, [](const std::string&) {});
      GetScene().Step(kFrame);
    }
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) GetScene().Step(kFrame);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

  // Holds (or lets go of) a key that drives the joystick ("right", "up", "a", ...).
  void HoldKey(const char* key, bool held = true) { GetScene().Module<Input>().SetKeyHeld(key, held); }

  [[nodiscard]] LevelManager& Level() { return *Find("Level").GetComponent<LevelManager>(); }
  // The wandering stickmen under the level (active ones only unless told otherwise).
  [[nodiscard]] std::vector<RunningStickman*> Stickmen(bool includeInactive = false) {
    std::vector<RunningStickman*> out;
    Find("Level").GetComponentsInChildren(out, includeInactive);
    return out;
  }
  void ClearField() {
    Level().stickmansToSpawnAdditionally = 0;
    for (RunningStickman* s : Stickmen()) s->Object().SetActive(false);
  }
  // A running stickman of content/templates/collection/running/<name>.json at `at`, under the
  // level (under the scene's root once the level is gone).
  RunningStickman& Spawn(const std::string& name, Vec3 at) {
    const TemplateRef t = session->GetContent().GetTemplate("templates/collection/running/" + name + ".json");
    SceneObject* level = GetScene().Find("Collection/Level");
    SceneObject* parent = level ? level : GetScene().Find("Collection");
    return *t->Instantiate(GetScene(), parent, at, IdentityRotation()).GetComponent<RunningStickman>();
  }

  // The collider of one body part of `stickman` ("Pelvis", "Pelvis/Spine", ...).
  [[nodiscard]] static Collider& Part(RunningStickman& stickman, const std::string& path = "Pelvis") {
    return *stickman.Object().Find(path)->GetComponent<Collider>();
  }
  [[nodiscard]] int MediumPulses() {
    int n = 0;
    for (const Haptics::Pulse& p : GetScene().Module<Services>().GetHaptics().Pulses()) n += p.kind == HapticPulse::Medium;
    return n;
  }

  // Height of the ground's collider under (x, z), or nothing where the ground is open.
  [[nodiscard]] std::optional<float> GroundAt(float x, float z) {
    constexpr uint32_t kGroundLayer = 1u << 1;  // "Ground" in content/physics/collision_matrix.json
    auto hit = GetScene().Module<PhysicsWorld>().Raycast(Vec3(x, 5.0f, z), Vec3(0, -1, 0), 20.0f, kGroundLayer);
    if (!hit) return std::nullopt;
    return hit->point.y;
  }

  std::filesystem::path dataDir;
  std::unique_ptr<app::GameSession> session;

 private:
  InputScript input_;
  std::string playing_;
  std::string root_;  // the scene file's root object
};

}  // namespace hs::game
