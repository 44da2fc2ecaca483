/*
 * Plays the game's scene with its interface and checks what a change of screen does to the
 * canvases, labels, coins, sounds, analytics and stored record. Taps at screen positions stand for
 * what the player does, while direct calls of ActivateCertainScreen and raised events stand for
 * what the battle would cause. Sounds and store writes pile up over a test, so their count is
 * taken just before the step under test. A button is tapped at the place it had when last laid
 * out, so a frame has to run between showing a screen and tapping its button. The counters and
 * flags are shared by the whole process and are reset around each test by the base fixture.
 */
#include <gtest/gtest.h>

#include "game/collection/merge_area.h"
#include "game/flow/game_events.h"
#include "game/ui/lobby_screen.h"
#include "game/ui/settings_button.h"
#include "interface_test.h"
#include "platform/input/joystick.h"
#include "platform/motion/animator.h"
#include "platform/ui/canvas_group.h"
#include "test_files.h"

namespace hs::game {
namespace {

// Counts the raises of a notification without payload.
struct Counter {
  int count = 0;
  void Count() { ++count; }
};

class ScreenControllerTest : public InterfaceTest {
 protected:
  // The screen that shows, by what the player sees: the one screen canvas enabled.
  std::vector<std::string> ShownScreens() {
    // All four screens are collected instead of stopping at the first one found, so two screens
    // showing at once, or none, fail the comparison as well.
    std::vector<std::string> shown;
    for (const char* name : {"Lobby", "Game", "Win", "Lose"})
      if (CanvasShown(ScreenPath(name))) shown.emplace_back(name);
    return shown;
  }
  // The press lands on the joystick's field and not on a button; the first such press is what
  // takes the game from the lobby into play.
  void LeaveTheLobby() { TapViewport(kField); }
  const std::vector<AnalyticsClient::Event>& Analytics() { return world.GetServices().Analytics().Events(); }
};

TEST_F(ScreenControllerTest, TheFourScreensAreMadeOnceAndTheLobbyIsTheOneShownAtStart) {
  StartGame();
  const ScreenController& screens = Screens();
  ASSERT_EQ(screens._screens.size(), 4u);
  const ScreenType types[] = {ScreenType::Lobby, ScreenType::Game, ScreenType::Win, ScreenType::Lose};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(screens._screens[i]->ScreenType(), types[i]);
    EXPECT_EQ(&screens._screens[i]->Object().Parent()->transform, screens.tr) << "made under the controller";
  }
  EXPECT_EQ(ScreenController::Instance(), &screens);
  EXPECT_EQ(ShownScreens(), std::vector<std::string>{"Lobby"});
  EXPECT_EQ(screens.ActiveScreenType(), ScreenType::Lobby);
  EXPECT_TRUE(CanvasShown("UI/Settings")) << "the settings widget as authored";
  // Labels count levels from 1 while the stored level counts from 0, so a new game reads 1 and a
  // stored 2 reads 3.
  EXPECT_EQ(TextAt(ScreenPath("Lobby") + "/Level"), "关卡 1");
  EXPECT_EQ(Get<CanvasGroup>(ScreenPath("Win")).alpha, 0.0f);
  EXPECT_FALSE(CanvasShown(ScreenPath("Lobby") + "/Boss")) << "no banner on a level that is not a boss's";
}

TEST_F(ScreenControllerTest, TheFirstPressOnTheFieldStartsPlayAndLaterPressesSwitchNothing) {
  StartGameAtLevel(2);
  EXPECT_EQ(TextAt(ScreenPath("Lobby") + "/Level"), "关卡 3");
  LeaveTheLobby();
  EXPECT_EQ(ShownScreens(), std::vector<std::string>{"Game"});
  EXPECT_EQ(TextAt(ScreenPath("Game") + "/Level"), "关卡 3");
  EXPECT_FALSE(CanvasShown("UI/Settings")) << "no settings during play";

  // Another screen is forced up before the second press: if the press still started play, the game
  // screen would replace this one.
  Screens().ActivateCertainScreen(ScreenType::Lose);
  TapViewport(kField);
  EXPECT_EQ(ShownScreens(), std::vector<std::string>{"Lose"}) << "the flag was used up by the first press";
}

// On a tall phone the lobby's view reaches the far end of the field, where the merge area's
// label would sit under the level label and the title.
TEST_F(ScreenControllerTest, TheMergeLabelIsHiddenInTheLobbyAndShownFromTheFirstPress) {
  StartGame();
  const MergeArea* area = MergeArea::Active();
  ASSERT_NE(area, nullptr);
  const Canvas* label = area->Object().Find("Label")->GetComponent<Canvas>();
  ASSERT_NE(label, nullptr);
  // The canvas's own switch is read here, so the label is hidden by itself and not through a
  // parent.
  EXPECT_FALSE(label->IsEnabled()) << "in the lobby";
  LeaveTheLobby();
  world.Frames(1);
  EXPECT_TRUE(label->IsEnabled()) << "during play";
}

TEST_F(ScreenControllerTest, AWinOnTheFirstLevelPaysFiftyReportsItAndTheNextButtonMovesOn) {
  StartGame();
  LeaveTheLobby();
  ASSERT_EQ(TextAt(ScreenPath("Game") + "/Level"), "关卡 1");
  world.Seconds(1.6);  // the level's start event is out
  Counter hideFight;
  GameEvents::HideFight.Register<&Counter::Count>(hideFight);
  // Shooting is opened by hand, so that the win can be seen to close it.
  Tower::canShoot = true;
  const size_t sounds = SoundCount();

  Screens().ActivateCertainScreen(ScreenType::Win);
  // The counter is a local object, so it has to leave the event before the test ends, or a later
  // raise would call into a dead object.
  GameEvents::HideFight.Unregister<&Counter::Count>(hideFight);
  // The ribbon names the level just won, although the current level has already moved on to index
  // 1, which the labels show as 2.
  EXPECT_EQ(TextAt(ScreenPath("Win") + "/Ribbon/Level"), "关卡 1");
  EXPECT_EQ(GameValues::GetCurrentLevel(), 1);
  EXPECT_EQ(GameValues::GetCurrency(), 50);
  EXPECT_EQ(hideFight.count, 1);
  EXPECT_FALSE(Tower::canShoot);
  EXPECT_EQ(SoundsSince(sounds), std::vector<std::string>{"LevelCompleted"});
  // There are exactly two events, the level's start and its completion, which is why the test
  // waited for the start before winning.
  ASSERT_EQ(Analytics().size(), 2u);
  EXPECT_EQ(Analytics()[1].status, ProgressionStatus::Complete);
  EXPECT_EQ(Analytics()[1].name, Analytics()[0].name) << "the same name as the level's start";
  EXPECT_EQ(Analytics()[1].name, "Level_1");

  // The win screen needs this frame to be laid out, since Tap refuses a rectangle that has no
  // place on the screen yet.
  world.Frames(1);
  const std::string played = world.PlayedLevel();
  const size_t beforeNext = SoundCount();
  Tap(ScreenPath("Win") + "/Button");
  EXPECT_EQ(ShownScreens(), std::vector<std::string>{"Game"}) << "moving on goes straight back into play";
  EXPECT_EQ(TextAt(ScreenPath("Game") + "/Level"), "关卡 2");
  EXPECT_NE(world.PlayedLevel(), played);
  EXPECT_EQ(SoundsSince(beforeNext), std::vector<std::string>{"ButtonPress"});
  EXPECT_EQ(GameValues::GetCurrency(), 50) << "paid once";
}

// A loss leaves the current level at index 2, so the restart builds the third level again, and it
// pays 10 coins where the win above pays 50.
TEST_F(ScreenControllerTest, ALossOnTheThirdLevelPaysTenReportsItAndRestartRebuildsTheSameLevel) {
  StartGameAtLevel(2);
  LeaveTheLobby();
  Counter fail;
  GameEvents::Fail.Register<&Counter::Count>(fail);
  const size_t sounds = SoundCount();
  Screens().ActivateCertainScreen(ScreenType::Lose);
  GameEvents::Fail.Unregister<&Counter::Count>(fail);
  EXPECT_EQ(fail.count, 1);
  EXPECT_EQ(TextAt(ScreenPath("Lose") + "/Ribbon/Level"), "关卡 3");
  EXPECT_EQ(GameValues::GetCurrentLevel(), 2);
  EXPECT_EQ(GameValues::GetCurrency(), 10);
  EXPECT_EQ(SoundsSince(sounds), std::vector<std::string>{"LevelFailed"});
  ASSERT_FALSE(Analytics().empty());
  // The last event is read without a fixed count, because this test does not wait for the level's
  // start event to go out.
  EXPECT_EQ(Analytics().back().status, ProgressionStatus::Fail);
  EXPECT_EQ(Analytics().back().name, "Level_3");

  world.Frames(1);
  const std::string played = world.PlayedLevel();
  Tap(ScreenPath("Lose") + "/Button");
  EXPECT_EQ(ShownScreens(), std::vector<std::string>{"Game"});
  EXPECT_EQ(world.PlayedLevel(), played) << "the same level is built again";
  EXPECT_EQ(TextAt(ScreenPath("Game") + "/Level"), "关卡 3");
  // The list began before the loss and still holds its LevelFailed sound, so the button's sound is
  // looked for at the end.
  EXPECT_EQ(SoundsSince(sounds).back(), "ButtonPress");
}

// The end of a level writes the record as its end screen left it, so a program killed then
// (no pause, no focus loss) loses no won level and no reward.
TEST_F(ScreenControllerTest, TheEndScreensWriteTheRecordSoAKillLosesNothingOfTheLevel) {
  struct Case {
    ScreenType screen;
    int level, currency;  // stored after it, from level 3 with 30 coins
  };
  // Both cases start at index 2 with 30 coins: a win stores level 3 and 30 + 50 = 80 coins, a loss
  // keeps level 2 and stores 30 + 10 = 40.
  for (const Case& c : {Case{ScreenType::Win, 3, 80}, Case{ScreenType::Lose, 2, 40}}) {
    // The running game is ended and its files removed first, so the second case starts from its
    // own record and not from what the first one saved.
    world.End();
    std::filesystem::remove_all(world.dataDir);
    const std::string record = R"({"currentLevel":2,"softCurrency":30})";
    StartGame(&record);
    LeaveTheLobby();
    const int writes = world.GetServices().Store().WriteCount();
    Screens().ActivateCertainScreen(c.screen);
    EXPECT_EQ(world.GetServices().Store().WriteCount(), writes + 1) << "one write, the store's atomic one";
    const nlohmann::json store = nlohmann::json::parse(test::ReadFile(world.dataDir / "store.json"));
    // The store keeps the record as text inside its own JSON, so the value has to be parsed a
    // second time.
    const nlohmann::json saved = nlohmann::json::parse(store.at("0123456789").get<std::string>());
    EXPECT_EQ(saved.at("currentLevel"), c.level);
    EXPECT_EQ(saved.at("softCurrency"), c.currency);
  }
}

TEST_F(ScreenControllerTest, TheStickmenCounterStopsAtTheTowersCapacity) {
  StartGame();
  GameValues::SetMaxStickmansOnTower(5);
  // Four types on the list and one stickman just counted make the 5 of the first text. With five
  // on the list the next one would make 6, which is above the capacity, so the text is left as it
  // was.
  for (int i = 0; i < 4; ++i) GameValues::AddStickmanToList(StickmanType::Bowman1);
  const std::string counter = ScreenPath("Game") + "/Stickmen";
  // A collected stickman counts before its type joins the list, as the hole's counter does it.
  GameValues::AddStickman();
  EXPECT_EQ(TextAt(counter), "5 / 5");
  GameValues::AddStickmanToList(StickmanType::Axeman2);
  GameValues::AddStickman();
  EXPECT_EQ(TextAt(counter), "5 / 5") << "past the capacity the text stays";

  // A new level starts the counter afresh one frame later, when its tower has set the capacity.
  ResetSharedState();
  GameEvents::RestartLevel.Raise();
  // Setting the capacity does not rewrite the label by itself: the text keeps the 10 it got during
  // the restart until the next frame writes the 6.
  GameValues::SetMaxStickmansOnTower(6);
  EXPECT_EQ(TextAt(counter), "0 / 10") << "written at once, with the capacity the new level's tower set as it was made";
  world.Frames(1);
  EXPECT_EQ(TextAt(counter), "0 / 6");
}

TEST_F(ScreenControllerTest, TheEndScreensTakeThePressesThatMissTheirButton) {
  StartGame();
  LeaveTheLobby();
  const Joystick& stick = Get<Joystick>("Joystick");
  for (const ScreenType type : {ScreenType::Win, ScreenType::Lose}) {
    Screens().ActivateCertainScreen(type);
    world.Frames(1);
    Input& input = world.scene->Module<Input>();
    // The press is held and dragged 160 pixels to the right, which would take hold of the joystick
    // if the end screen let it through.
    input.PointerDown({540.0f, 900.0f});
    input.PointerMove({700.0f, 900.0f});
    world.Frames(1);
    EXPECT_FALSE(stick.IsHeld()) << ScreenTypeName(type) << ": the field under it does not steer";
    input.PointerUp({700.0f, 900.0f});
    world.Frames(1);
    // A press beside the button must not leave the screen either.
    EXPECT_EQ(Screens().ActiveScreenType(), type);
  }
}

TEST_F(ScreenControllerTest, TheSettingsWidgetIsHiddenOnlyOnTheGameScreen) {
  StartGame();
  const struct {
    ScreenType type;
    bool settingsShown;
  } cases[] = {{ScreenType::Game, false}, {ScreenType::Win, true}, {ScreenType::Game, false},
               {ScreenType::Lose, true}, {ScreenType::Lobby, true}};
  for (const auto& c : cases) {
    Screens().ActivateCertainScreen(c.type);
    EXPECT_EQ(CanvasShown("UI/Settings"), c.settingsShown) << ScreenTypeName(c.type);
    EXPECT_EQ(Screens().ActiveScreenType(), c.type);
  }
}

TEST_F(ScreenControllerTest, SwitchingScreensWhileTheSettingsPanelIsOpenClosesItWithTheButtonSound) {
  StartGame();
  Tap("UI/Settings/Gear");
  // The panel takes time to unfold, and the full height checked below shows that it has finished.
  world.Seconds(0.6);
  const SettingsButton& settings = Get<SettingsButton>("UI/Settings");
  ASSERT_TRUE(settings.settingsOpen);
  EXPECT_FLOAT_EQ(At("UI/Settings/Panel").transform.LocalScale().y, 1.0f);

  // The count starts after the gear's own tap sound, so the one ButtonPress that follows comes
  // from the panel closing; the press itself lands on the open field.
  const size_t sounds = SoundCount();
  LeaveTheLobby();
  EXPECT_FALSE(settings.settingsOpen);
  EXPECT_EQ(SoundsSince(sounds), std::vector<std::string>{"ButtonPress"});
  world.Seconds(0.6);
  EXPECT_FLOAT_EQ(At("UI/Settings/Panel").transform.LocalScale().y, 0.0f);
  EXPECT_FLOAT_EQ(At("UI/Settings/Panel/Sound").transform.LocalScale().x, 0.0f);

  const size_t later = SoundCount();
  Screens().ActivateCertainScreen(ScreenType::Lobby);
  EXPECT_TRUE(SoundsSince(later).empty()) << "a closed panel is left alone";
}

TEST_F(ScreenControllerTest, TheEndScreensFadeInOverASecondAndHideAtOnce) {
  StartGame();
  for (const char* name : {"Win", "Lose"}) {
    SCOPED_TRACE(name);
    // The name lookup gives an optional value, and it can be read without a check because both
    // names belong to screens that exist.
    const ScreenType type = *ScreenTypeFromName(name);
    const CanvasGroup& group = Get<CanvasGroup>(ScreenPath(name));
    Screens().ActivateCertainScreen(type);
    EXPECT_EQ(group.alpha, 0.0f);
    world.Seconds(0.5);
    // The bounds are wide on purpose of the check: half-way through the second the fade must be
    // under way and unfinished, whatever its exact curve.
    EXPECT_GT(group.alpha, 0.3f);
    EXPECT_LT(group.alpha, 1.0f);
    Screens().ActivateCertainScreen(ScreenType::Game);  // left before the fade is over
    EXPECT_EQ(group.alpha, 0.0f);
    // A whole second is enough for the interrupted fade to have finished, so an alpha still at 0
    // shows that it was stopped.
    world.Seconds(1.0);
    EXPECT_EQ(group.alpha, 0.0f) << "the fade does not go on behind the hidden screen";
    Screens().ActivateCertainScreen(type);
    world.Seconds(0.1);
    // A fade that resumed from its earlier value would already be past 0.5 here; starting over
    // from 0, it has had just 0.1 s.
    EXPECT_LT(group.alpha, 0.5f) << "shown again, it fades in again";
    world.Seconds(1.0);
    EXPECT_EQ(group.alpha, 1.0f);
  }
}

TEST_F(ScreenControllerTest, AScreenTypeWithoutAScreenLeavesTheScreensAsTheyAre) {
  StartGame();
  // Neither type is among the four screens made at the start. Such a request must not hide the
  // current screen first, or the player would be left with none.
  for (const ScreenType type : {ScreenType::Shop, ScreenType::Boss}) {
    Screens().ActivateCertainScreen(type);
    EXPECT_EQ(ShownScreens(), std::vector<std::string>{"Lobby"}) << ScreenTypeName(type);
    EXPECT_TRUE(CanvasShown("UI/Settings"));
  }
}

TEST_F(ScreenControllerTest, TheAimingHintOpensTheBattleAndFadesOutWhenTheAimStarts) {
  StartGame();
  LeaveTheLobby();
  const CanvasGroup& hint = Get<CanvasGroup>(ScreenPath("Game") + "/AimHint");
  EXPECT_EQ(hint.alpha, 0.0f);
  GameEvents::EnableTutorial.Raise();
  EXPECT_EQ(hint.alpha, 1.0f);
  EXPECT_TRUE(Tower::canShoot);

  GameEvents::DisableTutorial.Raise();
  world.Seconds(0.1);
  EXPECT_GT(hint.alpha, 0.0f);
  // The hint is raised in the middle of its fade. The 0.3 s that follow are longer than the fade
  // lasts, so a fade still running would have taken the alpha down again.
  GameEvents::EnableTutorial.Raise();  // shown again before the fade is over
  world.Seconds(0.3);
  EXPECT_EQ(hint.alpha, 1.0f);

  GameEvents::DisableTutorial.Raise();
  // The fade has an upper limit as well: it is still visible after 0.1 s and has to be gone by
  // 0.27 s.
  world.Seconds(0.27);
  EXPECT_EQ(hint.alpha, 0.0f);
}

// A level that ends before the first aim (a debug NextLevel, a boss that arrives) leaves the
// hint up; the next level's collection does not show it: no hint of the battle before the
// battle.
TEST_F(ScreenControllerTest, TheAimingHintLeftUpByALevelEndedBeforeTheFirstAimIsGoneInTheNextLevel) {
  StartGame();
  LeaveTheLobby();
  const CanvasGroup& hint = Get<CanvasGroup>(ScreenPath("Game") + "/AimHint");
  struct Case {
    ScreenType end;
    const char* screen;  // whose button moves on ("下一关") or restarts ("重试")
  };
  for (const Case& c : {Case{ScreenType::Win, "Win"}, Case{ScreenType::Lose, "Lose"}}) {
    GameEvents::EnableTutorial.Raise();  // the battle opens; nobody aims
    ASSERT_EQ(hint.alpha, 1.0f);
    Screens().ActivateCertainScreen(c.end);
    world.Frames(1);
    Tap(ScreenPath(c.screen) + "/Button");
    // Half a second is longer than the hint's fade, so it has to be gone by now whether it was cut
    // off or faded out.
    world.Seconds(0.5);
    EXPECT_EQ(ShownScreens(), std::vector<std::string>{"Game"}) << c.screen;
    EXPECT_EQ(hint.alpha, 0.0f) << c.screen << ": the collection shows no aiming hint";
  }
  GameEvents::DisableTutorial.Raise();  // a fade under way when the level is left
  world.Seconds(0.1);
  GameEvents::RestartLevel.Raise();
  // No frame runs between the restart and this check, so the alpha has to be cleared while the
  // event is being handled.
  EXPECT_EQ(hint.alpha, 0.0f) << "gone at once";
  GameEvents::EnableTutorial.Raise();
  // This wait also shows that the fade begun before the restart no longer works on the hint.
  world.Seconds(0.3);
  EXPECT_EQ(hint.alpha, 1.0f) << "the next battle shows it";
}

TEST_F(ScreenControllerTest, TheAimingHintsAnimationStartsOverEachTimeTheHintBecomesActive) {
  StartGame();
  SceneObject& hint = At(ScreenPath("Game") + "/AimHint");
  const Animator& animator = *hint.GetComponent<Animator>();
  // The game still stands in the lobby here, so the clip runs on while its screen is hidden, and
  // 0.6 s take it well past its start.
  world.Seconds(0.6);
  const float played = animator.StateTime();
  EXPECT_GT(played, 0.5f);
  const Vec2 moved = Get<UiRect>(ScreenPath("Game") + "/AimHint/Hand").position;
  // Switching off and on happens within one frame, so becoming active is what has to restart the
  // clip; the single frame after it leaves about 0.017 s on its clock.
  hint.SetActive(false);
  hint.SetActive(true);
  world.Frames(1);
  EXPECT_LT(animator.StateTime(), 0.05f);
  EXPECT_NE(Get<UiRect>(ScreenPath("Game") + "/AimHint/Hand").position, moved) << "the hand moves with the clip";
}

TEST_F(ScreenControllerTest, TheCounterHidesWhenTheStickmenGetReadyAndComesBackWithTheNextLevel) {
  StartGame();
  GameValues::SetMaxStickmansOnTower(4);
  SceneObject& counter = At(ScreenPath("Game") + "/Stickmen");
  GameEvents::PrepareStickmans.Raise();
  EXPECT_FALSE(counter.IsActiveSelf());
  // One type is left on the list on purpose: the text after the refresh must read 0 all the same,
  // and show 10 places in place of the 4 set above.
  GameValues::AddStickmanToList(StickmanType::Spearman1);  // left over from the level being left
  GameEvents::RefreshLevel.Raise();
  EXPECT_TRUE(counter.IsActiveSelf());
  EXPECT_EQ(TextAt(ScreenPath("Game") + "/Stickmen"), "0 / 10") << "none collected yet, and the new tower's places";
}

}  // namespace
}  // namespace hs::game
