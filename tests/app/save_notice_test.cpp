/*
 * Makes a store save fail on purpose, then succeed, and checks the on-screen notice after each.
 * The test never tells the notice about a save: it writes through the services' store, steps the
 * scene once, then asks the notice for its state.
 */
#include "app/window/save_notice.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "platform/core/clock.h"
#include "platform/camera/camera_brain.h"
#include "platform/core/scene.h"
#include "platform/services/file_calls.h"
#include "platform/services/services.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_rect.h"

namespace hs::app {
namespace {

// A save that fails while the window is open is said on screen, in words, until one succeeds.
TEST(SaveNotice, AFailedSaveIsShownAcrossTheBottomUntilASaveGoesThrough) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "hs_save_notice";
  std::filesystem::remove_all(dir);
  Scene scene;
  Services& services = scene.Module<Services>();
  services.UseDataDir(dir);
  SaveNotice& notice = SaveNotice::Create(scene);
  scene.Step(hs::Clock::kRepeatableFrame);
  EXPECT_FALSE(notice.IsShown());

  FileCalls broken = RealFileCalls();
  // Only fsync is replaced; EIO is the error whose system text Reason() must return below.
  broken.fsync = [](int) {
    errno = EIO;
    return -1;
  };
  {
    // The replacement lasts for this block, so the later Set reaches the real calls and can
    // succeed.
    ScopedFileCalls failing(broken);
    EXPECT_FALSE(services.Store().Set("0123456789", "{}"));
  }
  scene.Step(hs::Clock::kRepeatableFrame);
  EXPECT_TRUE(notice.IsShown());
  EXPECT_EQ(notice.Reason(), "Input/output error");
  scene.Module<UiLayout>().Refresh();
  const UiRect* panel = scene.Find("SaveNotice/Panel")->GetComponent<UiRect>();
  ASSERT_TRUE(panel->IsLaidOut());
  const Vec2 screen = scene.Module<CameraBrain>().ScreenSize();
  // Here y grows downward: on a screen 1000 high, the panel's top edge must lie past 800.
  EXPECT_GT(panel->Screen().min.y, screen.y * 0.8f) << "across the bottom";
  EXPECT_GT(panel->Screen().Size().x, screen.x * 0.8f) << "across the screen";

  EXPECT_TRUE(services.Store().Set("0123456789", "{}"));
  scene.Step(hs::Clock::kRepeatableFrame);
  EXPECT_FALSE(notice.IsShown());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hs::app
