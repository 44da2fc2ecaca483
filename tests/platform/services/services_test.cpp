/*
 * Checks the services that keep data or pass on effects: the key-value store, the analytics log,
 * named debug actions, sounds and haptics. Each test works in a temporary folder of its own, which
 * the fixture empties before and removes after. The store tests write through one KeyValueStore
 * and open a second on the same path, which shows what reached the file rather than what is in
 * memory. Disk errors come from Failing, whose table of calls replaces the real one for the length
 * of a ScopedFileCalls block.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include <cerrno>

#include "platform/core/clock.h"
#include "platform/services/file_calls.h"
#include "platform/services/services.h"
#include "test_files.h"

namespace hs {
namespace {

using hs::test::ReadFile;

// Calls that fail as a broken or full disk does.
FileCalls Failing(const char* which, int err) {
  // Starts from the real calls and replaces only the named one, so the steps before it still do
  // their work on the disk. A name that matches none leaves the table as it is.
  FileCalls calls = RealFileCalls();
  // The lambdas capture nothing and read the error from this static. All tables made here share
  // it, so the err of the last call to Failing holds for every one of them.
  static int error = 0;
  error = err;
  const std::string w = which;
  if (w == "write") calls.write = [](int, const void*, size_t) -> ssize_t { errno = error; return -1; };
  if (w == "fsync") calls.fsync = [](int) { errno = error; return -1; };
  // The descriptor is really closed, or each failing case would leak one. errno is set afterwards
  // because the real close may change it.
  if (w == "close") calls.close = [](int fd) { ::close(fd); errno = error; return -1; };
  if (w == "rename") calls.rename = [](const char*, const char*) { errno = error; return -1; };
  return calls;
}

std::vector<std::string> FilesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  // A directory iterator gives no fixed order, so the names are sorted to be comparable.
  std::sort(names.begin(), names.end());
  return names;
}

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name in the path keeps the tests apart. The folder is cleared first, as a run
    // that was killed never reached TearDown.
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
    // Each of the three calls changed something and was written on its own; nothing waits for the
    // store to be closed.
    EXPECT_EQ(store.WriteCount(), 3);
  }
  // The first value is itself JSON text but is stored as a plain string, hence the escaped quotes.
  // It is read back below without them.
  EXPECT_EQ(ReadFile(dir / "store.json"), R"({"0123456789":"{\"sound\":true}","other":"y"})");
  EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"store.json"}) << "no temporary left behind";
  KeyValueStore again(dir / "store.json");
  EXPECT_EQ(again.Get("0123456789"), R"({"sound":true})");
  EXPECT_EQ(again.Get("other"), "y");
  EXPECT_FALSE(again.Get("missing").has_value());
}

TEST_F(ServicesTest, AHalfWrittenTemporaryFromACrashDoesNotReplaceTheStore) {
  { KeyValueStore(dir / "store.json").Set("k", "old"); }
  // The stream is a temporary object, closed at the end of the statement, so the text is in the
  // file before the store opens.
  std::ofstream(dir / "store.json.tmp") << R"({"k":"ne)";  // the crash came mid-write
  KeyValueStore store(dir / "store.json");
  EXPECT_EQ(store.Get("k"), "old");
  store.Set("k", "new");
  EXPECT_EQ(KeyValueStore(dir / "store.json").Get("k"), "new");
}

TEST_F(ServicesTest, AnUnreadableStoreFileIsMovedAsideNotLost) {
  using namespace std::string_literals;
  // Valid JSON up to a NUL byte is not a whole store: what follows it would go at the next write.
  for (const std::string& text : {"{not json"s, R"({"k": 3})"s, R"(["k"])"s, "{\"k\":\"v\"}\0{\"more\":\"x\"}"s}) {
    // The four texts fail in different ways: broken syntax, a value that is no string, an array
    // instead of an object, and bytes after a NUL. The s suffix keeps that NUL and what follows
    // it, where a plain literal would end there.
    std::ofstream(dir / "store.json", std::ios::binary) << text;
    KeyValueStore store(dir / "store.json");
    EXPECT_FALSE(store.Has("k")) << text;
    EXPECT_EQ(ReadFile(dir / "store.json.unreadable"), text);
    EXPECT_FALSE(std::filesystem::exists(dir / "store.json.unreadable.2")) << "a fresh name each time";
    store.Set("k", "v");
    EXPECT_EQ(KeyValueStore(dir / "store.json").Get("k"), "v");
    // Frees the first name again. Otherwise the next text would go to .unreadable.2 and the check
    // above would fail.
    std::filesystem::remove(dir / "store.json.unreadable");
  }
  // Two damaged files in a row: the second must take the next free name and leave the first one's
  // text alone.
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
  {
    ScopedFileCalls full(Failing("write", ENOSPC));  // the next write fails
    EXPECT_FALSE(store.Set("record", "b"));
  }
  // In memory the key already holds "b", so comparing with memory alone would skip this write. The
  // count reaches 2 because the failed attempt was not counted.
  EXPECT_TRUE(store.Set("record", "b"));  // the same value, but the file still says "a"
  EXPECT_EQ(store.WriteCount(), 2);
  EXPECT_EQ(KeyValueStore(dir / "store.json").Get("record"), "b");
}

TEST_F(ServicesTest, AFailedWriteKeepsTheValueInMemoryAndTheOldFileWhole) {
  KeyValueStore store(dir / "store.json");
  store.Set("k", "old");
  // Every step of the write can fail; none then replaces the file.
  const std::pair<const char*, int> failures[] = {{"write", ENOSPC}, {"fsync", EIO}, {"close", EIO}, {"rename", EROFS}};
  for (const auto& [call, err] : failures) {
    const int writes = store.WriteCount();
    {
      ScopedFileCalls broken(Failing(call, err));
      EXPECT_FALSE(store.Set("k", "new")) << call;
    }
    EXPECT_EQ(store.Get("k"), "new") << call;
    EXPECT_EQ(store.WriteCount(), writes) << call;
    EXPECT_NE(store.WriteProblem().find(std::strerror(err)), std::string::npos) << store.WriteProblem();
    // A new store reads the file and still finds "old", while the running store already answers
    // "new".
    EXPECT_EQ(KeyValueStore(dir / "store.json").Get("k"), "old") << call << ": the old file stays";
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"store.json"}) << call << ": no temporary left behind";
    // The block has ended, so this uses the real calls. It puts "old" back so that setting "new"
    // is a change again in the next round.
    store.Set("k", "old");  // back, for the next case
  }
  {
    ScopedFileCalls broken(Failing("fsync", EIO));
    store.Set("k", "new");
  }
  // Setting another key writes the whole store, which also brings the value of "k" that failed
  // before into the file.
  store.Set("k2", "v");
  EXPECT_EQ(KeyValueStore(dir / "store.json").Get("k"), "new") << "the next write catches up";
  EXPECT_EQ(store.WriteProblem(), "");
}

// Two programs writing one store at once (or one that was killed mid-write) never share a
// temporary, and only a regular file is a store.
TEST_F(ServicesTest, WritersUseTheirOwnTemporaryAndOnlyARegularFileIsAStore) {
  std::filesystem::create_directory(dir / "store.json.tmp");  // a stale folder where the old temporary went
  std::ofstream(dir / "store.json.tmp.abc123") << "{}";       // another writer's, mid-write
  KeyValueStore first(dir / "store.json"), second(dir / "store.json");
  EXPECT_TRUE(first.Set("a", "1"));
  EXPECT_TRUE(second.Set("b", "2"));
  EXPECT_EQ(KeyValueStore(dir / "store.json").Get("b"), "2");
  EXPECT_EQ(ReadFile(dir / "store.json.tmp.abc123"), "{}") << "another writer's temporary is not touched";

  std::filesystem::remove(dir / "store.json");
  // Opening a pipe for reading normally waits for a writer. There is none here, so a store that
  // tried it would hang the test.
  ASSERT_EQ(::mkfifo((dir / "store.json").c_str(), 0644), 0);
  EXPECT_THROW(KeyValueStore(dir / "store.json"), StoreError) << "a named pipe is refused, not waited on";
  std::filesystem::remove(dir / "store.json");
  std::filesystem::create_directory(dir / "store.json");
  // Caught by hand because the text of the error is checked, which EXPECT_THROW does not offer.
  try {
    KeyValueStore store(dir / "store.json");
    ADD_FAILURE() << "no error";
  } catch (const StoreError& e) {
    EXPECT_EQ(std::string(e.what()), (dir / "store.json").string() + " is not a regular file");
  }
}

// A store file that can be neither read nor moved aside stays as it is: nothing overwrites it.
TEST_F(ServicesTest, AnUnreadableFileThatCannotBeMovedAsideIsNeverOverwritten) {
  std::ofstream(dir / "store.json") << "{damaged";
  std::filesystem::create_directory(dir / "store.json.unreadable");  // a folder in the way
  std::ofstream(dir / "store.json.unreadable" / "x") << "x";        // not empty: rename fails
  KeyValueStore store(dir / "store.json");
  // The first free name is .unreadable.2: the folder counts as taken.
  EXPECT_EQ(ReadFile(dir / "store.json.unreadable.2"), "{damaged");
  // Puts the damaged file back under the store's own name for the second half, where the rename
  // itself fails.
  std::filesystem::rename(dir / "store.json.unreadable.2", dir / "store.json");

  // A read-only folder: it cannot be moved aside, so it is never written over either.
  {
    ScopedFileCalls readOnly(Failing("rename", EROFS));
    testing::internal::CaptureStderr();
    KeyValueStore stuck(dir / "store.json");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("; kept as"), std::string::npos) << "nothing was kept: " << err;
    EXPECT_NE(err.find("it is left as it is, and nothing is saved in this run"), std::string::npos) << err;
    // Set fails although write would work: a store that could not move the damaged file aside
    // gives up saving, since any save would replace that file.
    EXPECT_FALSE(stuck.Set("k", "v"));
    EXPECT_EQ(stuck.WriteProblem(), "not saved");
  }
  EXPECT_EQ(ReadFile(dir / "store.json"), "{damaged") << "left as it was";
}

// A line cut short by a crash stays on its own; a failed append is reported, not silent.
TEST_F(ServicesTest, AnalyticsStartsANewLineAfterACutOneAndReportsFailedAppends) {
  Scene scene;
  Services& s = scene.Module<Services>();
  s.UseDataDir(dir);
  std::ofstream(dir / "analytics.ndjson") << "{\"t\":1.0,\"status\":\"start\",\"na";  // killed mid-write
  // The cut line has no newline at its end, so the append begins with one. The time is 0.0 because
  // the scene has not been stepped.
  s.Analytics().SendProgression(ProgressionStatus::Start, "Level_2");
  EXPECT_EQ(ReadFile(dir / "analytics.ndjson"),
            "{\"t\":1.0,\"status\":\"start\",\"na\n{\"t\":0.0,\"status\":\"start\",\"name\":\"Level_2\"}\n");
  {
    ScopedFileCalls full(Failing("write", ENOSPC));
    testing::internal::CaptureStderr();
    s.Analytics().SendProgression(ProgressionStatus::Fail, "Level_2");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("[analytics] cannot append to " + (dir / "analytics.ndjson").string() + ": " + std::strerror(ENOSPC)),
              std::string::npos) << err;
  }
  std::filesystem::remove(dir / "analytics.ndjson");
  ASSERT_EQ(::mkfifo((dir / "analytics.ndjson").c_str(), 0644), 0);
  s.Analytics().SendProgression(ProgressionStatus::Fail, "Level_2");  // returns: a pipe is not waited on
  // Three events were sent and all are kept in memory, including the one whose append failed and
  // the one sent while the file was a pipe.
  EXPECT_EQ(s.Analytics().Events().size(), 3u);
}

TEST_F(ServicesTest, AnalyticsAppendsOneCompactLinePerEventWithSimulatedTime) {
  Scene scene;
  Services& s = scene.Module<Services>();
  s.UseDataDir(dir);
  // The 91 frames come to 1.517 s in the log, about 1/60 s each, rounded to three decimals. The
  // time advances with the scene's steps, not with the wall clock.
  for (int i = 0; i < 91; ++i) scene.Step(hs::Clock::kRepeatableFrame);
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
  // One from the first action plus 10 from its replacement. If the old action had stayed as well,
  // the sum would be 12.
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
  // The first recorder still holds one sound, so the second went to the new player alone and not
  // to both.
  EXPECT_EQ(s.RecordedSounds().Plays().size(), 1u);
  ASSERT_EQ(other.Plays().size(), 1u);
  EXPECT_EQ(other.Plays()[0].variation, "high");
}

}  // namespace
}  // namespace hs
