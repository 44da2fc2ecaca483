// The game's window as a player starts and ends it: the holesiege program itself, run under the
// virtual display that ctest gives this test (xvfb-run).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class WindowFrontEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("hs_window_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(getpid()));  // its own folder: other checkouts may run the same test at once
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Starts `holesiege ARGS --data-dir DIR/data` with its standard error in DIR/err.
  pid_t Start(std::vector<std::string> args) {
    args.insert(args.begin(), HOLESIEGE_EXE);
    args.push_back("--data-dir");
    args.push_back((dir / "data").string());
    const std::string err = (dir / "err").string();
    const pid_t pid = fork();
    if (pid == 0) {
      std::freopen(err.c_str(), "w", stderr);
      std::freopen("/dev/null", "w", stdout);
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    return pid;
  }
  // The exit status, or -signal when a signal ended it; a game still running after `limit`
  // is killed (-SIGKILL).
  static int Wait(pid_t pid, std::chrono::seconds limit = std::chrono::seconds(30)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int raw = 0;
    while (waitpid(pid, &raw, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid, SIGKILL);
        waitpid(pid, &raw, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
  }
  [[nodiscard]] std::vector<std::string> ErrLines() const {
    std::vector<std::string> lines;
    std::istringstream in(ReadFile(dir / "err"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::filesystem::path dir;
};

// Ctrl-C or SIGTERM in the window ends the game as closing the window does: paused first, so
// the record is saved, and a clean exit.
TEST_F(WindowFrontEndTest, ASignalEndsTheGameAsClosingTheWindowDoesAndTheRecordIsSaved) {
  for (const int signal : {SIGINT, SIGTERM}) {
    std::filesystem::remove_all(dir / "data");
    const pid_t game = Start({});
    // The game plays in real time: its first level's start is reported 1.5 s in.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(dir / "data/analytics.ndjson") && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(std::filesystem::exists(dir / "data/analytics.ndjson")) << "the game did not start: " << ReadFile(dir / "err");
    kill(game, signal);
    EXPECT_EQ(Wait(game), 0) << strsignal(signal);
    EXPECT_NE(ReadFile(dir / "data/store.json").find("0123456789"), std::string::npos)
        << strsignal(signal) << ": the record was saved";
  }
}

// Without a sound card (as on this machine and CI) the game plays silently and says so in one
// line, not in the audio libraries' own words; with one, it says nothing.
TEST_F(WindowFrontEndTest, TheWindowSaysAtMostOneLineAboutSound) {
  ASSERT_EQ(Wait(Start({"--frames", "3"})), 0);
  const std::vector<std::string> lines = ErrLines();
  EXPECT_LE(lines.size(), 1u) << ReadFile(dir / "err");
  for (const std::string& line : lines) EXPECT_EQ(line, "[sound] no audio device; the game plays silently");
}

// No frame at all: the window opens and closes, the record is still saved.
TEST_F(WindowFrontEndTest, ZeroFramesOrSecondsRunNoFrame) {
  for (const char* limit : {"--frames", "--seconds"}) {
    std::filesystem::remove_all(dir / "data");
    EXPECT_EQ(Wait(Start({limit, "0"}), std::chrono::seconds(20)), 0) << limit << " 0 ends at once";
    EXPECT_TRUE(std::filesystem::exists(dir / "data/store.json")) << limit;
    EXPECT_FALSE(std::filesystem::exists(dir / "data/analytics.ndjson")) << limit << " 0: no level started";
  }
}

}  // namespace
