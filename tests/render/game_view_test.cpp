// What the game's main camera shows on phones of different shapes: the field is authored for
// 9:16, and a taller phone (9:19.5, 9:21) must still show the whole field with its rim, the
// view widened upwards and downwards rather than cropped at the sides.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_session.h"
#include "platform/camera/camera_brain.h"

namespace hs::render {
namespace {

TEST(GameView, TheFieldAndItsRimAreOnScreenFrom9x16To9x21) {
  app::GameSession game({HS_CONTENT_DIR, std::filesystem::temp_directory_path() / "hs_game_view_test",
                         "scenes/game.json", 0});
  Scene& scene = game.GetScene();
  CameraBrain& brain = scene.Module<CameraBrain>();
  const SceneObject* field = scene.Find("Game/Scenery/Field");
  ASSERT_NE(field, nullptr);
  struct Screen {
    const char* name;
    Vec2 pixels;
  };
  const Screen screens[] = {{"9:16", {1080, 1920}}, {"9:19.5", {720, 1560}}, {"9:21", {1080, 2520}}};
  float nearLeftAt916 = 0.0f;
  for (const Screen& s : screens) {
    brain.SetScreenSize(s.pixels);
    scene.Step(1.0f / 60.0f);
    for (const char* rim : {"RimLeft", "RimRight", "RimNear", "RimFar"}) {
      const Transform& t = field->Find(rim)->transform;
      for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f};
        const Vec3 v = brain.WorldToViewport(t.TransformPoint(local));
        EXPECT_GT(v.z, 0.0f) << s.name << " " << rim;
        EXPECT_GE(v.x, 0.0f) << s.name << " " << rim << " corner " << corner;
        EXPECT_LE(v.x, 1.0f) << s.name << " " << rim << " corner " << corner;
        EXPECT_GE(v.y, 0.0f) << s.name << " " << rim << " corner " << corner;
        EXPECT_LE(v.y, 1.0f) << s.name << " " << rim << " corner " << corner;
      }
    }
    // The outer near-left corner of the rim stands where it stood at 9:16, across the width.
    const float nearLeft = brain.WorldToViewport(field->Find("RimNear")->transform.TransformPoint({-0.5f, 0.5f, -0.5f})).x;
    if (nearLeftAt916 == 0.0f) nearLeftAt916 = nearLeft;
    EXPECT_NEAR(nearLeft, nearLeftAt916, 1e-4f) << s.name;
  }
  std::filesystem::remove_all(std::filesystem::temp_directory_path() / "hs_game_view_test");
}

}  // namespace
}  // namespace hs::render
