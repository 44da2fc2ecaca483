/*
 * Drives the interface around the screens by finger taps and game events, then reads back labels,
 * sprites, canvases, scales and recorded sounds. A tap passes through the input module and takes
 * effect within the frame that the helper runs, while a raised event reaches its listeners at
 * once. Checks right after a raise therefore see the immediate state, and those after some frames
 * see counts and pop animations. The coin tests rest on 60 frames a second, so an index into the
 * frame list is also a time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/game_events.h"
#include "game/ui/audio_manager.h"
#include "game/ui/combat_power.h"
#include "game/ui/settings_button.h"
#include "game/ui/soft_currency.h"
#include "game/ui/ui_disabler.h"
#include "interface_test.h"
#include "platform/input/joystick.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_layout.h"

namespace hs::game {
namespace {

// Listener for events without payload. The tests keep it on the stack, so it has to be
// unregistered before it goes out of scope, or the event would be left with a dangling listener.
struct Counter {
  int count = 0;
  void Count() { ++count; }
};

class HudWidgetsTest : public InterfaceTest {
 protected:
  std::string Coins() { return TextAt("UI/Coins/Count"); }
  // The number the coins display shows each frame for `seconds`.
  std::vector<int> CoinsEachFrame(double seconds) {
    std::vector<int> shown;
    // Adding 0.5 before the cast rounds to the nearest frame, so a product a hair under a whole
    // number loses none: 2.2 s gives 132 frames.
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
      world.Frames(1);
      shown.push_back(std::stoi(Coins()));
    }
    return shown;
  }
  void StartWithCoins(int coins) {
    // The record holds nothing but the balance: 100 becomes {"softCurrency":100}. StartGame takes
    // it by pointer because null means a start without a record.
    const std::string record = R"({"softCurrency":)" + std::to_string(coins) + "}";
    StartGame(&record);
  }
  void OpenSettings() {
    Tap("UI/Settings/Gear");
    // The pop takes time: the panel test below finds full scale 0.55 s after the tap, so after 0.6
    // s the toggles have their full size and can be tapped.
    world.Seconds(0.6);  // popped open
  }
  std::string SpriteAt(const std::string& path) { return Get<Image>(path).sprite; }
};

TEST_F(HudWidgetsTest, AWinOnAHundredCountsToAHundredAndFiftyInTheFirstSecondAndHoldsIt) {
  StartWithCoins(100);
  EXPECT_EQ(Coins(), "100");
  // No frame runs between the raise and the next two checks, so they tell the stored balance,
  // already 150, from the label, which moves only with the frames.
  GameEvents::AddSoftCurrency.Raise(50);
  EXPECT_EQ(GameValues::GetCurrency(), 150) << "the balance changes at once";
  EXPECT_EQ(Coins(), "100") << "the count starts from the old balance";
  const std::vector<int> shown = CoinsEachFrame(2.2);
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]) << "frame " << i;
  // Index 20 is about a third of a second in, where the count stands near 100 + 50 / 3, about 117.
  EXPECT_LT(shown[20], 150) << "still counting a third of a second in";
  // Index 60 is the 61st frame, just past one second. The list runs on to 2.2 s to show that the
  // number neither drifts nor restarts after it has arrived.
  for (size_t i = 60; i < shown.size(); ++i) EXPECT_EQ(shown[i], 150) << "held from the first second on, frame " << i;
  EXPECT_EQ(shown.back(), 150);
}

TEST_F(HudWidgetsTest, ASecondChangeDuringACountStartsFromTheStoredBalanceAndNeverOvershoots) {
  StartWithCoins(100);
  GameEvents::AddSoftCurrency.Raise(50);
  world.Seconds(0.5);
  // Read before the second raise: about 125 is on the label while 150 is already stored, and this
  // gap is what the test needs.
  const int halfway = std::stoi(Coins());
  EXPECT_GT(halfway, 100);
  EXPECT_LT(halfway, 150);
  GameEvents::AddSoftCurrency.Raise(10);
  EXPECT_EQ(GameValues::GetCurrency(), 160);
  const std::vector<int> shown = CoinsEachFrame(2.2);
  // Going on from the label would start near 125 and fail here. Starting from the stored 150 makes
  // the label jump forward, then count the last 10 up to 160.
  EXPECT_GE(shown.front(), 150) << "the new count starts from 150, which holds the first change";
  for (const int v : shown) EXPECT_LE(v, 160);
  EXPECT_EQ(shown.back(), 160);
}

TEST_F(HudWidgetsTest, ACountTakingCoinsAwayRunsDownAndShowsANegativeBalanceWithItsSign) {
  StartWithCoins(20);
  // 20 - 30 leaves -10: the balance isn't stopped at zero, and the label has to carry the sign all
  // the way through std::stoi in the helper.
  GameEvents::DecreaseSoftCurrency.Raise(30);
  EXPECT_EQ(GameValues::GetCurrency(), -10);
  const std::vector<int> shown = CoinsEachFrame(2.1);
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_LE(shown[i], shown[i - 1]);
  EXPECT_EQ(Coins(), "-10");
}

// Checks the formula without a scene: from + change * min(timer, 1), rounded to the nearest
// integer with halves going to the even one. The first two rows together rule out the simpler
// roundings: half up would give 103 for 102.5, and truncation would give 103 for 103.5.
TEST(SoftCurrencyCountTest, TheShownNumberRoundsHalvesToTheEvenNeighbourAndStopsAtOneSecond) {
  const struct {
    int from, change;
    float timer;
    int shown;
  } cases[] = {
      {100, 5, 0.5f, 102},    // 102.5
      {100, 7, 0.5f, 104},    // 103.5
      {100, 50, 0.0f, 100},   // the first frame shows the old balance
      {100, 50, 0.25f, 112},  // 112.5
      {100, 50, 1.5f, 150},   // the elapsed time is clamped to 1, not divided by the duration
      {10, -5, 0.5f, 8},      // 7.5
      {10, -5, 0.3f, 8},      // 8.5
      {-4, 0, 0.7f, -4},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SoftCurrency::CountedValue(c.from, c.change, c.timer), c.shown)
        << c.from << " + " << c.change << " at " << c.timer << " s";
}

TEST_F(HudWidgetsTest, SwitchingSoundOffIsStoredShownAndSilentAndSwitchingItOnIsHeard) {
  StartGame();
  OpenSettings();
  EXPECT_EQ(SpriteAt("UI/Settings/Panel/Sound"), "sound_on");
  // Taken after the panel was opened, so the gear's own click isn't counted.
  size_t sounds = SoundCount();
  Tap("UI/Settings/Panel/Sound");
  EXPECT_FALSE(GameValues::Sound());
  EXPECT_FALSE(Get<SettingsButton>("UI/Settings").soundOn);
  EXPECT_EQ(SpriteAt("UI/Settings/Panel/Sound"), "sound_off");
  // The setting has to change before the click asks for its sound. In the other order this tap
  // would still be heard.
  EXPECT_TRUE(SoundsSince(sounds).empty()) << "the click after sound went off is not heard";

  Tap("UI/Settings/Panel/Sound");
  EXPECT_TRUE(GameValues::Sound());
  EXPECT_EQ(SpriteAt("UI/Settings/Panel/Sound"), "sound_on");
  // The baseline is still the one from before both taps, so the single entry also proves that the
  // first tap left nothing behind.
  EXPECT_EQ(SoundsSince(sounds), std::vector<std::string>{"ButtonPress"});
}

TEST_F(HudWidgetsTest, SwitchingVibrationOffChangesOnlyVibrationAndItsPicture) {
  StartGame();
  OpenSettings();
  const size_t sounds = SoundCount();
  Tap("UI/Settings/Panel/Vibration");
  EXPECT_FALSE(GameValues::Vibration());
  EXPECT_TRUE(GameValues::Sound());
  EXPECT_EQ(SpriteAt("UI/Settings/Panel/Vibration"), "vibration_off");
  EXPECT_EQ(SpriteAt("UI/Settings/Panel/Sound"), "sound_on");
  // Sound is still on here, so the vibration toggle clicks like any other button.
  EXPECT_EQ(SoundsSince(sounds), std::vector<std::string>{"ButtonPress"});
}

TEST_F(HudWidgetsTest, SettingsSwitchedOffSilenceEverySoundAndPulseAndOutliveARestart) {
  StartGame();
  OpenSettings();
  Tap("UI/Settings/Panel/Sound");
  Tap("UI/Settings/Panel/Vibration");
  const char* const names[] = {"ButtonPress", "LevelCompleted", "LevelFailed", "StickmanSpawn", "PlayerShooting",
                               "PlayerAiming", "EnemyShoot", "Hit", "BossHit"};
  // Takes its counts anew on each call, so it can run both before and after the restart whatever
  // was recorded earlier.
  const auto silent = [&] {
    const size_t sounds = SoundCount();
    const size_t pulses = world.GetServices().GetHaptics().Pulses().size();
    for (const char* name : names) AudioManager::PlaySound(name);
    GameValues::LightHaptic();
    GameValues::MediumHaptic();
    // Reaches the sound by way of the game's own screen code instead of a direct call. It also
    // leaves the Win screen showing, which matters for the taps further down.
    Screens().ActivateCertainScreen(ScreenType::Win);  // a screen that plays its sound
    EXPECT_EQ(SoundCount(), sounds);
    EXPECT_EQ(world.GetServices().GetHaptics().Pulses().size(), pulses);
  };
  silent();

  // Nothing held from before this call is used after it: the objects are looked up again by path,
  // so the checks read the restarted scene.
  world.Restart();  // paused, saved, and started again on the same store
  world.Frames(2);
  EXPECT_FALSE(GameValues::Sound());
  EXPECT_FALSE(GameValues::Vibration());
  EXPECT_EQ(SpriteAt("UI/Settings/Panel/Sound"), "sound_off") << "the toggles show the stored settings";
  EXPECT_EQ(SpriteAt("UI/Settings/Panel/Vibration"), "vibration_off");
  silent();

  // The Win screen from the second silent() is still up. The gear can be tapped because the
  // settings widget is hidden only on the Game screen.
  OpenSettings();
  Tap("UI/Settings/Panel/Vibration");
  // Counted after the toggle's tap, so the one extra pulse can come only from the direct call
  // below.
  const size_t pulses = world.GetServices().GetHaptics().Pulses().size();
  GameValues::LightHaptic();
  EXPECT_EQ(world.GetServices().GetHaptics().Pulses().size(), pulses + 1) << "vibration on again";
}

TEST_F(HudWidgetsTest, TheSettingsPanelPopsOpenAndShutWithTheGearAndItsSound) {
  StartGame();
  const SettingsButton& settings = Get<SettingsButton>("UI/Settings");
  EXPECT_FALSE(settings.settingsOpen);
  // The panel's scale shrinks the toggles with it, so their area on the screen, not just a flag,
  // tells that they can't be hit.
  EXPECT_FALSE(Get<UiRect>("UI/Settings/Panel/Sound").Screen().Size().x > 1.0f) << "closed: the toggles take no room";
  const size_t sounds = SoundCount();
  Tap("UI/Settings/Gear");
  EXPECT_TRUE(settings.settingsOpen);
  world.Seconds(0.25);
  // Only a lower bound is checked, as the scale at this moment depends on the easing of the pop.
  const float midway = At("UI/Settings/Panel").transform.LocalScale().y;
  EXPECT_GT(midway, 0.0f);
  world.Seconds(0.3);
  EXPECT_FLOAT_EQ(At("UI/Settings/Panel").transform.LocalScale().y, 1.0f);
  EXPECT_FLOAT_EQ(At("UI/Settings/Panel/Vibration").transform.LocalScale().x, 1.0f);
  // The rectangle on the screen comes from the last layout, so one more frame lets it catch up
  // with the final scale.
  world.Frames(1);
  // The test screen is 1080 px wide, 3 px for each of the phone's 360, so 44 points come to 132
  // px.
  EXPECT_GE(Get<UiRect>("UI/Settings/Panel/Sound").Screen().Size().x, 132.0f) << "44 points on a 360 px phone";
  Tap("UI/Settings/Gear");
  EXPECT_FALSE(settings.settingsOpen);
  world.Seconds(0.6);
  EXPECT_FLOAT_EQ(At("UI/Settings/Panel").transform.LocalScale().y, 0.0f);
  // Two entries, one for each press on the gear: closing sounds the same as opening.
  EXPECT_EQ(SoundsSince(sounds), (std::vector<std::string>{"ButtonPress", "ButtonPress"}));
}

TEST_F(HudWidgetsTest, APressOnTheOpenPanelBesideItsTogglesIsNoPressOnTheField) {
  StartGame();
  OpenSettings();
  const ScreenRect panel = Get<UiRect>("UI/Settings/Panel").Screen();
  // Pixel y grows downwards, so max.y - 6 lies just inside the panel's lower edge. If the press
  // fell through to the field, it would start play and the lobby would be gone.
  TapPixels({panel.Center().x, panel.max.y - 6.0f});  // below the vibration toggle
  EXPECT_EQ(Screens().ActiveScreenType(), ScreenType::Lobby) << "the lobby stays";
  EXPECT_TRUE(Get<SettingsButton>("UI/Settings").settingsOpen);
  EXPECT_TRUE(GameValues::Sound());
  EXPECT_TRUE(GameValues::Vibration());
}

TEST_F(HudWidgetsTest, ToggleUIHidesTheInterfaceAndShowsItAgainWhileTheJoystickStillSteers) {
  StartGame();
  UiLayout& layout = world.scene->Module<UiLayout>();
  const Vec2 gear = Get<UiRect>("UI/Settings/Gear").Screen().Center();
  // The cast turns the button into its PointerTarget base, since HitTest returns that type and the
  // base may lie at another address within the object.
  ASSERT_EQ(layout.HitTest(gear), static_cast<PointerTarget*>(&Get<Button>("UI/Settings/Gear")));
  GameEvents::ToggleUI.Raise();
  EXPECT_FALSE(CanvasShown("UI"));
  EXPECT_FALSE(Get<UIDisabler>("UI").isEnabled);
  // No frame has run since the toggle, so the layout is refreshed by hand. Otherwise the hit test
  // could still answer from the areas of the visible interface.
  layout.Refresh();
  EXPECT_EQ(layout.HitTest(gear), static_cast<PointerTarget*>(&Get<Joystick>("Joystick")));
  GameEvents::ToggleUI.Raise();
  EXPECT_TRUE(CanvasShown("UI"));
  EXPECT_TRUE(Get<UIDisabler>("UI").isEnabled);
}

TEST_F(HudWidgetsTest, TheEnemysPowerIsShownAsItIsAndTheTowersAddsUpUntilTheNextLevel) {
  StartGame();
  const std::string tower = ScreenPath("Game") + "/Power/Tower/Value";
  const std::string enemy = ScreenPath("Game") + "/Power/Enemy/Value";
  EXPECT_EQ(TextAt(tower), "0");
  GameEvents::UpdateEnemyTowerPower.Raise(35);
  // The enemy's label takes the last value, 20, and not the sum of 55. The tower's label below
  // adds its payloads instead: 10 - 4 = 6.
  GameEvents::UpdateEnemyTowerPower.Raise(20);
  EXPECT_EQ(TextAt(enemy), "20");
  GameEvents::UpdateTowerPower.Raise(10);
  GameEvents::UpdateTowerPower.Raise(-4);
  EXPECT_EQ(TextAt(tower), "6");
  for (GameEvent<>* reset : {&GameEvents::RefreshLevel, &GameEvents::RestartLevel}) {
    // Makes the total non-zero before each reset, so the second event has something to clear too:
    // 6 + 7 = 13 in the first pass, 7 in the second.
    GameEvents::UpdateTowerPower.Raise(7);
    reset->Raise();
    EXPECT_EQ(TextAt(tower), "0");
    // The label alone isn't enough: a total left in the component would come back with the next
    // added power.
    EXPECT_EQ(Get<CombatPower>(ScreenPath("Game") + "/Power").currentPower, 0);
  }
}

TEST_F(HudWidgetsTest, TheFightButtonShowsOnShowFightFiresWhenTappedAndHidesOnHideFight) {
  StartGame();
  TapViewport(kField);
  EXPECT_FALSE(CanvasShown("UI/Fight")) << "hidden until something shows it";
  Counter fight;
  GameEvents::Fight.Register<&Counter::Count>(fight);
  GameEvents::ShowFight.Raise();
  // Tap needs a rectangle that has been laid out, and the button's canvas was hidden until now, so
  // it gets one frame first.
  world.Frames(1);
  EXPECT_TRUE(CanvasShown("UI/Fight"));
  Tap("UI/Fight/Button");
  EXPECT_EQ(fight.count, 1);
  Tap("UI/Fight/Button");
  EXPECT_EQ(fight.count, 2) << "the button does not hide itself";
  Screens().ActivateCertainScreen(ScreenType::Win);  // HideFight
  EXPECT_FALSE(CanvasShown("UI/Fight"));
  // The counter is a local, and the event outlives this test body.
  GameEvents::Fight.Unregister<&Counter::Count>(fight);
}

TEST_F(HudWidgetsTest, TheMergeButtonsCanvasShowsForOneFrameAtTheEndOfALevel) {
  StartGame();
  SceneObject& button = At("UI/Merge/Button");
  EXPECT_FALSE(CanvasShown("UI/Merge"));
  // The second pass starts from what the first one left, a hidden canvas and an active button, so
  // it also shows that the sequence can repeat.
  for (GameEvent<>* end : {&GameEvents::Win, &GameEvents::Fail}) {
    end->Raise();
    EXPECT_TRUE(CanvasShown("UI/Merge"));
    // For this one frame canvas and button are in opposite states: the canvas shows while its
    // button is off, and the next frame swaps both.
    EXPECT_FALSE(button.IsActiveSelf());
    world.Frames(1);
    EXPECT_FALSE(CanvasShown("UI/Merge"));
    EXPECT_TRUE(button.IsActiveSelf());
  }
}

TEST_F(HudWidgetsTest, TheJoysticksRingIsUnseenFromTheHandOverToTheNextLevelAndStillTakesPresses) {
  StartGame();
  const CanvasGroup& group = Get<CanvasGroup>("Joystick");
  EXPECT_EQ(group.alpha, 1.0f);
  // The event carries a transform, and the hole already in the scene serves as one.
  Transform& hole = world.scene->Find("Game/Hole")->transform;
  GameEvents::SpawnStickmanOnTower.Raise(hole);
  EXPECT_EQ(group.alpha, 0.0f) << "the battle is aimed with the same finger";
  Input& input = world.scene->Module<Input>();
  const Vec2 screen = world.scene->Module<CameraBrain>().ScreenSize();
  // The same spot as kField, given in pixels from the top: (540, 1152). Press and release are sent
  // apart because TapPixels releases before its frame, which would leave no moment to see the
  // stick held.
  input.PointerDown({0.5f * screen.x, 0.6f * screen.y});
  world.Frames(1);
  EXPECT_TRUE(Get<Joystick>("Joystick").IsHeld()) << "unseen, it still takes the press";
  input.PointerUp({0.5f * screen.x, 0.6f * screen.y});
  world.Frames(1);
  for (GameEvent<>* next : {&GameEvents::RestartLevel, &GameEvents::RefreshLevel}) {
    // Hides the ring again in each pass, so that the alpha of 1 has to come from the event under
    // test and not from the pass before.
    GameEvents::SpawnStickmanOnTower.Raise(hole);
    next->Raise();
    EXPECT_EQ(group.alpha, 1.0f) << next->Name();
  }
}

}  // namespace
}  // namespace hs::game
