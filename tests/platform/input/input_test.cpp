/*
 * Checks that pointer, key and scripted input reach a scene in the right frame, and what a
 * floating joystick and a button make of them. Input calls are queued on the scene's Input module
 * and take effect at the next scene step, so the tests send events, step once, then assert. The
 * joystick fixture builds its screen from a content template, and the script fixture extends it
 * with a runner that feeds due lines before each step. Positions given to Input are pixels with y
 * down, while viewport positions and joystick values have y up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/clock.h"
#include "platform/camera/camera_brain.h"
#include "platform/content/content.h"
#include "platform/content/template.h"
#include "platform/input/input.h"
#include "platform/input/input_components.h"
#include "platform/input/input_script.h"
#include "platform/input/joystick.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_components.h"
#include "platform/ui/ui_layout.h"

namespace hs {
namespace {

constexpr float kFrame = hs::Clock::kRepeatableFrame;

TEST(InputTest, PointerAndKeysAnswerForTheFrameTheyCameIn) {
  Scene scene;
  Input& input = scene.Module<Input>();
  // No screen size is set, so the default of 1080 x 1920 applies: x is 540 / 1080 = 0.5 and y is 1
  // - 1440 / 1920 = 0.25 in the viewport.
  input.PointerDown({540, 1440});
  scene.Step(kFrame);
  EXPECT_TRUE(input.PointerPressed());
  EXPECT_TRUE(input.PointerHeld());
  EXPECT_FALSE(input.PointerReleased());
  EXPECT_EQ(input.PointerPosition(), Vec2(540, 1440));
  EXPECT_EQ(input.PointerViewportPosition(), Vec2(0.5f, 0.25f)) << "y up from the bottom edge";

  input.PointerMove({540, 960});
  scene.Step(kFrame);
  EXPECT_FALSE(input.PointerPressed()) << "pressed only in the frame it went down";
  EXPECT_TRUE(input.PointerHeld());
  EXPECT_EQ(input.PointerViewportPosition(), Vec2(0.5f, 0.5f));

  input.PointerUp({540, 960});
  scene.Step(kFrame);
  EXPECT_TRUE(input.PointerReleased());
  EXPECT_FALSE(input.PointerHeld());
  scene.Step(kFrame);
  EXPECT_FALSE(input.PointerReleased());

  // A tap shorter than a frame: both ends count in one frame, as the aiming expects.
  input.PointerDown({100, 100});
  // No step separates the two calls, so the release must not cancel the press that is still
  // waiting: both edges are reported, and only the held state shows the final result.
  input.PointerUp({100, 100});
  scene.Step(kFrame);
  EXPECT_TRUE(input.PointerPressed());
  EXPECT_TRUE(input.PointerReleased());
  EXPECT_FALSE(input.PointerHeld());

  // Keys: a scripted press goes down for one frame; a held key goes down once.
  input.PressKey("space");
  input.SetKeyHeld("w", true);
  scene.Step(kFrame);
  EXPECT_TRUE(input.KeyWentDown("space"));
  EXPECT_FALSE(input.KeyHeld("space"));
  EXPECT_TRUE(input.KeyWentDown("w"));
  EXPECT_TRUE(input.KeyHeld("w"));
  // Repeating the held state, as a keyboard's auto-repeat would, must not count as a new press, so
  // the key stays held without going down again.
  input.SetKeyHeld("w", true);
  scene.Step(kFrame);
  EXPECT_FALSE(input.KeyWentDown("space"));
  EXPECT_FALSE(input.KeyWentDown("w"));
  EXPECT_TRUE(input.KeyHeld("w"));
  // Names are matched exactly and in lower case: "Space" and the empty string are refused although
  // "space" is a key.
  for (const char* name : {"space", "left", "down", "a", "z", "0", "9", "escape"}) EXPECT_TRUE(Input::IsKeyName(name)) << name;
  for (const char* name : {"", "Space", "f1", "aa", "shift"}) EXPECT_FALSE(Input::IsKeyName(name)) << name;
}

// The test screen (content/ui/input_test_screen.json): a floating joystick over the whole
// screen and a settings button in the top-right corner.
class JoystickTest : public ::testing::Test {
 protected:
  // Both registrations come before the template is instantiated, because its objects carry UI and
  // input components. The closing step gives the screen a first frame and leaves the clock one
  // frame past zero, which the script tests count on in their frame numbers.
  void SetUp() override {
    RegisterUiComponents();
    RegisterInputComponents();
    screen = &content.GetTemplate("ui/input_test_screen.json")->Instantiate(scene);
    stick = screen->Find("Stick")->GetComponent<Joystick>();
    ring = screen->Find("Stick/Ring");
    scene.Step(kFrame);
  }
  Input& input() { return scene.Module<Input>(); }

  // Declared before the scene, so it is destroyed after it and outlives the objects instantiated
  // from its templates.
  Content content{HS_CONTENT_DIR};
  Scene scene;
  // This pointer and the two below are borrowed from the scene, which holds the objects; the
  // fixture never deletes them. The ring's pointer is kept because the object is only switched
  // inactive between presses, not removed.
  SceneObject* screen = nullptr;
  Joystick* stick = nullptr;
  SceneObject* ring = nullptr;
};

TEST_F(JoystickTest, FloatsToThePressAndReadsTheDragWithinItsRange) {
  EXPECT_EQ(stick->axes, JoystickAxes::Both);
  EXPECT_FLOAT_EQ(stick->deadZone, 0.1f);
  EXPECT_EQ(stick->background.Get(), ring->GetComponent<UiRect>());
  EXPECT_FALSE(ring->IsActiveSelf()) << "hidden until pressed";
  const Vec2 press{300, 1500};
  // The press alone gives no deflection: its position becomes the origin from which drags are
  // measured, so the direction is still zero after the first step.
  input().PointerDown(press);
  scene.Step(kFrame);
  EXPECT_TRUE(stick->IsHeld());
  EXPECT_TRUE(ring->IsActiveSelf());
  EXPECT_EQ(stick->Direction(), Vec2(0.0f));
  scene.Step(kFrame);  // the layout places the ring where the finger landed
  EXPECT_EQ(ring->GetComponent<UiRect>()->Screen().Center(), press);

  struct Case {
    Vec2 drag;      // px from the press, screen y down
    Vec2 expected;  // joystick value, y up
  };
  // The range is 150 px, so 75 px reads 0.5. A drag of (300, 400) is 500 px long and is cut to
  // length 1 along its direction, giving (0.6, -0.8) once y is flipped. A 10 px drag is 0.067 of
  // the range, below the 0.1 dead zone, and reads zero.
  const Case cases[] = {
      {{75, 0}, {0.5f, 0.0f}},
      {{0, -150}, {0.0f, 1.0f}},      // up the screen is up
      {{600, 0}, {1.0f, 0.0f}},       // beyond the range: clamped to a full deflection
      {{300, 400}, {0.6f, -0.8f}},    // clamped along its direction
      {{10, 0}, {0.0f, 0.0f}},        // inside the dead zone (0.1 of 150 px)
  };
  for (const Case& c : cases) {
    // The finger stays down through all the cases, and each drag is added to the original press
    // rather than to the previous position, so the cases don't build on one another.
    input().PointerMove(press + c.drag);
    scene.Step(kFrame);
    EXPECT_NEAR(stick->Horizontal(), c.expected.x, 1e-5f) << c.drag.x << "," << c.drag.y;
    EXPECT_NEAR(stick->Vertical(), c.expected.y, 1e-5f) << c.drag.x << "," << c.drag.y;
  }
  input().PointerMove(press + Vec2(75, 0));
  scene.Step(kFrame);
  // The handle's offset is in pixels, not in the joystick's 0 to 1 value: a 75 px drag moves it 75
  // px.
  EXPECT_EQ(screen->Find("Stick/Ring/Handle")->GetComponent<UiRect>()->position, Vec2(75, 0));

  input().PointerUp(press + Vec2(75, 0));
  scene.Step(kFrame);
  EXPECT_FALSE(stick->IsHeld());
  EXPECT_EQ(stick->Direction(), Vec2(0.0f));
  EXPECT_FALSE(ring->IsActiveSelf());
}

TEST_F(JoystickTest, AxesAndSnappingShapeTheValue) {
  struct Case {
    JoystickAxes axes;
    bool snapX, snapY;
    Vec2 drag;  // px, screen y down
    Vec2 expected;
  };
  // A drag of (90, -120) is exactly 150 px, so it reads (0.6, 0.8) before shaping. Limiting the
  // axes zeroes the other component without stretching the one that is left. Snapping turns each
  // component into -1, 0 or 1, so a diagonal gives (1, 1), longer than 1. The (40, 20) drag, about
  // 27 degrees down, still counts as diagonal, while 8 degrees does not.
  const Case cases[] = {
      {JoystickAxes::Horizontal, false, false, {90, -120}, {0.6f, 0.0f}},
      {JoystickAxes::Vertical, false, false, {90, -120}, {0.0f, 0.8f}},
      {JoystickAxes::Both, true, true, {90, -120}, {1.0f, 1.0f}},    // 53 degrees up: the diagonal
      {JoystickAxes::Both, true, true, {140, -20}, {1.0f, 0.0f}},    // 8 degrees up: right
      {JoystickAxes::Both, true, false, {140, -20}, {1.0f, 20.0f / 150.0f}},  // only x snaps
      {JoystickAxes::Both, true, true, {40, 20}, {1.0f, -1.0f}},     // small but past the dead zone
  };
  for (const Case& c : cases) {
    stick->axes = c.axes;
    stick->snapX = c.snapX;
    stick->snapY = c.snapY;
    // Press and drag arrive in the same frame, and the value must already include the drag after a
    // single step.
    input().PointerDown({500, 1000});
    input().PointerMove(Vec2(500, 1000) + c.drag);
    scene.Step(kFrame);
    EXPECT_NEAR(stick->Horizontal(), c.expected.x, 1e-5f) << c.drag.x << "," << c.drag.y;
    EXPECT_NEAR(stick->Vertical(), c.expected.y, 1e-5f) << c.drag.x << "," << c.drag.y;
    // Ending the press and stepping lets the next case start from a fresh origin with its own axes
    // and snapping.
    input().PointerUp({500, 1000});
    scene.Step(kFrame);
  }
}

TEST_F(JoystickTest, PressHooksRunBeforeThePressAndTheKeysDriveItToo) {
  std::vector<std::string> events;
  int firstMoves = 0;
  bool firstMove = true;  // the game's first-move flag, armed at the start
  // The listener reads IsHeld while it runs, which shows whether it is called before or after the
  // joystick takes the press. The id is kept so that the listener can be removed further down.
  const int id = stick->AddPressListener([&] {
    events.push_back(stick->IsHeld() ? "hook after" : "hook before");
    if (firstMove) {
      firstMove = false;
      ++firstMoves;
    }
  });
  input().PointerDown({500, 1000});
  scene.Step(kFrame);
  // Release and new press fall in one frame, so the joystick is never seen let go between steps,
  // yet the second press must still run the hook.
  input().PointerUp({500, 1000});
  input().PointerDown({600, 1000});
  scene.Step(kFrame);
  EXPECT_EQ(events, (std::vector<std::string>{"hook before", "hook before"})) << "every press";
  EXPECT_EQ(firstMoves, 1) << "the flag is taken once until armed again";
  input().PointerUp({600, 1000});
  scene.Step(kFrame);

  // The keyboard: W and D point up-right; letting go reads 0; starting again runs the hooks.
  input().SetKeyHeld("w", true);
  // Two keys together are scaled to length 1, so each component is the square root of 0.5, about
  // 0.707, and a diagonal is no stronger than a single direction.
  input().SetKeyHeld("right", true);
  scene.Step(kFrame);
  EXPECT_NEAR(stick->Horizontal(), std::sqrt(0.5f), 1e-6f);
  EXPECT_NEAR(stick->Vertical(), std::sqrt(0.5f), 1e-6f);
  EXPECT_TRUE(stick->IsHeld());
  EXPECT_EQ(events.size(), 3u);
  scene.Step(kFrame);
  EXPECT_EQ(events.size(), 3u) << "held keys are one press";
  input().SetKeyHeld("w", false);
  input().SetKeyHeld("right", false);
  scene.Step(kFrame);
  EXPECT_EQ(stick->Direction(), Vec2(0.0f));
  EXPECT_FALSE(stick->IsHeld());

  // A finger wins over the keys while it is down.
  input().SetKeyHeld("a", true);
  // The key and the finger start in the same frame and add one hook call between them, bringing
  // the count to four. The drag is 150 px straight down, so any share from the "a" key would show
  // as a negative x.
  input().PointerDown({500, 1000});
  input().PointerMove({500, 1150});
  scene.Step(kFrame);
  EXPECT_EQ(stick->Direction(), Vec2(0.0f, -1.0f));

  stick->RemovePressListener(id);
  input().PointerUp({500, 1150});
  input().SetKeyHeld("a", false);
  // Finger and key are both let go before the next press, so that press is a new one and would
  // raise the count to five if the listener were still there.
  scene.Step(kFrame);
  input().PointerDown({500, 1000});
  scene.Step(kFrame);
  EXPECT_EQ(events.size(), 4u) << "removed: no more calls";
}

TEST_F(JoystickTest, AButtonOverTheJoystickTakesItsPress) {
  auto* settings = screen->Find("Settings")->GetComponent<Button>();
  int clicks = 0;
  settings->AddClickListener([&] { ++clicks; });
  int presses = 0;
  stick->AddPressListener([&] { ++presses; });
  // The joystick covers the whole screen, so this point lies over both controls. The hook count is
  // the telling check: after a release in the same frame IsHeld would be false even if the
  // joystick had taken the press.
  input().PointerDown({960, 120});
  input().PointerUp({960, 120});
  scene.Step(kFrame);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(presses, 0);
  EXPECT_FALSE(stick->IsHeld());
}

// [SECTION] The scripted input file

class InputScriptTest : public JoystickTest {
 protected:
  // Runs `frames` frames as the headless runner does: feed what is due, then step.
  void Run(InputScript& script, int frames, const std::function<void(int)>& eachFrame = {}) {
    for (int f = 0; f < frames; ++f) {
      // The time passed is the end of the frame about to be stepped, so a line lands in the frame
      // that reaches its t. Feeding after the step would deliver it one frame late.
      script.Feed(scene, scene.GetClock().Time() + kFrame, [&](const std::string& a) { actions.push_back(a); });
      scene.Step(kFrame);
      if (eachFrame) eachFrame(f + 1);
    }
  }
  // Names from the script's action lines, in the order delivered. They come through the callback
  // given to Feed, which leaves their meaning to the caller.
  std::vector<std::string> actions;
};

TEST_F(InputScriptTest, AScriptDrivesThePointerAndTheJoystickFrameByFrame) {
  // From the frame after setup (t = 1/60) on; frame n of Run ends at (n + 1) / 60 s.
  InputScript script = InputScript::Parse(R"({"t": 0.05, "pointer": "down", "x": 0.5, "y": 0.25}
{"t": 0.1, "pointer": "move", "x": 0.5694444, "y": 0.25}

{"t": 0.2, "pointer": "move", "x": 0.5, "y": 0.328125}
{"t": 0.3, "pointer": "up", "x": 0.5, "y": 0.328125}
{"t": 0.3, "key": "space"}
{"t": 0.4, "action": "NextLevel"}
)", "walk.ndjson");
  // The blank line in the text is skipped and adds no entry.
  ASSERT_EQ(script.Lines().size(), 6u);
  std::vector<int> pressedFrames, releasedFrames, spaceFrames;
  std::vector<Vec2> values;
  Run(script, 30, [&](int frame) {
    if (input().PointerPressed()) pressedFrames.push_back(frame);
    if (input().PointerReleased()) releasedFrames.push_back(frame);
    if (input().KeyWentDown("space")) spaceFrames.push_back(frame);
    values.push_back(stick->Direction());
  });
  // t = 0.05 is reached by the end of frame 2 of the run (3/60 s), 0.1 by frame 5, 0.2 by 11,
  // 0.3 by 17.
  EXPECT_EQ(pressedFrames, std::vector<int>{2});
  // The times fall right on frame ends, 0.3 s being 18/60 and so frame 17, which means a line
  // whose t equals the time reached counts as due. The release and the space key share that t and
  // arrive together.
  EXPECT_EQ(releasedFrames, std::vector<int>{17});
  EXPECT_EQ(spaceFrames, std::vector<int>{17});
  EXPECT_EQ(actions, std::vector<std::string>{"NextLevel"});
  EXPECT_TRUE(script.IsDone());
  EXPECT_EQ(input().PointerViewportPosition(), Vec2(0.5f, 0.328125f));
  // Frames are numbered from 1 by the runner, while the vector starts at 0.
  auto at = [&](int frame) { return values[static_cast<size_t>(frame - 1)]; };
  EXPECT_EQ(at(1), Vec2(0.0f));
  EXPECT_EQ(at(4), Vec2(0.0f)) << "pressed, not moved yet";
  // The move is 0.0694444 of 1080 px, about 75 px, or half the range. The tolerance absorbs the
  // rounded decimal in the script.
  EXPECT_NEAR(at(5).x, 0.5f, 1e-3f) << "75 px right of the press on a 150 px ring";
  EXPECT_NEAR(at(5).y, 0.0f, 1e-3f);
  EXPECT_NEAR(at(11).x, 0.0f, 1e-3f);
  // The rise of 0.078125 in viewport y is 150 px of 1920, a full deflection.
  EXPECT_NEAR(at(11).y, 1.0f, 1e-3f) << "150 px up";
  EXPECT_EQ(at(17), Vec2(0.0f)) << "released";
}

TEST_F(InputScriptTest, ABadLineNamesTheFileTheLineAndTheProblem) {
  // The second line's array holds one element plus 10000 more, just over the limit. The case table
  // keeps a pointer into this string, so it must stay alive and unchanged until the loop is done.
  std::string longArray = "{\"t\": 1, \"key\": \"a\"}\n{\"t\": 2, \"x\": [0";
  for (int i = 0; i < 10000; ++i) longArray += ",0";
  longArray += "]}";
  struct Case {
    const char* text;
    const char* where;
    const char* problem;
  };
  const Case cases[] = {
      {"{\"t\": 1, \"key\": \"space\"}\n{\"t\": 2, \"pointer\": \"down\", \"x\": 0.5", "line 2", "not valid JSON"},
      {R"({"pointer": "down", "x": 0.5, "y": 0.5})", "line 1", "no \"t\""},
      {R"({"t": "soon", "key": "space"})", "line 1", "\"t\" is not a number"},
      {R"({"t": 1, "pointer": "tap", "x": 0.5, "y": 0.5})", "line 1", "expected \"down\", \"move\" or \"up\""},
      {R"({"t": 1, "pointer": "down", "x": 0.5})", "line 1", "no \"y\""},
      {R"({"t": 1, "pointer": "down", "x": 1.5, "y": 0.5})", "line 1", "off the screen"},
      {R"({"t": 1, "key": "jump"})", "line 1", "unknown key \"jump\""},
      {R"({"t": 1, "key": "space", "action": "NextLevel"})", "line 1", "exactly one of"},
      {R"({"t": 1})", "line 1", "exactly one of"},
      {R"({"t": 1, "key": "space", "hold": true})", "line 1", "unknown field \"hold\""},
      {"{\"t\": 2, \"key\": \"a\"}\n\n{\"t\": 1, \"key\": \"b\"}", "line 3", "goes back in time"},
      {R"([1, 2])", "line 1", "expected a JSON object"},
      // The kinds a recording adds.
      {R"({"t": 1, "key": "w", "held": 1})", "line 1", "\"held\" is not true or false"},
      {R"({"t": 1, "action": "NextLevel", "held": true})", "line 1", "unknown field \"held\""},
      {R"({"t": 1, "frame": 0.5})", "line 1", "from 0 to 1/3 s"},
      {R"({"t": 1, "frame": -0.01})", "line 1", "from 0 to 1/3 s"},
      {R"({"t": 1, "frame": "short"})", "line 1", "\"frame\" is not a number"},
      {R"({"t": 1, "frame": 0.1, "key": "a"})", "line 1", "exactly one of"},
      {R"({"t": 0, "screen": [540]})", "line 1", "two whole numbers"},
      {R"({"t": 0, "screen": [540.5, 960]})", "line 1", "two whole numbers"},
      {R"({"t": 0, "screen": [0, 960]})", "line 1", "two whole numbers"},
      {R"({"t": 0, "screen": [540, 20000]})", "line 1", "two whole numbers"},
      {R"({"t": 0, "screen": "540x960"})", "line 1", "two whole numbers"},
      {"{\"t\": 0, \"key\": \"a\"}\n{\"t\": 0, \"session\": {\"seed\": 0, \"scene\": \"s\"}}", "line 2",
       "comes first in the file"},
      {R"({"t": 0, "session": {"seed": -1, "scene": "scenes/game.json"}})", "line 1", "\"seed\" is not a whole number"},
      {R"({"t": 0, "session": {"seed": 1.5, "scene": "scenes/game.json"}})", "line 1", "\"seed\" is not a whole number"},
      {R"({"t": 0, "session": {"seed": 0}})", "line 1", "no \"scene\""},
      {R"({"t": 0, "session": {"seed": 0, "scene": "s", "store": {"a": 1}}})", "line 1", "value \"a\" is not a string"},
      {R"({"t": 0, "session": {"seed": 0, "scene": "s", "level": 3}})", "line 1", "unknown field \"level\""},
      {R"({"t": 0, "session": "game"})", "line 1", "\"session\" is not an object"},
      {longArray.c_str(), "line 2 /x", "an array of more than 10000 elements"},
  };
  for (const Case& c : cases) {
    try {
      (void)InputScript::Parse(c.text, "bad.ndjson");
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const ContentError& e) {
      EXPECT_EQ(e.File(), "bad.ndjson");
      // The place must match exactly, whereas the problem only has to contain the expected words,
      // so the rest of a message can be reworded freely.
      EXPECT_EQ(e.JsonPath(), c.where) << c.text;
      EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << c.text << " gave " << e.what();
    }
  }
  // A file that is not there.
  InputScript missing;
  EXPECT_THROW(missing.Load("/nonexistent/input.ndjson"), ContentError);
}

TEST_F(InputScriptTest, LoadReadsAFileAndTapsReachButtons) {
  const auto path = std::filesystem::temp_directory_path() / "hs_input_script_test.ndjson";
  // The settings button's centre, (960, 120) px on 1080 x 1920, in viewport coordinates.
  std::ofstream(path) << R"({"t": 0.1, "pointer": "down", "x": 0.8888889, "y": 0.9375})" << "\n"
                      << R"({"t": 0.1, "pointer": "up", "x": 0.8888889, "y": 0.9375})" << "\n";
  InputScript script;
  // The stream that wrote the file was a temporary, closed at the end of its statement, so the
  // text is complete by now. The file can be deleted straight after loading because the script
  // keeps the parsed lines.
  script.Load(path);
  std::filesystem::remove(path);
  int clicks = 0;
  screen->Find("Settings")->GetComponent<Button>()->AddClickListener([&] { ++clicks; });
  // Both lines are due at 0.1 s, the end of frame 5, so ten frames cover the whole tap and leave
  // time for a second, unwanted click to show.
  Run(script, 10);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(stick->IsHeld());
}

}  // namespace
}  // namespace hs
