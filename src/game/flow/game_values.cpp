/*
 * Holds the player record and the per-level counters in static state, reached through one
 * registered instance that supplies the back end on its scene's store. Loading turns stored text
 * into the record with its remaining levels as bare paths, and ResolveLevelList later matches
 * those paths with the level list. Changes to level, coins and settings touch memory only; losing
 * focus or being paused writes the record out. Coin and stickman operations change the number
 * first and raise their event afterwards, so handlers read the new value.
 */
#include "game/flow/game_values.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/flow/game_events.h"
#include "platform/content/json_text.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace hs::game {

void GameValues::OnCreated() {
  // Has to come before LoadPlayerData, which finds the back end through Instance() and returns
  // without loading when none is registered.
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

// The count and the list are filled separately, by AddStickman and AddStickmanToList, so both are
// cleared here. The tower counters keep their values.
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
  // The static record outlives this component, so its levels let go of their configs here. Nothing
  // is saved at this point.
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
    const DataSerialization::Kept kept = self->dataSerialization_->KeepUnreadable(text);
    if (kept.written)
      log::Notice("[record] the stored player record could not be read ({}); kept under \"{}\", starting a new one",
                  read.problem, kept.key);
    else  // the store has said why; the old text is still in the file, under the record's key
      log::Notice("[record] the stored player record could not be read ({}), and could not be kept under \"{}\" "
                  "yet; starting a new one, and the next save keeps it there",
                  read.problem, kept.key);
  }
  playerData_ = read.data ? std::move(*read.data) : game::PlayerData{};
  for (std::string& path : read.dropped) playerData_.levelConfigs.emplace_back(nullptr, std::move(path));
  // On the first load, from OnCreated, no list is known yet and the levels stay paths. A later
  // load resolves at once, because the game manager hands over its list only on its first frame.
  if (self->levelList_) Resolve(self->levelList_.Get());
}

void GameValues::ResolveLevelList(const AssetRef<LevelConfigs>& list) {
  // The list is remembered only while there is an instance, but the static record is resolved
  // either way.
  if (GameValues* self = Instance()) self->levelList_ = list;
  Resolve(list.Get());
}

void GameValues::Resolve(const LevelConfigs* list) {
  auto& levels = playerData_.levelConfigs;
  // The paths are copied out first because both branches below overwrite the entries they come
  // from.
  std::vector<std::string> paths;
  paths.reserve(levels.size());
  for (const AssetRef<LevelConfig>& level : levels) paths.push_back(level.Path());
  if (!list) {
    for (size_t i = 0; i < levels.size(); ++i) levels[i] = AssetRef<LevelConfig>(nullptr, std::move(paths[i]));
    return;
  }
  ResolvedRound round = ResolveRound(paths, *list);
  if (round.dropped.size() == 1) {
    log::Warn("[record] remaining level {} is not in the level list's random pool any more, or is there already; "
              "dropped",
              Quote(round.dropped[0]));
  } else if (!round.dropped.empty()) {
    // Names at most three paths: with five dropped, the text holds the first three and the log
    // line ends in ", ...".
    std::string some;
    for (size_t i = 0; i < round.dropped.size() && i < 3; ++i) some += (i ? ", " : "") + Quote(round.dropped[i]);
    log::Warn("[record] {} remaining levels are not in the level list's random pool any more, or are there already; "
              "dropped ({}{})",
              round.dropped.size(), some, round.dropped.size() > 3 ? ", ..." : "");
  }
  levels.assign(round.kept.begin(), round.kept.end());  // in place: the game manager holds this very list
}

void GameValues::SavePlayerData() {
  if (GameValues* self = Instance()) self->dataSerialization_->Save(WritePlayerData(playerData_));
}

// Clears through the back end only. The record in memory stays as it is, so a save before the next
// load writes it again.
void GameValues::ClearPlayerData() {
  if (GameValues* self = Instance()) self->dataSerialization_->Clear();
}

void GameValues::IncreaseLevel() { playerData_.currentLevel = std::min(kMaxLevel, playerData_.currentLevel + 1); }

// Playing level 4, the win makes it 5 and this gives 3, the one before. From 1 the result would be
// -1 and is raised to 0.
void GameValues::DecreaseLevel() { playerData_.currentLevel = std::max(0, playerData_.currentLevel - 2); }

void GameValues::AddCurrency(int amount) {
  // The sum is taken in 64 bits because two ints can add up past the int range before the clamp is
  // applied.
  playerData_.softCurrency = static_cast<int>(
      std::clamp<int64_t>(int64_t{playerData_.softCurrency} + amount, -kMaxCurrency, kMaxCurrency));
}

// The smallest int has no positive counterpart: negating -2147483648 would overflow, so 2147483647
// is added instead. A negative amount raises the balance.
void GameValues::DecreaseCurrency(int amount) { AddCurrency(amount == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -amount); }

void GameValues::RefreshLevelList(const std::vector<AssetRef<LevelConfig>>& levelConfigs) {
  // The game manager may work on the record's own list in place, and then there is nothing to
  // copy. Another list is copied into the same vector object, so a pointer to that vector stays
  // good.
  if (&levelConfigs != &playerData_.levelConfigs) playerData_.levelConfigs = levelConfigs;
}

void GameValues::IncreaseCoins(int value) {
  AddCurrency(value);
  // Sends the balance after clamping, even when the limit left it unchanged.
  if (GameEvents::CoinsChange.HasHandlers()) GameEvents::CoinsChange.Raise(playerData_.softCurrency);
}

void GameValues::DecreaseCoins(int value) {
  DecreaseCurrency(value);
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

// AddStickmanToList appends and this takes from the front, so types leave in the order they came.
// The type is copied before the erase shifts the rest down. On an empty list front() and erase()
// are undefined, and collectedStickmans_ is not changed here.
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
