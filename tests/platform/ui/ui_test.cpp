/*
 * Runs the UI layout and buttons on a screen built from content, with no window. A template is
 * instantiated into a scene, CameraBrain supplies the screen size, and UiLayout::Refresh() turns
 * the tree into screen rectangles and a flat draw list, which the tests then read or tap on.
 * Rectangles and list entries describe the last refresh, so a test that changes the tree refreshes
 * again before reading them. The closing tests go past layout to how a button calls its listeners
 * and how content fields are parsed and written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/camera/camera_brain.h"
#include "platform/content/content.h"
#include "platform/content/template.h"
#include "platform/motion/tween_runner.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_components.h"
#include "platform/ui/ui_layout.h"

namespace hs {
namespace {

// Screen y grows downwards here, so min is the top left corner and max the bottom right. The
// tolerance of a thousandth of a pixel absorbs float rounding, for instance from the 720 / 1080
// scale. The text in what tells apart failures from loops that reuse this check.
void ExpectRect(const ScreenRect& r, Vec2 min, Vec2 max, const std::string& what) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3f) << what;
  EXPECT_NEAR(r.min.y, min.y, 1e-3f) << what;
  EXPECT_NEAR(r.max.x, max.x, 1e-3f) << what;
  EXPECT_NEAR(r.max.y, max.y, 1e-3f) << what;
}

// The test screen from content (content/ui/layout_test_screen.json), on a screen of a given size.
class UiTest : public ::testing::Test {
 protected:
  // Runs before each test body, so the component types are registered before a template that uses
  // them is instantiated.
  void SetUp() override { RegisterUiComponents(); }
  // The size is set before Refresh(), which works the rectangles out from it. On return the
  // screen's rectangles can be read at once. The returned object belongs to the fixture's scene.
  SceneObject& LoadScreen(Vec2 screenSize) {
    scene.Module<CameraBrain>().SetScreenSize(screenSize);
    SceneObject& s = content.GetTemplate("ui/layout_test_screen.json")->Instantiate(scene);
    layout().Refresh();
    return s;
  }
  // Fetched from the scene at each call, so it is the layout of the fixture's scene only. Tests
  // that make their own Scene must ask that one for its module.
  UiLayout& layout() { return scene.Module<UiLayout>(); }
  // A press and a release at two points (screen px), as the input module hands them on.
  void Tap(Vec2 down, Vec2 up) {
    // Nothing is refreshed here: a tap straight after a change checks that the press itself goes
    // by the current state of the tree.
    layout().PointerDown(down);
    layout().PointerUp(up);
  }

  // Declared before scene and so destroyed after it: objects made from a template go before the
  // content they came from.
  Content content{HS_CONTENT_DIR};
  Scene scene;
};

TEST_F(UiTest, AnchorsLayOutTheSameScreenOnEveryPortraitAspect) {
  // 9:16 and 9:19.5 at two widths: reference units scale with the width, and each element
  // keeps its distance from the edge it is anchored to.
  for (const Vec2 size : {Vec2(1080, 1920), Vec2(1080, 2340), Vec2(720, 1280), Vec2(720, 1560)}) {
    // A new scene for each size, so nothing laid out for the last size carries over. The content
    // is shared.
    Scene s;
    s.Module<CameraBrain>().SetScreenSize(size);
    SceneObject& screen = content.GetTemplate("ui/layout_test_screen.json")->Instantiate(s);
    s.Module<UiLayout>().Refresh();
    // Only the width sets the scale. At 720 wide k is 2/3, so the top bar's 40 unit margin becomes
    // about 26.7 px, whether the screen is 1280 or 1560 high.
    const float k = size.x / 1080.0f;
    // Kept in pixels and not multiplied by k: on a taller screen the extra height goes between the
    // anchored elements, not into their size.
    const float h = size.y;
    const std::string at = std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
    auto rect = [&](const char* path) { return screen.Find(path)->GetComponent<UiRect>()->Screen(); };
    ExpectRect(screen.GetComponent<UiRect>()->Screen(), {0, 0}, size, "canvas " + at);
    ExpectRect(rect("Background"), {0, 0}, size, "stretched " + at);
    ExpectRect(rect("TopBar"), {40 * k, 40 * k}, {1040 * k, 200 * k}, "top " + at);
    // The label is placed from its parent's centre: the bar spans 40 to 200, so its middle is 120
    // and the 100 unit high label reaches from 70 to 170.
    ExpectRect(rect("TopBar/Level"), {340 * k, 120 * k - 50 * k}, {740 * k, 120 * k + 50 * k}, "in top " + at);
    ExpectRect(rect("Middle"), {390 * k, h / 2 - 150 * k}, {690 * k, h / 2 + 150 * k}, "centre " + at);
    // Measured up from the bottom edge: at 1080 x 2340 the button spans 2020 to 2220, at 1080 x
    // 1920 it spans 1600 to 1800.
    ExpectRect(rect("Next"), {240 * k, h - 320 * k}, {840 * k, h - 120 * k}, "bottom " + at);
  }
}

TEST_F(UiTest, TransformScaleScalesARectangleAndItsChildrenAboutThePivot) {
  SceneObject& screen = LoadScreen({1080, 1920});
  SceneObject& bar = *screen.Find("TopBar");
  // The bar is 160 high from y = 40. At half scale it is 80 high, so it ends at 120.
  bar.transform.SetLocalScale({1.0f, 0.5f, 1.0f});  // the settings panel's vertical scale tween
  layout().Refresh();
  // The pivot is the top edge, so the bar shrinks up towards it.
  ExpectRect(bar.GetComponent<UiRect>()->Screen(), {40, 40}, {1040, 120}, "bar");
  // The child follows the parent's scale in both place and size: the bar's middle moves from 120
  // to 80 and the label's height drops from 100 to 50. Its x range stays, as only y was scaled.
  ExpectRect(screen.Find("TopBar/Level")->GetComponent<UiRect>()->Screen(), {340, 80 - 25}, {740, 80 + 25}, "label");
  // At a width of 1080 the canvas scale is 1, so what is left is the parent's scale, handed down
  // for each axis on its own.
  EXPECT_EQ(screen.Find("TopBar/Level")->GetComponent<UiRect>()->PixelsPerUnit(), Vec2(1.0f, 0.5f));
  // A scale of zero is a legal input, such as the end of a closing tween, and must give an empty
  // rectangle.
  bar.transform.SetLocalScale(Vec3(0.0f));
  layout().Refresh();
  EXPECT_EQ(bar.GetComponent<UiRect>()->Screen().Size(), Vec2(0.0f));
}

TEST_F(UiTest, DrawListFollowsSortOrderAndTreeOrderWithAlphasMultiplied) {
  SceneObject& first = LoadScreen({1080, 1920});
  SceneObject& second = content.GetTemplate("ui/layout_test_screen.json")->Instantiate(scene);
  second.SetName("Second");
  layout().Refresh();
  const auto& items = layout().Items();
  // Each screen gives seven entries, parents before children: the canvas, Background, TopBar,
  // Level, Middle, Next, Restart. The second screen's entries therefore start at 7. This asserts
  // so that a short list stops the test before the indexing below.
  ASSERT_EQ(items.size(), 14u);
  EXPECT_EQ(&items[0].rect->Object(), &first);
  EXPECT_EQ(&items[7].rect->Object(), &second) << "equal sort order: tree order";
  EXPECT_EQ(&items[3].rect->Object(), first.Find("TopBar/Level"));
  EXPECT_FLOAT_EQ(items[2].alpha, 0.5f);
  // The bar contributes 0.5 and the label another 0.5, so the label is drawn at 0.25.
  EXPECT_FLOAT_EQ(items[3].alpha, 0.25f) << "alphas multiply down the tree";
  // The target is the button a press on this item would go to. Middle, at place 4, has none.
  EXPECT_EQ(items[6].target, first.Find("Restart")->GetComponent<Button>());
  EXPECT_EQ(items[4].target, nullptr);

  // A higher sort order draws later even though it comes first in the tree.
  first.GetComponent<Canvas>()->sortOrder = 1;
  layout().Refresh();
  // The list is fetched again after each refresh, and the whole first screen now stands behind the
  // second one's seven items.
  EXPECT_EQ(&layout().Items()[0].rect->Object(), &second);
  EXPECT_EQ(&layout().Items()[7].rect->Object(), &first);

  // A disabled canvas is neither drawn nor laid out; its objects stay active.
  second.GetComponent<Canvas>()->SetEnabled(false);
  layout().Refresh();
  EXPECT_EQ(layout().Items().size(), 7u);
  EXPECT_FALSE(second.Find("Next")->GetComponent<UiRect>()->IsLaidOut());
  EXPECT_TRUE(second.Find("Next")->IsActiveInScene());
}

// Every kind of change the layout reads, each made between two refreshes: the second one shows
// it. A layout that kept what it worked out last would still show the item where it was, with
// its old alpha, or in or out of the list as it was.
TEST_F(UiTest, ARefreshShowsEveryChangeMadeSinceTheLastOne) {
  using Change = std::function<void(Scene&)>;
  // The helpers take the scene as a parameter because every case runs in a scene of its own, not
  // in the fixture's.
  auto object = [](Scene& s, const char* path) { return s.Find(path); };
  auto rect = [&](Scene& s, const char* path) { return object(s, path)->GetComponent<UiRect>(); };
  auto canvas = [&](Scene& s, const char* path) { return object(s, path)->GetComponent<Canvas>(); };
  auto group = [&](Scene& s, const char* path) { return object(s, path)->GetComponent<CanvasGroup>(); };
  // Makes a Change that adds another copy of the screen with the given sort order. The new name
  // lets a path such as Second/Next tell its objects from the first screen's.
  auto second = [this](int sortOrder) {
    return [this, sortOrder](Scene& s) {
      SceneObject& screen = content.GetTemplate("ui/layout_test_screen.json")->Instantiate(s);
      screen.SetName("Second");
      screen.GetComponent<Canvas>()->sortOrder = sortOrder;
    };
  };
  struct Case {
    const char* what;
    // For cases that need another starting point, such as a canvas already disabled, so that the
    // first refresh sees that state and the change has to undo it.
    Change before;  // made before the first refresh (nullptr: nothing)
    Change change;  // made between the two
    // Looked up after the change, so it may name an object the change itself creates or moves,
    // such as TopBar/Badge.
    const char* path;
    int index;  // its place in the draw list; -1: not in it
    // Worked out by hand from the anchors. A position's y counts upwards while screen y counts
    // down: raising Next's from 120 to 220 moves its top from 1600 to 1500. Rows with index -1
    // leave this and the fields below at their defaults, as they are not compared.
    ScreenRect rect{};
    float alpha = 1.0f;
    // Whether the draw list gives the item a button as its target. A button that is switched off
    // leaves the item drawn but without one.
    bool pressable = false;
  };
  // On the 1080 x 1920 screen Next lies at (240, 1600)-(840, 1800), the draw list's sixth item.
  const Case cases[] = {
      {"the screen grows taller", nullptr,
       [](Scene& s) { s.Module<CameraBrain>().SetScreenSize({1080, 2340}); },
       "LayoutTestScreen/Next", 5, {{240, 2020}, {840, 2220}}, 1.0f, true},
      {"the canvas's reference resolution doubles", nullptr,
       [&](Scene& s) { canvas(s, "LayoutTestScreen")->referenceResolution = {2160, 3840}; },
       "LayoutTestScreen/Next", 5, {{390, 1760}, {690, 1860}}, 1.0f, true},
      {"a rectangle's position (a joystick's knob, a label over the world)", nullptr,
       [&](Scene& s) { rect(s, "LayoutTestScreen/Next")->position = {0, 220}; },
       "LayoutTestScreen/Next", 5, {{240, 1500}, {840, 1700}}, 1.0f, true},
      {"its size", nullptr, [&](Scene& s) { rect(s, "LayoutTestScreen/Next")->size = {400, 200}; },
       "LayoutTestScreen/Next", 5, {{340, 1600}, {740, 1800}}, 1.0f, true},
      {"its anchors", nullptr,
       [&](Scene& s) { rect(s, "LayoutTestScreen/Next")->anchorMin = rect(s, "LayoutTestScreen/Next")->anchorMax = {0, 0}; },
       "LayoutTestScreen/Next", 5, {{-300, 1600}, {300, 1800}}, 1.0f, true},
      {"its pivot", nullptr, [&](Scene& s) { rect(s, "LayoutTestScreen/Next")->pivot = {0.5f, 1.0f}; },
       "LayoutTestScreen/Next", 5, {{240, 1800}, {840, 2000}}, 1.0f, true},
      {"its object's scale", nullptr,
       [&](Scene& s) { object(s, "LayoutTestScreen/Next")->transform.SetLocalScale(Vec3(0.5f)); },
       "LayoutTestScreen/Next", 5, {{390, 1700}, {690, 1800}}, 1.0f, true},
      {"its object's scale, by a tween", nullptr,
       [&](Scene& s) {
         // Takes the scale to 0.5 in 0.1 s. The two steps cover 0.4 s, so the tween is over and
         // the result must equal that of the case above, which sets the scale directly.
         s.Module<TweenRunner>().Scale(object(s, "LayoutTestScreen/Next")->transform, 0.5f, 0.1f);
         s.Step(0.2f);
         s.Step(0.2f);
       },
       "LayoutTestScreen/Next", 5, {{390, 1700}, {690, 1800}}, 1.0f, true},
      {"the parent's position moves the child", nullptr,
       [&](Scene& s) { rect(s, "LayoutTestScreen/TopBar")->position = {0, -140}; },
       "LayoutTestScreen/TopBar/Level", 3, {{340, 170}, {740, 270}}, 0.25f},
      {"a canvas group's alpha", nullptr, [&](Scene& s) { group(s, "LayoutTestScreen/TopBar")->alpha = 1.0f; },
       "LayoutTestScreen/TopBar/Level", 3, {{340, 70}, {740, 170}}, 0.5f},
      {"a canvas group's alpha, by a fade tween", nullptr,
       [&](Scene& s) {
         // The bar's factor fades from 0.5 to 1, which leaves the label with its own 0.5.
         s.Module<TweenRunner>().Fade(*group(s, "LayoutTestScreen/TopBar"), 1.0f, 0.1f);
         s.Step(0.2f);
         s.Step(0.2f);
       },
       "LayoutTestScreen/TopBar/Level", 3, {{340, 70}, {740, 170}}, 0.5f},
      {"a canvas group switched off", nullptr, [&](Scene& s) { group(s, "LayoutTestScreen/TopBar")->SetEnabled(false); },
       "LayoutTestScreen/TopBar/Level", 3, {{340, 70}, {740, 170}}, 0.5f},
      {"an object above it deactivated", nullptr,
       [&](Scene& s) { object(s, "LayoutTestScreen/Middle")->SetActive(false); },
       "LayoutTestScreen/Next", 4, {{240, 1600}, {840, 1800}}, 1.0f, true},
      {"an object activated", [&](Scene& s) { object(s, "LayoutTestScreen/Middle")->SetActive(false); },
       [&](Scene& s) { object(s, "LayoutTestScreen/Middle")->SetActive(true); },
       "LayoutTestScreen/Middle", 4, {{390, 810}, {690, 1110}}},
      {"an object moved under another", nullptr,
       [&](Scene& s) { object(s, "LayoutTestScreen/Middle")->SetParent(object(s, "LayoutTestScreen/TopBar"), false); },
       "LayoutTestScreen/TopBar/Middle", 4, {{390, -30}, {690, 270}}, 0.5f},
      {"an object made with a rectangle", nullptr,
       [&](Scene& s) { s.CreateObject("Badge", object(s, "LayoutTestScreen/TopBar")).AddComponent<UiRect>(); },
       "LayoutTestScreen/TopBar/Badge", 4, {{490, 70}, {590, 170}}, 0.5f},
      {"a button added", nullptr, [&](Scene& s) { object(s, "LayoutTestScreen/Middle")->AddComponent<Button>(); },
       "LayoutTestScreen/Middle", 4, {{390, 810}, {690, 1110}}, 1.0f, true},
      {"a button switched off", nullptr,
       [&](Scene& s) { object(s, "LayoutTestScreen/Next")->GetComponent<Button>()->SetEnabled(false); },
       "LayoutTestScreen/Next", 5, {{240, 1600}, {840, 1800}}, 1.0f, false},
      {"the canvas disabled", nullptr, [&](Scene& s) { canvas(s, "LayoutTestScreen")->SetEnabled(false); },
       "LayoutTestScreen/Next", -1},
      {"the canvas enabled", [&](Scene& s) { canvas(s, "LayoutTestScreen")->SetEnabled(false); },
       [&](Scene& s) { canvas(s, "LayoutTestScreen")->SetEnabled(true); },
       "LayoutTestScreen/Next", 5, {{240, 1600}, {840, 1800}}, 1.0f, true},
      {"a canvas made", nullptr, second(0), "Second/Next", 12, {{240, 1600}, {840, 1800}}, 1.0f, true},
      {"a canvas destroyed", second(-1),
       [&](Scene& s) {
         // The second screen, at sort order -1, was drawn first and held Next at place 12. With
         // its seven items gone Next is back at 5.
         s.Destroy(*object(s, "Second"));
         s.Step(0.02f);
       },
       "LayoutTestScreen/Next", 5, {{240, 1600}, {840, 1800}}, 1.0f, true},
      {"a canvas's sort order", second(0), [&](Scene& s) { canvas(s, "LayoutTestScreen")->sortOrder = 1; },
       "LayoutTestScreen/Next", 12, {{240, 1600}, {840, 1800}}, 1.0f, true},
  };
  for (const Case& c : cases) {
    Scene s;
    s.Module<CameraBrain>().SetScreenSize({1080, 1920});
    content.GetTemplate("ui/layout_test_screen.json")->Instantiate(s);
    if (c.before) c.before(s);
    UiLayout& layout = s.Module<UiLayout>();
    // Gives the layout a finished result to hold on to. Without this first refresh a stale result
    // could not show up in the second one.
    layout.Refresh();
    c.change(s);
    layout.Refresh();
    const UiRect* seen = rect(s, c.path);
    const auto& items = layout.Items();
    // Matched by the address of the rectangle, not by name, as two screens hold objects of the
    // same names.
    const auto at = std::find_if(items.begin(), items.end(), [&](const UiItem& item) { return item.rect == seen; });
    const int index = at == items.end() ? -1 : static_cast<int>(at - items.begin());
    EXPECT_EQ(index, c.index) << c.what;
    EXPECT_EQ(seen->IsLaidOut(), c.index >= 0) << c.what;
    // With no entry found, at is the end iterator and must not be read. With none expected, the
    // row holds no values to compare.
    if (index < 0 || c.index < 0) continue;
    ExpectRect(seen->Screen(), c.rect.min, c.rect.max, c.what);
    EXPECT_FLOAT_EQ(at->alpha, c.alpha) << c.what;
    EXPECT_EQ(at->target != nullptr, c.pressable) << c.what;
  }
}

TEST_F(UiTest, ATapReachesOnlyTheTopButtonUnderIt) {
  SceneObject& screen = LoadScreen({1080, 1920});
  auto* next = screen.Find("Next")->GetComponent<Button>();
  auto* restart = screen.Find("Restart")->GetComponent<Button>();
  int nextClicks = 0, restartClicks = 0;
  // The listeners write to this test's locals, so the buttons must not be clicked after it ends.
  // The id is kept to remove this listener later.
  const int nextId = next->AddClickListener([&] { ++nextClicks; });
  restart->AddClickListener([&] { ++restartClicks; });
  // Next covers (240, 1600) to (840, 1800), so this point at y = 1650 lies on it, and Restart lies
  // over it there. The next point, at (300, 1720), is on Next alone.
  const Vec2 overlap{600, 1920 - 270};
  const Vec2 nextOnly{300, 1920 - 200};
  // Lies on the top bar's label, which is drawn but is no button.
  const Vec2 nowhere{540, 100};

  struct Case {
    const char* what;
    Vec2 down, up;
    int next, restart;  // clicks expected
  };
  const Case cases[] = {
      {"tap where they overlap: the later one is on top", overlap, overlap, 0, 1},
      {"tap on the lower one where it is uncovered", nextOnly, nextOnly, 1, 0},
      {"press on one, release on the other", nextOnly, overlap, 0, 0},
      {"press, then slide off before the release", overlap, nowhere, 0, 0},
      {"press outside every button", nowhere, nextOnly, 0, 0},
  };
  for (const Case& c : cases) {
    // The listeners stay on from case to case, so the counts start again at zero.
    nextClicks = restartClicks = 0;
    Tap(c.down, c.up);
    EXPECT_EQ(nextClicks, c.next) << c.what;
    EXPECT_EQ(restartClicks, c.restart) << c.what;
    // The release ends the press whether or not it led to a click, so the next case starts with
    // nothing held.
    EXPECT_EQ(layout().PressedTarget(), nullptr) << c.what;
  }

  // A button that is not interactable still covers what lies beneath, but does nothing.
  restart->interactable = false;
  nextClicks = restartClicks = 0;
  Tap(overlap, overlap);
  // The sum catches both mistakes: a click on the button that is not interactable and one falling
  // through to Next.
  EXPECT_EQ(nextClicks + restartClicks, 0);
  // A hidden (inactive) button lets the press through to the one below.
  restart->Object().SetActive(false);
  Tap(overlap, overlap);
  // Restart's tap above added nothing, so this one click comes from the tap after Restart was
  // hidden.
  EXPECT_EQ(nextClicks, 1);
  // Listeners come and go by id.
  next->RemoveClickListener(nextId);
  Tap(nextOnly, nextOnly);
  // Still the one click from before: with its only listener gone, Next can be tapped without
  // effect.
  EXPECT_EQ(nextClicks, 1);
  EXPECT_EQ(next->ListenerCount(), 0);
}

TEST_F(UiTest, ButtonsOfAHigherCanvasCoverThoseOfALowerOne) {
  // The high canvas comes first in the tree: its sort order still puts it on top.
  SceneObject& high = LoadScreen({1080, 1920});
  high.GetComponent<Canvas>()->sortOrder = 5;
  // Made after the last refresh, and no other follows before the tap: the press has to take
  // account of the new canvas and the new sort order by itself.
  SceneObject& low = content.GetTemplate("ui/layout_test_screen.json")->Instantiate(scene);
  int lowClicks = 0, highClicks = 0;
  low.Find("Next")->GetComponent<Button>()->AddClickListener([&] { ++lowClicks; });
  high.Find("Next")->GetComponent<Button>()->AddClickListener([&] { ++highClicks; });
  const Vec2 nextOnly{300, 1920 - 200};
  Tap(nextOnly, nextOnly);
  EXPECT_EQ(highClicks, 1);
  EXPECT_EQ(lowClicks, 0);
  high.GetComponent<Canvas>()->SetEnabled(false);
  Tap(nextOnly, nextOnly);
  EXPECT_EQ(lowClicks, 1) << "a hidden canvas catches nothing";
}

TEST_F(UiTest, ListenersAddedOrRemovedDuringAClickTakeEffectNextTime) {
  SceneObject& screen = LoadScreen({1080, 1920});
  auto* next = screen.Find("Next")->GetComponent<Button>();
  int first = 0, second = 0, added = 0;
  int secondId = 0;
  // Captures secondId by reference: the id is assigned only after this listener is added, and is
  // read when the click comes.
  next->AddClickListener([&] {
    ++first;
    next->RemoveClickListener(secondId);
    next->AddClickListener([&] { ++added; });
  });
  secondId = next->AddClickListener([&] { ++second; });
  next->Click();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1) << "removed during this click: still runs this time";
  EXPECT_EQ(added, 0);
  // The first listener runs again: it removes an id that is already gone, which must do no harm,
  // and adds one more listener. Only the one added during the first click counts now, so added is
  // 1 and not 2.
  next->Click();
  EXPECT_EQ(second, 1);
  EXPECT_EQ(added, 1);
}

TEST_F(UiTest, ContentFieldsAndBadAlignmentAreNamed) {
  SceneObject& screen = LoadScreen({1080, 1920});
  const auto* label = screen.Find("TopBar/Level")->GetComponent<Text>();
  EXPECT_EQ(label->text, "关卡 1");
  EXPECT_FLOAT_EQ(label->fontSize, 72.0f);
  EXPECT_EQ(label->alignment, TextAlignment::Center);
  const auto* ring = screen.Find("Middle")->GetComponent<Image>();
  EXPECT_TRUE(ring->filled);
  EXPECT_FLOAT_EQ(ring->fillAmount, 0.25f);
  const auto* type = ComponentRegistry::Global().Find("Text");
  ASSERT_NE(type, nullptr);
  // Writing goes through the registered type and gives the alignment's name, not a number. The
  // prototype has the default values, so this also pins the default to center.
  EXPECT_EQ(type->write(*type->prototype)["alignment"], "center");
  try {
    // Gives the place in the JSON that an error must report. The parser gets only the bare value,
    // so the path has to come from this context.
    ParseContext ctx{content, "screen.json", "/components/0/alignment"};
    (void)FieldCodec<TextAlignment>::Parse(Json("middle"), ctx);
    // Reached only if the bad value was accepted.
    ADD_FAILURE();
  } catch (const ContentError& e) {
    EXPECT_EQ(e.JsonPath(), "/components/0/alignment");
    EXPECT_NE(e.Problem().find("\"left\", \"center\" or \"right\""), std::string::npos);
  }
}

}  // namespace
}  // namespace hs
