/*
 * Checks how the player record is written as JSON text, read back and bounded, when it reaches the
 * store on disk, and how the counters and settings beside it behave. The parsing tests call
 * ReadPlayerData, WritePlayerData and ResolveRound directly with the level list, while the others
 * run the game scene and go through the static GameValues. That record is shared static state, so
 * a test that needs known values starts the world first. A changed record stays in memory until a
 * focus loss or a pause saves it, and Restart pauses before it loads again.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "game/flow/game_events.h"
#include "game_test_scene.h"
#include "platform/services/file_calls.h"

namespace hs::game {
namespace {

class PlayerDataTest : public ::testing::Test {
 protected:
  // The list comes from the test's own content, so the parsing tests can use it without a started
  // scene.
  const LevelConfigs& List() { return *world.content.GetAsset<LevelConfigs>("levels/level_list.json"); }
  GameTestScene world;
};

TEST_F(PlayerDataTest, StoredTextIsCompactWithEveryMemberInFieldOrder) {
  PlayerData d;
  d.currentLevel = 9;
  d.isRandomLevel = true;
  // Indices count from 0, so these are level_11 and level_09. They are put out of list order to
  // show that the text and the reread record keep the order of the round.
  d.levelConfigs = {List().levels[10], List().levels[8]};
  d.softCurrency = -20;
  // The whole text is compared, so a renamed, reordered or added member fails here. That matters
  // because texts already stored have to stay readable.
  EXPECT_EQ(WritePlayerData(d),
            R"({"sound":true,"vibration":true,"currentLevel":9,"currentMap":0,"currentMapLevel":1,)"
            R"("isRandomLevel":true,"levelConfigs":[{"path":"levels/level_11.json"},{"path":"levels/level_09.json"}],)"
            R"("softCurrency":-20})");

  const PlayerDataText back = ReadPlayerData(WritePlayerData(d), List());
  ASSERT_TRUE(back.data);
  EXPECT_EQ(back.data->currentLevel, 9);
  EXPECT_TRUE(back.data->isRandomLevel);
  EXPECT_EQ(back.data->softCurrency, -20);
  ASSERT_EQ(back.data->levelConfigs.size(), 2u);
  EXPECT_EQ(back.data->levelConfigs[0], List().levels[10]) << "the same loaded config, not a copy";
  EXPECT_EQ(back.data->levelConfigs[1], List().levels[8]);
}

TEST_F(PlayerDataTest, ReadingKeepsDefaultsDropsLostLevelsAndRejectsWrongTypes) {
  // Two of the three entries are lost: gone.json is not in the list and the instanceID entry has
  // no path. Only level_12 stays, and the unknown member "extra" does no harm.
  const PlayerDataText partial =
      ReadPlayerData(R"({"sound":false,"levelConfigs":[{"path":"levels/gone.json"},{"path":"levels/level_12.json"},)"
                     R"({"instanceID":123}],"extra":1,"currentLevel":-1})",
                     List());
  ASSERT_TRUE(partial.data);
  EXPECT_FALSE(partial.data->sound);
  EXPECT_TRUE(partial.data->vibration);
  EXPECT_EQ(partial.data->currentMapLevel, 1);
  EXPECT_EQ(partial.data->currentLevel, 0) << "below 0 reads as 0";
  ASSERT_EQ(partial.data->levelConfigs.size(), 1u);
  EXPECT_EQ(partial.data->levelConfigs[0].Path(), "levels/level_12.json");
  EXPECT_EQ(partial.dropped.size(), 2u);

  // Missing data alone does not mean damage. A caller tells a new player from an unreadable record
  // by whether the problem text is empty.
  EXPECT_FALSE(ReadPlayerData("", List()).data);
  EXPECT_TRUE(ReadPlayerData("", List()).problem.empty()) << "no text is a new player, not a problem";

  // In order: cut-off text, an array at the top, a string for a bool, a fraction for a whole
  // number, a number too large for 32 bits, an object for the array, a number for a level entry,
  // and null for a number.
  const char* unreadable[] = {
      "{\"sound\":tru",           R"([1,2])",                          R"({"sound":"yes"})",
      R"({"currentLevel":1.5})",  R"({"currentLevel":9999999999})",    R"({"levelConfigs":{}})",
      R"({"levelConfigs":[3]})",  R"({"softCurrency":null})",
  };
  for (const char* text : unreadable) {
    // One wrong member rejects the whole record, and the reason comes with it. This differs from a
    // lost level, which is dropped while the rest is kept.
    const PlayerDataText r = ReadPlayerData(text, List());
    EXPECT_FALSE(r.data) << text;
    EXPECT_FALSE(r.problem.empty()) << text;
  }
}

TEST_F(PlayerDataTest, NewPlayerStartsOnTheFirstLevelWithEverythingOn) {
  world.Start();
  const PlayerData& d = GameValues::GetPlayerData();
  EXPECT_TRUE(d.sound);
  EXPECT_TRUE(d.vibration);
  EXPECT_EQ(d.currentLevel, 0);
  EXPECT_FALSE(d.isRandomLevel);
  EXPECT_TRUE(d.levelConfigs.empty());
  EXPECT_EQ(d.softCurrency, 0);
  EXPECT_EQ(world.Stored(), "") << "nothing is written before a pause";
}

TEST_F(PlayerDataTest, RecordIsSavedOnPauseAndFocusLossOnlyAndReadsBackAfterARestart) {
  world.Start();
  GameValues::IncreaseLevel();
  GameValues::IncreaseLevel();
  GameValues::AddCurrency(60);
  GameValues::SetSoundSettings(false);
  const int writes = world.GetServices().Store().WriteCount();
  world.Frames(10);
  // Coming back from a pause and gaining focus raise the same kinds of event as leaving does, but
  // must not write. Only the focus loss below adds one.
  world.scene->SetApplicationPaused(false);
  world.scene->SetFocus(true);
  EXPECT_EQ(world.GetServices().Store().WriteCount(), writes) << "winning and earning do not save";
  world.scene->SetFocus(false);
  EXPECT_EQ(world.GetServices().Store().WriteCount(), writes + 1);

  // Changed after the focus loss was saved, so it survives only if the pause inside Restart saves
  // once more.
  GameValues::SetVibrationSettings(false);
  world.Restart();  // pauses first
  const PlayerData& d = GameValues::GetPlayerData();
  EXPECT_EQ(d.currentLevel, 2);
  EXPECT_EQ(d.softCurrency, 60);
  EXPECT_FALSE(d.sound);
  EXPECT_FALSE(d.vibration);
}

TEST_F(PlayerDataTest, UnreadableRecordIsKeptAsideThenANewOneStarts) {
  // Well-formed JSON with a wrong type, so the record fails on its content and not on its syntax.
  const std::string broken = R"({"sound":true,"currentLevel":"three"})";
  world.Start(&broken);
  EXPECT_EQ(GameValues::GetCurrentLevel(), 0);
  EXPECT_EQ(world.GetServices().Store().Get("0123456789.unreadable"), broken) << "kept at once, at load";
  world.Restart();  // saves the new record
  // A second store opened on the same file shows what is on disk, not what the running game holds
  // in memory.
  KeyValueStore reread(world.dataDir / "store.json");
  EXPECT_EQ(reread.Get("0123456789.unreadable"), broken) << "the saved record did not overwrite it";
  // If the key were absent, the empty fallback text would read as no data, so the expectation
  // would fail instead of passing unnoticed.
  EXPECT_TRUE(ReadPlayerData(reread.Get("0123456789").value_or(""), *world.content.GetAsset<LevelConfigs>(
                                                                       "levels/level_list.json")).data);

  // A second, different damage does not overwrite the first one kept.
  const std::string other = "not json";
  world.End();
  // This text replaces the good record under the main key. Since the first kept name is taken by a
  // different text, the new one goes under the same name with ".2" added.
  world.Start(&other);
  KeyValueStore after(world.dataDir / "store.json");
  EXPECT_EQ(after.Get("0123456789.unreadable"), broken);
  EXPECT_EQ(after.Get("0123456789.unreadable.2"), other);
}

// The record's numbers stay where the game can go on from them: a stored text beyond the
// bounds is unreadable (and kept aside), never wrapped, and the game stops at them.
TEST_F(PlayerDataTest, NumbersBeyondWhatTheGameCanReachAreUnreadableAndTheGameStopsAtThem) {
  struct Case {
    const char* text;
    bool readable;
  };
  // The bounds are inclusive: 1000000 is read and 1000001 is not. A negative level becomes 0 only
  // while it fits in 32 bits. The last two cases lie one past the signed 64-bit maximum and one
  // below the signed 32-bit minimum.
  const Case cases[] = {
      {R"({"currentLevel":1000000})", true},
      {R"({"currentLevel":1000001})", false},
      {R"({"currentLevel":2147483647})", false},
      {R"({"currentLevel":-2147483648})", true},  // below 0 reads as 0
      {R"({"softCurrency":1000000000})", true},
      {R"({"softCurrency":-1000000000})", true},
      {R"({"softCurrency":1000000001})", false},
      {R"({"softCurrency":18446744073709551615})", false},  // would wrap to -1
      {R"({"currentMap":9223372036854775808})", false},
      {R"({"currentMapLevel":-2147483649})", false},
  };
  for (const Case& c : cases) {
    const PlayerDataText r = ReadPlayerData(c.text, List());
    // Data and problem are exact opposites for text that is not empty, so both are checked against
    // the same flag.
    EXPECT_EQ(r.data.has_value(), c.readable) << c.text;
    EXPECT_EQ(r.problem.empty(), c.readable) << c.text << ": " << r.problem;
  }
  EXPECT_EQ(ReadPlayerData(R"({"softCurrency":18446744073709551615})", List()).problem,
            "\"softCurrency\" is out of range (-1000000000 to 1000000000)");

  // Starts at the level bound and 10 below the currency bound, so 999999990 + 50 would pass
  // 1000000000 and has to stop there.
  const std::string top = R"({"currentLevel":1000000,"softCurrency":999999990})";
  world.Start(&top);
  GameValues::IncreaseLevel();
  GameValues::AddCurrency(50);
  // 1000000000 + 2147483647 does not fit in a 32-bit int, so the bound has to hold without the sum
  // wrapping to a negative balance.
  GameValues::IncreaseCoins(2147483647);
  EXPECT_EQ(GameValues::GetCurrentLevel(), kMaxLevel);
  EXPECT_EQ(GameValues::GetCurrency(), kMaxCurrency);
  // The smallest int, written as a difference because 2147483648 is not an int literal. Taking
  // away a negative amount adds, and this one cannot be negated within an int, yet the balance
  // must stay at the upper bound.
  GameValues::DecreaseCurrency(-2147483647 - 1);
  EXPECT_EQ(GameValues::GetCurrency(), kMaxCurrency);
  // The first call would give -1147483647 and stops at -1000000000. The second starts from that
  // bound, where the plain result would fall below the int range.
  GameValues::DecreaseCoins(2147483647);
  GameValues::DecreaseCoins(2147483647);
  EXPECT_EQ(GameValues::GetCurrency(), -kMaxCurrency);
  world.Restart();
  EXPECT_EQ(GameValues::GetCurrentLevel(), kMaxLevel) << "what the game saved at its bounds reads back";
  EXPECT_EQ(GameValues::GetCurrency(), -kMaxCurrency);
}

// A stored round keeps only levels of the random pool, each as often as the pool has it, and
// says what it dropped in one line.
TEST_F(PlayerDataTest, TheStoredRoundIsKeptToTheRandomPoolEachLevelOnce) {
  // The array is left open so the loop can append to it. level_01 is in the list but not in the
  // pool, gone.json is in neither, and level_10 is a pool level.
  std::string stored = R"({"currentLevel":12,"isRandomLevel":true,"levelConfigs":[)"
                       R"({"path":"levels/level_01.json"},{"path":"levels/gone.json"},{"path":"levels/level_10.json"})";
  for (int i = 0; i < 9997; ++i) stored += R"(,{"path":"levels/level_09.json"})";  // 10,000 in all: the limit
  stored += "]}";
  testing::internal::CaptureStderr();
  world.Start(&stored);
  world.Frames(1);  // the manager resolves the round, then draws from it
  const std::string err = testing::internal::GetCapturedStderr();
  // Counting line ends proves that thousands of dropped entries give one line. The 9998 are
  // level_01, gone.json and 9996 repeats of level_09.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("[record] 9998 remaining levels are not in the level list's random pool any more, or are "
                     "there already; dropped (\"levels/level_01.json\", \"levels/gone.json\", \"levels/level_09.json\", ...)"),
            std::string::npos) << err;
  // The draw is random, so either pool level may be the one played. Adding it to the remaining
  // ones and sorting gives the same pair whichever was drawn.
  std::vector<std::string> left;
  for (const AssetRef<LevelConfig>& level : GameValues::GetLevelList()) left.push_back(level.Path());
  left.push_back(world.PlayedLevel());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"levels/level_09.json", "levels/level_10.json"}))
      << "the two pool levels, once each: one played, one left";

  // Cuts off the closing "]}" and adds one entry, which makes 10,001.
  const std::string longer = stored.substr(0, stored.size() - 2) + R"(,{"path":"levels/level_09.json"}]})";
  EXPECT_EQ(ReadPlayerData(longer, List()).problem, "/levelConfigs: an array of more than 10000 elements")
      << "one more is unreadable, said at once";

  // The first level_09 is kept, its repeat is dropped, and level_03 is dropped because it is
  // listed but outside the pool. Dropped paths keep the order of the input.
  const ResolvedRound round = ResolveRound({"levels/level_09.json", "levels/level_09.json", "levels/level_03.json"}, List());
  ASSERT_EQ(round.kept.size(), 1u);
  EXPECT_EQ(round.dropped, (std::vector<std::string>{"levels/level_09.json", "levels/level_03.json"}));
}

// A record that cannot be read, in a store that cannot be written, is not said to be kept.
TEST_F(PlayerDataTest, AnUnreadableRecordIsSaidToBeKeptOnlyWhenItWas) {
  const std::string broken = R"({"currentLevel":"three"})";
  FileCalls full = RealFileCalls();
  // Only the write call is replaced. It fails the way a full disk does, with -1 and ENOSPC, while
  // the other calls stay real.
  full.write = [](int, const void*, size_t) -> ssize_t { errno = ENOSPC; return -1; };
  std::filesystem::create_directories(world.dataDir);
  // The unreadable record has to be on disk before the failing write takes effect, because this
  // setup needs to write too.
  KeyValueStore(world.dataDir / "store.json").Set(KeyValueSerialization::KeyToData, broken);
  testing::internal::CaptureStderr();
  {
    ScopedFileCalls diskFull(full);  // from the game's start on
    world.Start();
  }
  const std::string err = testing::internal::GetCapturedStderr();
  // This is the wording for a record that was kept, so finding it here would promise the player's
  // data is saved when the write had failed.
  EXPECT_EQ(err.find("; kept under"), std::string::npos) << err;
  EXPECT_NE(err.find("could not be kept under \"0123456789.unreadable\" yet; starting a new one, and the next save keeps it there"),
            std::string::npos) << err;
  world.scene->SetApplicationPaused(true);  // the disk has room again: the save keeps both
  KeyValueStore reread(world.dataDir / "store.json");
  EXPECT_EQ(reread.Get("0123456789.unreadable"), broken);
}

struct CollectedListener {
  // Starts at -1 so that a handler that never ran is not mistaken for one that saw a count of 0.
  int collected = -1;
  int listed = -1;
  void OnCollected() {
    collected = GameValues::GetStickmans();
    listed = GameValues::GetCollectedStickmansCount();
  }
};

TEST_F(PlayerDataTest, CountersFollowTheCollectedStickmenFlow) {
  world.Start();
  // A capacity of 2 lets the second stickman fill the hole, so the check can be made just below
  // the limit and exactly at it.
  GameValues::SetMaxStickmansOnTower(2);
  CollectedListener l;
  GameEvents::StickmanCollected.Register<&CollectedListener::OnCollected>(l);
  GameValues::AddStickman();  // the handler sees the count, not yet the list entry
  // The listener is a local registered by reference with a static event, so it has to be removed
  // before the test ends.
  GameEvents::StickmanCollected.Unregister<&CollectedListener::OnCollected>(l);
  EXPECT_EQ(l.collected, 1);
  EXPECT_EQ(l.listed, 0);
  GameValues::AddStickmanToList(StickmanType::Spearman2);
  EXPECT_FALSE(GameValues::IsHoleFull());
  GameValues::AddStickman();
  GameValues::AddStickmanToList(StickmanType::Axeman1);
  EXPECT_TRUE(GameValues::IsHoleFull()) << "full at exactly the tower's capacity";

  // The first one collected comes out first: Spearman2, not Axeman1. After the move to the tower
  // both collected counts are down from 2 to 1, and the tower has 1.
  EXPECT_EQ(GameValues::GetCollectedStickman(), StickmanType::Spearman2);
  GameValues::StickmanOnTowerAdded();
  GameValues::RemoveStickman();
  EXPECT_EQ(GameValues::GetStickmans(), 1);
  EXPECT_EQ(GameValues::GetCollectedStickmansCount(), 1);
  EXPECT_EQ(GameValues::GetStickmansOnTowerCount(), 1);
}

TEST_F(PlayerDataTest, HapticPulsesFollowTheVibrationSetting) {
  world.Start();
  // A reference to the live list, so the later size check sees whether another pulse was added
  // after vibration was switched off.
  const auto& pulses = world.GetServices().GetHaptics().Pulses();
  GameValues::LightHaptic();
  GameValues::MediumHaptic();
  ASSERT_EQ(pulses.size(), 2u);
  EXPECT_EQ(pulses[0].kind, HapticPulse::Light);
  EXPECT_EQ(pulses[1].kind, HapticPulse::Medium);
  GameValues::SetVibrationSettings(false);
  GameValues::LightHaptic();
  EXPECT_EQ(pulses.size(), 2u);
}

TEST_F(PlayerDataTest, PreviousLevelStepsBackOneFromThePlayedLevelAndNeverBelowZero) {
  world.Start();
  GameValues::IncreaseLevel();
  GameValues::IncreaseLevel();  // playing level index 2
  GameValues::IncreaseLevel();  // the win screen of the previous-level action adds one
  // Takes two off, one for the win screen's increase and one for the step back: 3 becomes 1. From
  // the first level, 1 would become -1 and stops at 0.
  GameValues::DecreaseLevel();
  EXPECT_EQ(GameValues::GetCurrentLevel(), 1);
  GameValues::GetPlayerData().currentLevel = 0;  // the same on the first level
  GameValues::IncreaseLevel();
  GameValues::DecreaseLevel();
  EXPECT_EQ(GameValues::GetCurrentLevel(), 0);
}

// The browser hides the page: the game loses focus, then is paused. Both save the same record,
// which reaches the disk once.
TEST_F(PlayerDataTest, HidingThePageWritesTheStoreOnce) {
  world.Start();
  world.Frames(2);
  const int before = world.GetServices().Store().WriteCount();
  // This focus loss makes the single write. The pause and the second focus loss find the record
  // unchanged and add none.
  world.scene->SetFocus(false);
  world.scene->SetApplicationPaused(true);
  world.scene->SetFocus(false);
  EXPECT_EQ(world.GetServices().Store().WriteCount(), before + 1);
  EXPECT_FALSE(world.Stored().empty());
}

// Once the scene that made the record is gone, nothing static reaches into it or into content:
// saving, loading and clearing do nothing, and the remaining levels are only their paths.
TEST_F(PlayerDataTest, AfterItsSceneIsGoneTheRecordNeitherWritesNorPointsIntoIt) {
  const std::string stored = R"({"currentLevel":12,"isRandomLevel":true,"levelConfigs":)"
                             R"([{"path":"levels/level_09.json"},{"path":"levels/level_10.json"},{"path":"levels/level_11.json"}]})";
  world.Start(&stored);
  world.Frames(1);  // the first draw takes one of the three
  ASSERT_EQ(GameValues::GetLevelList().size(), 2u);
  // Copied as a string, so it can still be compared after the scene has ended.
  const std::string left0 = GameValues::GetLevelList()[0].Path();
  world.End();
  EXPECT_EQ(GameValues::Instance(), nullptr);
  ASSERT_EQ(GameValues::GetLevelList().size(), 2u);
  EXPECT_EQ(GameValues::GetLevelList()[0].Path(), left0) << "the round is kept by its paths";
  for (const AssetRef<LevelConfig>& level : GameValues::GetLevelList())
    EXPECT_FALSE(level.IsValid()) << level.Path() << " still points into content";
  // With the file removed first, any write by the three calls below would show as the file coming
  // back.
  std::filesystem::remove(world.dataDir / "store.json");
  GameValues::SavePlayerData();
  GameValues::LoadPlayerData();
  GameValues::ClearPlayerData();
  EXPECT_FALSE(std::filesystem::exists(world.dataDir / "store.json")) << "nothing wrote to the old scene's store";
  // Neither loading nor clearing may touch the record without its scene. Clearing it would have
  // given level 0 instead of 12.
  EXPECT_EQ(GameValues::GetCurrentLevel(), 12) << "and nothing replaced the record";

  // A new scene's record starts from its own store, and resolves its round against its list.
  world.Start(&stored);
  world.Frames(1);
  EXPECT_EQ(GameValues::GetLevelList().size(), 2u);
  // The same paths point into content again, because the new scene's manager has resolved them.
  for (const AssetRef<LevelConfig>& level : GameValues::GetLevelList()) EXPECT_TRUE(level.IsValid());
}

}  // namespace
}  // namespace hs::game
