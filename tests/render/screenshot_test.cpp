// The window front end's picture, taken the way scripts/screenshot takes it: this test runs
// under xvfb-run (see CMakeLists.txt), opens the real window, runs a scene and reads the PNG.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "app/session/game_session.h"
#include "app/window/window_front_end.h"

namespace hs {
namespace {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  [[nodiscard]] glm::ivec3 At(int x, int y) const {
    const size_t i = 3 * (static_cast<size_t>(y) * width + x);
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

Image ReadPng(const std::string& path) {
  Image image;
  int channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 3);
  if (data) {
    image.rgb.assign(data, data + static_cast<ptrdiff_t>(image.width) * image.height * 3);
    stbi_image_free(data);
  }
  return image;
}

// Counts of the colours a player would name, over every second pixel of a region.
struct Census {
  int samples = 0, green = 0, black = 0, dark = 0, white = 0, blue = 0, orange = 0;
  int lawn = 0, wood = 0, pale = 0;
};

Census Count(const Image& image, glm::ivec2 from, glm::ivec2 to) {
  Census c;
  for (int y = from.y; y < to.y; y += 2) {
    for (int x = from.x; x < to.x; x += 2) {
      const glm::ivec3 p = image.At(x, y);
      ++c.samples;
      c.green += p.g > p.r + 40 && p.g > p.b + 40;
      c.black += p.r < 30 && p.g < 30 && p.b < 40;
      c.dark += std::max({p.r, p.g, p.b}) < 70;
      c.white += p.r > 235 && p.g > 235 && p.b > 235;
      c.blue += p.b > p.r + 80 && p.b > p.g + 40;
      c.orange += p.r > 200 && p.g > 90 && p.g < 180 && p.b < 90;
      c.lawn += p.g > p.r + 40 && p.g > p.b + 40 && p.g > 200;  // sunlit grass, not the meadow
      c.wood += p.r > p.g + 40 && p.g > p.b + 30 && p.r > 120;
      c.pale += std::min({p.r, p.g, p.b}) > 190;                // sky and the haze of distance
    }
  }
  return c;
}

// A scene run through the program's own session for `seconds`, as
// `scripts/screenshot --seconds S --scene SCENE` takes it: the last frame, read back.
Image TakeScreenshot(const std::string& scene, double seconds, const std::filesystem::path& content = HS_CONTENT_DIR,
                     const std::string& input = "") {
  const std::string path =
      (std::filesystem::temp_directory_path() / "hs_screenshot_test.png").string();
  std::filesystem::remove(path);
  app::WindowOptions options;
  options.contentDir = content.string();
  options.screenshotPath = path;
  options.seconds = seconds;
  options.inputFile = input;
  auto frontEnd = app::WindowFrontEnd::Open(options);
  EXPECT_NE(frontEnd, nullptr) << "no window: is xvfb-run installed (scripts/setup)?";
  if (!frontEnd) return {};
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "hs_screenshot_data";
  std::filesystem::remove_all(data);
  app::GameSession game({content, data, scene, 1});
  EXPECT_EQ(frontEnd->Run(game), 0);
  EXPECT_TRUE(game.GetScene().IsApplicationPaused()) << "the end of a run pauses the application";
  return ReadPng(path);
}

// The render demo (content/scenes/render_demo.json).
TEST(ScreenshotTest, TheDemoShowsTheFieldTheHoleTheRagdollsAndTheLevelLabel) {
  // At 1.35 s the arrow has struck and one ragdoll is falling into the hole.
  const Image image = TakeScreenshot("scenes/render_demo.json", 1.35);
  ASSERT_EQ(image.width, 540);
  ASSERT_EQ(image.height, 960);
  const Census whole = Count(image, {0, 0}, {image.width, image.height});
  EXPECT_GT(whole.green, whole.samples / 3) << "the field fills much of the picture";
  EXPECT_GT(whole.black, 2000) << "the hole shows black";
  EXPECT_GT(whole.blue, 100) << "the blue ragdoll over the hole shows";
  EXPECT_GT(whole.orange, 100) << "the orange one beside it shows";
  // The label "关卡 1" sits in the panel at the top centre: white glyphs with dark outlines.
  const Census label = Count(image, {170, 40}, {370, 110});
  EXPECT_GT(label.white, 60) << "the level label's glyphs";
  EXPECT_GT(label.dark, 100) << "their dark outline";
}

// The game as it opens (content/scenes/game.json): the collection camera looks down on the
// striped field from behind the hole, the merge area and the player's wooden tower ahead,
// stickmen on the grass.
TEST(ScreenshotTest, TheGameOpensOnItsFieldTheHoleAndTheTower) {
  const Image image = TakeScreenshot("scenes/game.json", 2.0);
  ASSERT_EQ(image.width, 540);
  ASSERT_EQ(image.height, 960);
  const Census whole = Count(image, {0, 0}, {image.width, image.height});
  EXPECT_GT(whole.lawn, whole.samples / 3) << "the field fills much of the picture";
  EXPECT_GT(whole.wood, 300) << "the player's wooden tower shows";
  EXPECT_GT(Count(image, {235, 455}, {305, 515}).black, 300) << "the hole's dark well in the middle";
  // Between the hole and the lobby's hint at the bottom: nothing but the field's lawn.
  const Census field = Count(image, {100, 560}, {440, 660});
  EXPECT_GT(field.lawn, field.samples * 9 / 10) << "the field's lawn, under the camera";
}

// The same on a tall phone (a 390 x 845 window, 9:19.5), whose view reaches further up and
// down: the tower ahead at the top and the field's darker near rim at the bottom.
TEST(ScreenshotTest, OnATallPhoneTheGameShowsTheTowerAheadAndTheFieldsNearRim) {
  const std::filesystem::path content = std::filesystem::temp_directory_path() / "hs_screenshot_tall";
  std::filesystem::remove_all(content);
  std::filesystem::copy(HS_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
  std::ofstream(content / "render.json") << R"({"fontPath": "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
      "fontPixelHeight": 48, "bakedAtlas": "/glyphs/atlas", "windowWidth": 390, "windowHeight": 845})";
  // The interface is toggled off, as for the README's picture of the field.
  std::ofstream(content / "toggle.ndjson") << R"({"t":0.1,"action":"ToggleUI"})" << "\n";
  const Image image = TakeScreenshot("scenes/game.json", 2.0, content, (content / "toggle.ndjson").string());
  std::filesystem::remove_all(content);
  ASSERT_EQ(image.width, 390);
  ASSERT_EQ(image.height, 845);
  EXPECT_GT(Count(image, {0, 0}, {image.width, 100}).wood, 100) << "the tower at the top";
  const Census bottom = Count(image, {0, 825}, {image.width, 845});
  EXPECT_GT(bottom.green, bottom.samples * 9 / 10) << "grass along the bottom";
  EXPECT_LT(bottom.lawn, bottom.samples / 10) << "the darker near rim, not the lawn";
  // (That the field's width is inside the picture is worked out exactly by GameView in render_test.)
}

}  // namespace
}  // namespace hs
