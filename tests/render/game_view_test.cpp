// What the game's collection camera shows on phones of different shapes: it follows the hole
// and is authored for 9:16, and a taller phone (9:19.5, 9:21) must still show the whole width
// of the area the stickmen wander in where the hole is, with the merge area ahead, the view
// widened upwards and downwards rather than cropped at the sides.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/session/game_session.h"
#include "platform/core/clock.h"
#include "platform/camera/camera_brain.h"

namespace hs::render {
namespace {

TEST(GameView, TheWanderAreasWidthAtTheHoleAndTheMergeAreaAreOnScreenFrom9x16To9x21) {
  app::GameSession game({HS_CONTENT_DIR, std::filesystem::temp_directory_path() / "hs_game_view_test",
                         "scenes/game.json", 0});
  Scene& scene = game.GetScene();
  CameraBrain& brain = scene.Module<CameraBrain>();
  const SceneObject* hole = scene.Find("Game/Hole");
  ASSERT_NE(hole, nullptr);
  struct Screen {
    const char* name;
    Vec2 pixels;
  };
  const Screen screens[] = {{"9:16", {1080, 1920}}, {"9:19.5", {720, 1560}}, {"9:21", {1080, 2520}}};
  float rimAt916 = 0.0f;
  for (const Screen& s : screens) {
    brain.SetScreenSize(s.pixels);
    scene.Step(hs::Clock::kRepeatableFrame);
    const float z = hole->transform.Position().z;
    // The wander area's sides (x = -4.5 and 4.5, the levels' limits) beside the hole, a
    // stickman's height above them, the hole and the merge point.
    for (const Vec3 p : {Vec3(-4.5f, 0.0f, z), Vec3(4.5f, 1.8f, z), Vec3(0.0f, 0.0f, 17.5f), hole->transform.Position()}) {
      const Vec3 v = brain.WorldToViewport(p);
      EXPECT_GT(v.z, 0.0f) << s.name;
      EXPECT_GE(v.x, 0.0f) << s.name << " x " << p.x << " z " << p.z;
      EXPECT_LE(v.x, 1.0f) << s.name << " x " << p.x << " z " << p.z;
      EXPECT_GE(v.y, 0.0f) << s.name << " x " << p.x << " z " << p.z;
      EXPECT_LE(v.y, 1.0f) << s.name << " x " << p.x << " z " << p.z;
    }
    // The field's left edge beside the hole stands where it stood at 9:16, across the width.
    const float rim = brain.WorldToViewport({-6.0f, 0.0f, z}).x;
    if (rimAt916 == 0.0f) rimAt916 = rim;
    EXPECT_NEAR(rim, rimAt916, 1e-4f) << s.name;
  }
  std::filesystem::remove_all(std::filesystem::temp_directory_path() / "hs_game_view_test");
}

}  // namespace
}  // namespace hs::render
