// The window front end's picture, taken the way scripts/screenshot takes it: this test runs
// under xvfb-run (see CMakeLists.txt), opens the real window, runs a scene and reads the PNG.
#include <filesystem>
#include <map>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "app/window_front_end.h"
#include "platform/core/scene.h"
#include "platform/graphics/graphics_components.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/particle_system.h"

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

MeshRenderer& AddMesh(Scene& scene, PrimitiveMesh mesh, Vec3 at, Vec3 scale, Color color) {
  SceneObject& o = scene.CreateObject("Part");
  o.transform.SetPosition(at);
  o.transform.SetLocalScale(scale);
  MeshRenderer& r = o.AddComponent<MeshRenderer>();
  r.mesh = mesh;
  r.material.color = color;
  return r;
}

TEST(ScreenshotTest, TheWindowsPictureShowsTheSceneNotABlankFrame) {
  RegisterGraphicsComponents();
  const std::string path =
      (std::filesystem::temp_directory_path() / "hs_screenshot_test.png").string();
  std::filesystem::remove(path);
  app::WindowOptions options;
  options.contentDir = HS_CONTENT_DIR;
  options.screenshotPath = path;
  options.seconds = 0.5;
  auto frontEnd = app::WindowFrontEnd::Open(options);
  ASSERT_NE(frontEnd, nullptr) << "no window: is xvfb-run installed (scripts/setup)?";

  Scene scene;
  AddMesh(scene, PrimitiveMesh::Box, {0, -0.5f, 5}, {14, 1, 40}, Color(0.45f, 0.78f, 0.30f, 1))
      .castShadow = false;
  AddMesh(scene, PrimitiveMesh::Capsule, {0, 1, 2}, {1, 1, 1}, Color(0.9f, 0.2f, 0.2f, 1));
  ASSERT_EQ(frontEnd->Run(scene), 0);
  EXPECT_TRUE(scene.IsApplicationPaused()) << "the end of a run pauses the application";

  const Image image = ReadPng(path);
  ASSERT_EQ(image.width, 540);
  ASSERT_EQ(image.height, 960);
  std::map<int, int> colours;  // quantised colour -> pixels
  int green = 0, red = 0;
  for (int y = 0; y < image.height; y += 2) {
    for (int x = 0; x < image.width; x += 2) {
      const glm::ivec3 c = image.At(x, y);
      ++colours[(c.r / 16) << 8 | (c.g / 16) << 4 | (c.b / 16)];
      green += c.g > c.r + 40 && c.g > c.b + 40;
      red += c.r > c.g + 80 && c.r > c.b + 80;
    }
  }
  const int samples = (image.width / 2) * (image.height / 2);
  EXPECT_GT(colours.size(), 8u) << "a picture, not one flat colour";
  EXPECT_GT(green, samples / 3) << "the field fills much of the picture";
  EXPECT_GT(red, 50) << "the red stickman shows";
  const glm::ivec3 top = image.At(2, 2);
  EXPECT_GT(top.b, top.r + 60) << "the sky beyond the field's far corner";
}

}  // namespace
}  // namespace hs
