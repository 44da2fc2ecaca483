#include "game/flow/game_values.h"

#include <algorithm>

#include "game/flow/game_events.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace hs::game {

void GameValues::OnCreated() {
  instance_ = this;
  dataSerialization_ = std::make_unique<KeyValueSerialization>(GetScene().Module<Services>().Store());
  // The counters start at 0 once per run: this component exists once, in the game's scene.
  collectedStickmans_ = stickmansOnTower_ = maxStickmansOnTower_ = 0;
  collectedBows_ = collectedHelmets_ = 0;
  collectedStickmansList_.clear();
  LoadPlayerData();
}

void GameValues::OnApplicationPaused(bool paused) {
  if (paused) SavePlayerData();
}

void GameValues::OnFocusChanged(bool focused) {
  if (!focused) SavePlayerData();
}

Services* GameValues::GetServices() {
  GameValues* self = Instance();
  return self ? &self->GetScene().Module<Services>() : nullptr;
}

void GameValues::LoadPlayerData() {
  if (!dataSerialization_) return;
  static const LevelConfigs kNoLevels;
  const GameValues* self = Instance();
  const LevelConfigs& list = self && self->levelConfigs ? *self->levelConfigs : kNoLevels;
  const std::string text = dataSerialization_->Load();
  PlayerDataText read = ReadPlayerData(text, list);
  if (!read.problem.empty()) {
    const std::string key = dataSerialization_->KeepUnreadable(text);
    log::Warn("[record] the stored player record is unreadable ({}); kept under \"{}\", starting a new one",
              read.problem, key);
  }
  for (const std::string& path : read.dropped)
    log::Warn("[record] remaining level {} is not in the level list any more; dropped", path);
  playerData_ = read.data ? std::move(*read.data) : game::PlayerData{};
}

void GameValues::SavePlayerData() {
  if (dataSerialization_) dataSerialization_->Save(WritePlayerData(playerData_));
}

void GameValues::ClearPlayerData() {
  if (dataSerialization_) dataSerialization_->Clear();
}

void GameValues::DecreaseLevel() { playerData_.currentLevel = std::max(0, playerData_.currentLevel - 2); }

void GameValues::RefreshLevelList(const std::vector<AssetRef<LevelConfig>>& levelConfigs) {
  if (&levelConfigs != &playerData_.levelConfigs) playerData_.levelConfigs = levelConfigs;
}

void GameValues::IncreaseCoins(int value) {
  playerData_.softCurrency += value;
  if (GameEvents::CoinsChange.HasHandlers()) GameEvents::CoinsChange.Raise(playerData_.softCurrency);
}

void GameValues::DecreaseCoins(int value) {
  playerData_.softCurrency -= value;
  if (GameEvents::CoinsChange.HasHandlers()) GameEvents::CoinsChange.Raise(playerData_.softCurrency);
}

void GameValues::AddStickman() {
  ++collectedStickmans_;
  if (GameEvents::StickmanCollected.HasHandlers()) GameEvents::StickmanCollected.Raise();
}

void GameValues::RemoveStickman() {
  --collectedStickmans_;
  if (GameEvents::StickmanRemoved.HasHandlers()) GameEvents::StickmanRemoved.Raise();
}

StickmanType GameValues::GetCollectedStickman() {
  const StickmanType first = collectedStickmansList_.front();
  collectedStickmansList_.erase(collectedStickmansList_.begin());
  return first;
}

void GameValues::LightHaptic() {
  if (Services* s = GetServices(); s && Vibration()) s->GetHaptics().Play(HapticPulse::Light);
}

void GameValues::MediumHaptic() {
  if (Services* s = GetServices(); s && Vibration()) s->GetHaptics().Play(HapticPulse::Medium);
}

}  // namespace hs::game
