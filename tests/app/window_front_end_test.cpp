// The game's window as a player starts, plays and ends it: the holesiege program itself, run
// under the virtual display that ctest gives this test (xvfb-run), clicked through X.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "test_files.h"

namespace {

using hs::test::ReadFile;

// The test's connection to the display the game's window is on.
class XDisplay {
 public:
  XDisplay() : display_(XOpenDisplay(nullptr)) {}
  ~XDisplay() {
    if (display_) XCloseDisplay(display_);
  }
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;
  [[nodiscard]] bool IsOpen() const { return display_ != nullptr; }

  // The top-level window named `title` once it is there, or 0 after `limit`.
  ::Window Find(const char* title, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      ::Window root = 0, parent = 0, *children = nullptr;
      unsigned count = 0;
      ::Window found = 0;
      if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; ++i) {
          char* name = nullptr;
          if (XFetchName(display_, children[i], &name) && name) {
            if (std::string(name) == title) found = children[i];
            XFree(name);
          }
        }
        if (children) XFree(children);
      }
      if (found) return found;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
  }

  // A click quicker than any frame: the pointer moved to (x, y) of `window`, then its press and
  // release sent together, so that both reach the game between the same two frames.
  void QuickClick(::Window window, int x, int y) {
    XWarpPointer(display_, None, window, 0, 0, 0, 0, x, y);
    XSync(display_, False);
    for (const int type : {ButtonPress, ButtonRelease}) {
      XEvent e{};
      e.xbutton.type = type;
      e.xbutton.display = display_;
      e.xbutton.window = window;
      e.xbutton.root = DefaultRootWindow(display_);
      e.xbutton.x = x;
      e.xbutton.y = y;
      e.xbutton.button = Button1;
      e.xbutton.same_screen = True;
      XSendEvent(display_, window, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &e);
    }
    XFlush(display_);
  }

 private:
  Display* display_;
};

// The frames of a recording so far, each as the kinds of its lines ("frame" first).
std::vector<std::vector<std::string>> RecordedFrames(const std::string& text) {
  std::vector<std::vector<std::string>> frames;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object()) continue;  // the line being written
    if (j.contains("frame")) frames.push_back({"frame"});
    else if (j.contains("pointer") && !frames.empty()) frames.back().push_back(j["pointer"].get<std::string>());
  }
  return frames;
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
  pid_t Start(std::vector<std::string> args, const std::string& data = "data") {
    args.insert(args.begin(), HOLESIEGE_EXE);
    args.push_back("--data-dir");
    args.push_back((dir / data).string());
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

// Runs `holesiege ARGS` headless to its end; its exit status.
int RunHeadless(const std::string& args) {
  const int raw = std::system((std::string(HOLESIEGE_EXE) + " --headless " + args + " > /dev/null").c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Clicks quicker than a frame, the gear and then the sound toggle in the lobby, reach the game:
// the record keeps sound off. Each press and its release arrived between the same two frames,
// and the recording, replayed headless, goes the same way to the same record.
TEST_F(WindowFrontEndTest, QuickClicksBetweenTwoFramesReachTheGameAndReplayAsTheyCame) {
  XDisplay x;
  ASSERT_TRUE(x.IsOpen()) << "no display to click on";
  const std::filesystem::path recording = dir / "session.ndjson";
  const pid_t game = Start({"--seconds", "6", "--record", recording.string(), "--trace", (dir / "played.ndjson").string()});
  const ::Window window = x.Find("Hole Siege", std::chrono::seconds(20));
  ASSERT_NE(window, 0u) << "the game's window did not appear: " << ReadFile(dir / "err");
  // Once the game has played a second (the lobby is shown and the window takes input).
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (RecordedFrames(ReadFile(recording)).size() < 30 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  // The settings gear and, once its panel has popped open, the sound toggle: at (115, 120) and
  // (115, 299) of the interface's 1080 units across, on the 540 px wide window.
  x.QuickClick(window, 57, 60);
  std::this_thread::sleep_for(std::chrono::milliseconds(900));
  x.QuickClick(window, 57, 149);
  EXPECT_EQ(Wait(game), 0) << ReadFile(dir / "err");

  const auto record = nlohmann::json::parse(
      nlohmann::json::parse(ReadFile(dir / "data/store.json")).at("0123456789").get<std::string>());
  EXPECT_EQ(record.at("sound"), false) << "the sound toggle was clicked: " << record.dump();
  // The pointer moved to the spot, then pressed and let go, the two in one frame.
  int clicks = 0;
  std::string seen;
  for (const auto& frame : RecordedFrames(ReadFile(recording))) {
    if (frame.size() == 1) continue;
    for (const std::string& kind : frame) seen += kind + " ";
    seen += "| ";
    const auto down = std::find(frame.begin(), frame.end(), "down");
    if (down != frame.end()) clicks += (down + 1 != frame.end() && *(down + 1) == "up") ? 1 : 100;
  }
  EXPECT_EQ(clicks, 2) << "each click's press and release in one frame: " << seen;

  ASSERT_EQ(RunHeadless("--input " + recording.string() + " --trace " + (dir / "replayed.ndjson").string() +
                        " --data-dir " + (dir / "replayed").string()),
            0);
  EXPECT_EQ(ReadFile(dir / "replayed.ndjson"), ReadFile(dir / "played.ndjson"));
  EXPECT_EQ(ReadFile(dir / "replayed/store.json"), ReadFile(dir / "data/store.json"));
}

// A battle played in the window, its frames as long as the real ones were, replays headless
// to the same trace, to the win.
TEST_F(WindowFrontEndTest, AWindowSessionReplaysHeadlessToTheSameTrace) {
  const std::filesystem::path recording = dir / "session.ndjson";
  const std::string scenario = std::string(HS_SCENARIOS_DIR) + "/battle_win.ndjson";
  const pid_t game = Start({"--scene", "scenes/battle.json", "--seconds", "12.5", "--input", scenario, "--record",
                            recording.string(), "--trace", (dir / "played.ndjson").string()});
  ASSERT_EQ(Wait(game, std::chrono::seconds(60)), 0) << ReadFile(dir / "err");
  ASSERT_EQ(RunHeadless("--scene scenes/battle.json --input " + recording.string() + " --trace " +
                        (dir / "replayed.ndjson").string() + " --data-dir " + (dir / "replayed").string()),
            0);
  const std::string played = ReadFile(dir / "played.ndjson");
  EXPECT_NE(played.find("\"Win\""), std::string::npos) << played;
  EXPECT_EQ(ReadFile(dir / "replayed.ndjson"), played);

  // The real frames were not all alike.
  std::vector<double> lengths;
  std::istringstream in(ReadFile(recording));
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json j = nlohmann::json::parse(line);
    if (j.contains("frame")) lengths.push_back(j["frame"].get<double>());
  }
  ASSERT_GT(lengths.size(), 100u);
  EXPECT_GT(*std::max_element(lengths.begin(), lengths.end()), *std::min_element(lengths.begin(), lengths.end()));
}

}  // namespace
