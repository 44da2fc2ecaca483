/*
 * Loads the front end's settings from JSON files and checks the three outcomes: values taken from
 * the file, defaults where nothing is given, and a ContentError for a bad value. Inline JSON goes
 * through a temporary file, as Load() takes a path.
 */
#include "render/window/front_end_settings.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/content/content_error.h"

namespace hs::render {
namespace {

std::string WriteSettings(const std::string& text) {
  // Every call overwrites the same file, so a text must be loaded before the next one is written.
  const auto path = std::filesystem::temp_directory_path() / "hs_render_settings_test.json";
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // the path is returned.
  std::ofstream(path) << text;
  return path.string();
}

TEST(FrontEndSettingsTest, TheGamesFileAndAMissingOneGiveUsableSettings) {
  const FrontEndSettings game = FrontEndSettings::Load(HS_CONTENT_DIR "/render.json");
  EXPECT_EQ(game.font.fontPath, kDefaultFontPath);
  EXPECT_EQ(game.window.width, 540);
  EXPECT_EQ(game.window.height, 960);
  // A missing file is no error: Load() returns the defaults.
  const FrontEndSettings none = FrontEndSettings::Load("/no/such/render.json");
  EXPECT_EQ(none.window.height, 960);
  EXPECT_FLOAT_EQ(none.lighting.fogEnd, Lighting{}.fogEnd);
}

TEST(FrontEndSettingsTest, LightingOverridesOnlyWhatItNames) {
  const FrontEndSettings s = FrontEndSettings::Load(
      WriteSettings(R"({"lighting": {"horizon": [1, 0.9, 0.8], "fogStart": 10, "fogEnd": 20}})"));
  // A colour of three numbers gets an alpha of 1.
  EXPECT_EQ(s.lighting.horizon, Color(1, 0.9f, 0.8f, 1));
  EXPECT_FLOAT_EQ(s.lighting.fogStart, 10.0f);
  EXPECT_EQ(s.lighting.sunColor, Lighting{}.sunColor);
}

TEST(FrontEndSettingsTest, ABadValueNamesItsPath) {
  struct Case {
    const char* json;
    const char* path;
  };
  // A key that is not known is refused rather than skipped, at either level. When two values
  // contradict each other, as with a fog that starts at 50 and ends at 40, the error names fogEnd.
  const Case cases[] = {
      {R"({"fontPath": 3})", "/fontPath"},
      {R"({"fontPixelHeight": 2})", "/fontPixelHeight"},
      {R"({"lighting": {"sunColor": [1, 1]}})", "/lighting/sunColor"},
      {R"({"lighting": {"fogStart": 50, "fogEnd": 40}})", "/lighting/fogEnd"},
      {R"({"lighting": {"fogEnd": "far"}})", "/lighting/fogEnd"},
      {R"({"windowWidht": 600})", "/windowWidht"},
      {R"({"lighting": {"sun": [0, 1, 0]}})", "/lighting/sun"},
  };
  for (const Case& c : cases) {
    try {
      (void)FrontEndSettings::Load(WriteSettings(c.json));
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const ContentError& e) {
      EXPECT_EQ(e.JsonPath(), c.path) << c.json;
    }
  }
}

}  // namespace
}  // namespace hs::render
