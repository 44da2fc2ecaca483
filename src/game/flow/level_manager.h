// LevelManager: the set-up of one level. One component on the root of every level template;
// it lives and dies with the level object.
//
// When the level becomes active it fills the field with its starting stickmen, tiles the
// weights of the extra stickmen, gives each flag its own pace, registers for
// StickmanCollected and hands out the hole's upgrade thresholds (PrepareLevel) and the shot
// follower's distance limit (SetMaxCameraDistance). A boss level then returns to the lobby
// with the boss banner before its first frame. Each collected stickman may bring an extra one
// of a kind drawn by weight, with a puff of smoke, while the allowance lasts.
//
// Lifecycle:
//   OnCreated      registers the single instance (the most recently created level).
//   OnActivated    SpawnStickmans, PrepareStickmansSpawnChance, RandomizeFlags, registers
//                  SpawnAdditionalStickman on StickmanCollected, raises PrepareLevel and
//                  SetMaxCameraDistance.
//   OnFirstFrame   on a boss level: the lobby, ShowBossLobby, FirstMove.
//   OnDeactivated  unregisters.
// Random draws, in order: one spawn point index per stickman placed; one speed per flag; per
// StickmanCollected (while allowed) the weight draw, then the spawn point when a kind is hit.
#pragma once

#include <vector>

#include "platform/content/fields.h"
#include "platform/motion/animator.h"

namespace hs::game {

// Stickmen placed when the level starts.
struct StickmanInfo {
  TemplateRef StickmanTemplate;
  int amount = 0;

  static void Describe(Fields<StickmanInfo>& f) {
    // Each one a ragdoll of a dozen bodies: two hundred of one kind fill the field many times
    // over (the levels place at most three), and two billion would never finish loading.
    f.Add("StickmanTemplate", &StickmanInfo::StickmanTemplate).Add("amount", &StickmanInfo::amount, FieldRange{0, 200});
  }
};

// A kind of extra stickman and its weight; [fromChance, toChance) is worked out when the level
// starts (authored values are overwritten).
struct AdditionalStickmanInfo {
  TemplateRef StickmanTemplate;
  int spawnChance = 0;
  int fromChance = 0;
  int toChance = 0;

  static void Describe(Fields<AdditionalStickmanInfo>& f) {
    f.Add("StickmanTemplate", &AdditionalStickmanInfo::StickmanTemplate)
        .Add("spawnChance", &AdditionalStickmanInfo::spawnChance)
        .Add("fromChance", &AdditionalStickmanInfo::fromChance)
        .Add("toChance", &AdditionalStickmanInfo::toChance);
  }
};

class LevelManager : public Component {
 public:
  // [SECTION] Fields
  bool bossLevel = false;                   // a boss level opens in the lobby with the banner
  static inline int maxBossBlood = 20;      // highest bloodCounter that still shows boss blood
  static inline int bloodCounter = 0;       // boss blood effects shown in this volley
  std::vector<ObjectRef> spawnPoints;       // where stickmen appear
  float maxCameraDistance = 47.0f;          // world z limit of the shot follower
  int stickmansToSpawnAdditionally = 6;     // extra stickmen this level may still bring
  Vec2 runningStickmansXLimit{0.0f};        // (min, max) x of wander targets
  Vec2 runningStickmansZLimit{0.0f};        // (min, max) z of wander targets
  std::vector<int> holeUpgradeLevels;       // the hole's upgrade thresholds
  ObjectRef arrowCameraFollowObj;           // the arrow camera's target, the shot follower's start
  ObjectRef enemyTowerTransform;            // the enemy tower
  std::vector<StickmanInfo> stickmansToSpawnAtStart;
  std::vector<AdditionalStickmanInfo> additionalStickmans;
  std::vector<Ref<Animator>> flagsAnimators;  // the level's waving flags
  int dropChances = 0;                      // sum of the weights once prepared

  static void Describe(Fields<LevelManager>& f);

  // [SECTION] Callbacks
  void OnCreated() override { instance_ = this; }
  void OnActivated() override;
  void OnFirstFrame() override;
  void OnDeactivated() override;

  // The level manager of the most recently created level, or nullptr.
  [[nodiscard]] static LevelManager* Instance() { return instance_.Get(); }

  // [SECTION] Operations
  // A wander target (x, 0, z), x then z drawn from the limits, both ends included.
  [[nodiscard]] Vec3 GenerateRandomLocation() const;
  [[nodiscard]] Transform* GetArrowFollowTransform() const;
  [[nodiscard]] Transform* GetEnemyTowerTransform() const;
  // Raises SetFollowObject with arrowCameraFollowObj (a hook for content; nothing calls it).
  void PrepareLevel();
  void SpawnAdditionalStickman();  // on StickmanCollected

 private:
  void SpawnStickmans();
  void PrepareStickmansSpawnChance();
  void RandomizeFlags();
  // Draws a spawn point (every placement draws one); nullptr when there is none to draw.
  SceneObject* DrawSpawnPoint();
  // A copy of `stickman` at `at`, unturned, under the level.
  void Spawn(const TemplateRef& stickman, Vec3 at);

  static inline Ref<LevelManager> instance_;
};

}  // namespace hs::game
