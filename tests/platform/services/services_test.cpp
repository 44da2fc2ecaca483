#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/services/services.h"

namespace hs {
namespace {

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("hs_services_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(ServicesTest, StoreReadsBackWhatItWroteAndLeavesNoTemporaryBehind) {
  {
    KeyValueStore store(dir / "store.json");
    store.Set("0123456789", R"({"sound":true})");
    store.Set("other", "x");
    store.Set("other", "y");
    EXPECT_EQ(store.WriteCount(), 3);
  }
  EXPECT_EQ(ReadFile(dir / "store.json"), R"({"0123456789":"{\"sound\":true}","other":"y"})");
  EXPECT_FALSE(std::filesystem::exists(dir / "store.json.tmp"));
  KeyValueStore again(dir / "store.json");
  EXPECT_EQ(again.Get("0123456789"), R"({"sound":true})");
  EXPECT_EQ(again.Get("other"), "y");
  EXPECT_FALSE(again.Get("missing").has_value());
}

TEST_F(ServicesTest, AHalfWrittenTemporaryFromACrashDoesNotReplaceTheStore) {
  { KeyValueStore(dir / "store.json").Set("k", "old"); }
  std::ofstream(dir / "store.json.tmp") << R"({"k":"ne)";  // the crash came mid-write
  KeyValueStore store(dir / "store.json");
  EXPECT_EQ(store.Get("k"), "old");
  store.Set("k", "new");
  EXPECT_EQ(KeyValueStore(dir / "store.json").Get("k"), "new");
}

TEST_F(ServicesTest, AnUnreadableStoreFileIsMovedAsideNotLost) {
  for (const char* text : {"{not json", R"({"k": 3})", R"(["k"])"}) {
    std::ofstream(dir / "store.json") << text;
    KeyValueStore store(dir / "store.json");
    EXPECT_FALSE(store.Has("k")) << text;
    EXPECT_EQ(ReadFile(dir / "store.json.unreadable"), text);
    EXPECT_FALSE(std::filesystem::exists(dir / "store.json.unreadable.2")) << "a fresh name each time";
    store.Set("k", "v");
    EXPECT_EQ(KeyValueStore(dir / "store.json").Get("k"), "v");
    std::filesystem::remove(dir / "store.json.unreadable");
  }
  std::ofstream(dir / "store.json") << "one";
  { KeyValueStore first(dir / "store.json"); }
  std::ofstream(dir / "store.json") << "two";
  { KeyValueStore second(dir / "store.json"); }
  EXPECT_EQ(ReadFile(dir / "store.json.unreadable"), "one");
  EXPECT_EQ(ReadFile(dir / "store.json.unreadable.2"), "two") << "the scheme of UnreadableName, as the record's";
  EXPECT_EQ(UnreadableName("0123456789", 1), "0123456789.unreadable");
  EXPECT_EQ(UnreadableName("0123456789", 3), "0123456789.unreadable.3");
}

TEST_F(ServicesTest, StoringTheValueAKeyAlreadyHasWritesNothingUnlessTheFileIsBehind) {
  KeyValueStore store(dir / "store.json");
  store.Set("record", "a");
  store.Set("record", "a");
  EXPECT_EQ(store.WriteCount(), 1);
  std::filesystem::create_directory(dir / "store.json.tmp");  // the next write fails
  store.Set("record", "b");
  std::filesystem::remove(dir / "store.json.tmp");
  store.Set("record", "b");  // the same value, but the file still says "a"
  EXPECT_EQ(store.WriteCount(), 2);
  EXPECT_EQ(KeyValueStore(dir / "store.json").Get("record"), "b");
}

TEST_F(ServicesTest, AFailedWriteKeepsTheValueInMemoryAndTheOldFileWhole) {
  KeyValueStore store(dir / "store.json");
  store.Set("k", "old");
  std::filesystem::create_directory(dir / "store.json.tmp");  // the temporary cannot be made
  store.Set("k", "new");
  EXPECT_EQ(store.Get("k"), "new");
  EXPECT_EQ(store.WriteCount(), 1);
  EXPECT_EQ(KeyValueStore(dir / "store.json").Get("k"), "old");
  std::filesystem::remove(dir / "store.json.tmp");
  store.Set("k2", "v");
  EXPECT_EQ(KeyValueStore(dir / "store.json").Get("k"), "new") << "the next write catches up";
}

TEST_F(ServicesTest, AnalyticsAppendsOneCompactLinePerEventWithSimulatedTime) {
  Scene scene;
  Services& s = scene.Module<Services>();
  s.UseDataDir(dir);
  for (int i = 0; i < 91; ++i) scene.Step(1.0f / 60.0f);
  s.Analytics().SendProgression(ProgressionStatus::Start, "Level_1");
  s.Analytics().SendProgression(ProgressionStatus::Fail, "Level_1");
  s.Analytics().SendProgression(ProgressionStatus::Complete, "Level_2");
  EXPECT_EQ(ReadFile(dir / "analytics.ndjson"),
            "{\"t\":1.517,\"status\":\"start\",\"name\":\"Level_1\"}\n"
            "{\"t\":1.517,\"status\":\"fail\",\"name\":\"Level_1\"}\n"
            "{\"t\":1.517,\"status\":\"complete\",\"name\":\"Level_2\"}\n");
  ASSERT_EQ(s.Analytics().Events().size(), 3u);
}

TEST_F(ServicesTest, DebugActionsRunByNameAndIgnoreUnknownNames) {
  DebugActions actions;
  int next = 0;
  actions.Add("NextLevel", [&] { ++next; });
  actions.Add("ToggleUI", [] {});
  EXPECT_TRUE(actions.Trigger("NextLevel"));
  EXPECT_FALSE(actions.Trigger("Nope"));
  EXPECT_EQ(next, 1);
  actions.Add("NextLevel", [&] { next += 10; });  // replaces
  actions.Trigger("NextLevel");
  EXPECT_EQ(next, 11);
  EXPECT_EQ(actions.Names(), (std::vector<std::string>{"NextLevel", "ToggleUI"}));
  actions.Remove("NextLevel");
  EXPECT_FALSE(actions.Trigger("NextLevel"));
}

TEST_F(ServicesTest, SoundsAndPulsesAreRecordedUntilARealPlayerIsSet) {
  Scene scene;
  Services& s = scene.Module<Services>();
  s.Sound().Play("Hit", 1.0f, std::nullopt, 0.0f, {});
  s.GetHaptics().Play(HapticPulse::Medium);
  ASSERT_EQ(s.RecordedSounds().Plays().size(), 1u);
  EXPECT_EQ(s.RecordedSounds().Plays()[0].name, "Hit");
  EXPECT_FALSE(s.RecordedSounds().Plays()[0].pitch.has_value());
  ASSERT_EQ(s.GetHaptics().Pulses().size(), 1u);
  EXPECT_EQ(s.GetHaptics().Pulses()[0].kind, HapticPulse::Medium);

  RecordingSoundPlayer other;
  s.SetSoundPlayer(&other);
  s.Sound().Play("Hit", 0.5f, 1.2f, 0.1f, "high");
  EXPECT_EQ(s.RecordedSounds().Plays().size(), 1u);
  ASSERT_EQ(other.Plays().size(), 1u);
  EXPECT_EQ(other.Plays()[0].variation, "high");
}

}  // namespace
}  // namespace hs
