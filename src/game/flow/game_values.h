// GameValues: the player record and the counters several parts of the game share while a
// level is played. One component in the game's scene; every operation and all state are
// static, so any component reaches them without holding a reference.
//
// Lifecycle:
//   OnCreated            registers the single instance, makes the back end
//                        (KeyValueSerialization on the scene's Services store) and loads the
//                        record; the counters start at 0.
//   OnActivated          registers LevelLeft (ResetCollectedStickmans) on RefreshLevel and
//                        RestartLevel.
//   OnDeactivated        unregisters both.
//   OnApplicationPaused  (true) saves the record.
//   OnFocusChanged       (false) saves the record.
//   OnDestroyed          the back end goes with the instance, and the record's remaining
//                        levels keep only their paths until a new instance resolves them, so
//                        nothing static points into a scene or content that is gone.
// The win and lose screens save too, once they have updated the record (a program killed after
// a level keeps it). Nothing else saves: earning and changing a setting change the record in
// memory.
// Without an instance (its scene gone) saving, loading and clearing do nothing.
//
// Loading: no stored text makes a new record. A text that cannot be read (not JSON, a member
// of the wrong type) is first kept in the store under "0123456789.unreadable" (with a notice
// on standard error, whatever the log switch), then a new record starts; the next save
// replaces only the record's own key. The stored remaining levels are resolved against the
// game manager's level list (ResolveLevelList, from its first frame): until then they are
// paths only, and a save writes them back unchanged. One that is not in the list's random
// pool any more, or is there already, is dropped: one log line says how many.
#pragma once

#include <memory>
#include <vector>

#include "game/flow/data_serialization.h"
#include "game/flow/player_data.h"
#include "game/flow/stickman_type.h"
#include "platform/content/fields.h"
#include "platform/services/services.h"

namespace hs::game {

class GameValues : public Component {
 public:
  // [SECTION] Callbacks
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnApplicationPaused(bool paused) override;
  void OnFocusChanged(bool focused) override;
  void OnDestroyed() override;

  // [SECTION] The single instance and the services it reaches
  [[nodiscard]] static GameValues* Instance() { return instance_.Get(); }
  // The services of the instance's scene, or nullptr while there is no instance.
  [[nodiscard]] static Services* GetServices();

  // [SECTION] Record
  [[nodiscard]] static game::PlayerData& GetPlayerData() { return playerData_; }
  [[nodiscard]] static bool Sound() { return playerData_.sound; }
  [[nodiscard]] static bool Vibration() { return playerData_.vibration; }
  static void SetSoundSettings(bool active) { playerData_.sound = active; }
  static void SetVibrationSettings(bool active) { playerData_.vibration = active; }
  static void LoadPlayerData();
  static void SavePlayerData();
  static void ClearPlayerData();
  [[nodiscard]] static int GetCurrentLevel() { return playerData_.currentLevel; }
  // Plus one, never beyond kMaxLevel.
  static void IncreaseLevel();
  // Minus two (the win screen of the previous-level action has already added one), never
  // below 0.
  static void DecreaseLevel();
  static void SetRandomLevel(bool isRandom) { playerData_.isRandomLevel = isRandom; }
  [[nodiscard]] static bool GetRandomLevel() { return playerData_.isRandomLevel; }
  // The record's remaining-levels list itself (the game manager works on it in place).
  [[nodiscard]] static std::vector<AssetRef<LevelConfig>>& GetLevelList() { return playerData_.levelConfigs; }
  static void RefreshLevelList(const std::vector<AssetRef<LevelConfig>>& levelConfigs);
  // Resolves the remaining levels against `list`, the game manager's level list, by content
  // path (ResolveRound, player_data.h); what is dropped is logged in one line. Records loaded later while this
  // instance lives are resolved against the same list at once.
  static void ResolveLevelList(const AssetRef<LevelConfigs>& list);
  [[nodiscard]] static int GetCurrency() { return playerData_.softCurrency; }
  // The balance stays within -kMaxCurrency..kMaxCurrency: a change beyond stops there.
  static void AddCurrency(int amount);
  static void DecreaseCurrency(int amount);
  [[nodiscard]] static int GetCoins() { return playerData_.softCurrency; }
  static void IncreaseCoins(int value);  // raises CoinsChange with the new total
  static void DecreaseCoins(int value);  // raises CoinsChange with the new total

  // [SECTION] Counters
  static void AddStickman();     // collected + 1, then raises StickmanCollected
  static void RemoveStickman();  // collected - 1, then raises StickmanRemoved
  [[nodiscard]] static int GetStickmans() { return collectedStickmans_; }
  static void StickmanOnTowerAdded() { ++stickmansOnTower_; }
  static void ResetStickmansOnTowerCount() { stickmansOnTower_ = 0; }
  [[nodiscard]] static int GetStickmansOnTowerCount() { return stickmansOnTower_; }
  static void SetMaxStickmansOnTower(int maxStickmans) { maxStickmansOnTower_ = maxStickmans; }
  [[nodiscard]] static int GetMaxStickmansOnTowerCount() { return maxStickmansOnTower_; }
  static void AddStickmanToList(StickmanType stickmanType) { collectedStickmansList_.push_back(stickmanType); }
  // On RefreshLevel and RestartLevel: the collected count 0 and the list empty. A level left
  // with stickmen still counted (caught past the tower's places, or after the hand-over) does
  // not hand them to the next one.
  static void ResetCollectedStickmans();
  void LevelLeft() { ResetCollectedStickmans(); }  // on RefreshLevel and RestartLevel
  // Removes and returns the oldest entry; the caller checks the count first.
  static StickmanType GetCollectedStickman();
  [[nodiscard]] static int GetCollectedStickmansCount() { return static_cast<int>(collectedStickmansList_.size()); }
  [[nodiscard]] static bool IsHoleFull() { return GetCollectedStickmansCount() >= maxStickmansOnTower_; }

  // [SECTION] Haptic pulses, given only while the vibration setting is on
  static void LightHaptic();   // a stickman or an enemy killed, the boss damaged
  static void MediumHaptic();  // the hole's counter

 private:
  // Puts the record's remaining levels on `list` (or on their paths only when there is none).
  static void Resolve(const LevelConfigs* list);

  static inline Ref<GameValues> instance_;
  static inline game::PlayerData playerData_;
  std::unique_ptr<DataSerialization> dataSerialization_;  // on this scene's store
  AssetRef<LevelConfigs> levelList_;                      // the list resolved against
  static inline int collectedStickmans_ = 0;
  static inline int stickmansOnTower_ = 0;
  static inline int maxStickmansOnTower_ = 0;
  static inline int collectedBows_ = 0;      // declared and zeroed only
  static inline int collectedHelmets_ = 0;   // declared and zeroed only
  static inline std::vector<StickmanType> collectedStickmansList_;
};

}  // namespace hs::game
