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

void GameValues::OnActivated() {
  GameEvents::RefreshLevel.Register<&GameValues::LevelLeft>(*this);
  GameEvents::RestartLevel.Register<&GameValues::LevelLeft>(*this);
}

void GameValues::OnDeactivated() {
  GameEvents::RefreshLevel.Unregister<&GameValues::LevelLeft>(*this);
  GameEvents::RestartLevel.Unregister<&GameValues::LevelLeft>(*this);
}

void GameValues::ResetCollectedStickmans() {
  collectedStickmans_ = 0;
  collectedStickmansList_.clear();
}

void GameValues::OnApplicationPaused(bool paused) {
  if (paused) SavePlayerData();
}

void GameValues::OnFocusChanged(bool focused) {
  if (!focused) SavePlayerData();
}

void GameValues::OnDestroyed() {
  if (instance_.Get() != this) return;  // an older instance: the record is another's now
  Resolve(nullptr);
  instance_ = nullptr;
}

Services* GameValues::GetServices() {
  GameValues* self = Instance();
  return self ? &self->GetScene().Module<Services>() : nullptr;
}

void GameValues::LoadPlayerData() {
  GameValues* self = Instance();
  if (!self) return;
  // Read against no list, every stored remaining level comes back among `dropped`, in order:
  // the paths that Resolve puts on the game manager's list.
  static const LevelConfigs kNoList;
  const std::string text = self->dataSerialization_->Load();
  PlayerDataText read = ReadPlayerData(text, kNoList);
  if (!read.problem.empty()) {
    const std::string key = self->dataSerialization_->KeepUnreadable(text);
    log::Notice("[record] the stored player record could not be read ({}); kept under \"{}\", starting a new one",
                read.problem, key);
  }
  playerData_ = read.data ? std::move(*read.data) : game::PlayerData{};
  for (std::string& path : read.dropped) playerData_.levelConfigs.emplace_back(nullptr, std::move(path));
  if (self->levelList_) Resolve(self->levelList_.Get());
}

void GameValues::ResolveLevelList(const AssetRef<LevelConfigs>& list) {
  if (GameValues* self = Instance()) self->levelList_ = list;
  Resolve(list.Get());
}

void GameValues::Resolve(const LevelConfigs* list) {
  auto& levels = playerData_.levelConfigs;
  size_t kept = 0;
  for (AssetRef<LevelConfig>& level : levels) {
    std::string path = level.Path();
    if (!list) {
      level = AssetRef<LevelConfig>(nullptr, std::move(path));
      ++kept;
      continue;
    }
    const auto found = std::find_if(list->levels.begin(), list->levels.end(),
                                    [&](const AssetRef<LevelConfig>& l) { return l.Path() == path; });
    if (found == list->levels.end()) {
      log::Warn("[record] remaining level {} is not in the level list any more; dropped", path);
      continue;
    }
    levels[kept++] = *found;
  }
  levels.resize(kept);  // in place: the game manager holds this very list
}

void GameValues::SavePlayerData() {
  if (GameValues* self = Instance()) self->dataSerialization_->Save(WritePlayerData(playerData_));
}

void GameValues::ClearPlayerData() {
  if (GameValues* self = Instance()) self->dataSerialization_->Clear();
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
