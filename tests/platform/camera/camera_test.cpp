#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/clock.h"
#include "platform/camera/camera_body_follow.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/camera_components.h"
#include "platform/camera/camera_noise.h"
#include "platform/camera/virtual_camera.h"
#include "platform/content/content.h"
#include "platform/content/template.h"
#include "platform/core/random.h"

namespace hs {
namespace {

constexpr float kFrame = hs::Clock::kRepeatableFrame;

// A scene with a few cameras placed apart along x, so the shown position tells which one is.
class CameraTest : public ::testing::Test {
 protected:
  VirtualCamera& AddCamera(const char* name, int priority, float x) {
    SceneObject& o = scene.CreateObject(name);
    o.transform.SetPosition({x, 5.0f, -10.0f});
    auto& cam = o.AddComponent<VirtualCamera>();
    cam.priority = priority;
    return cam;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Step(kFrame);
  }
  [[nodiscard]] float ShownX() { return brain().Output().position.x; }
  CameraBrain& brain() { return scene.Module<CameraBrain>(); }

  Scene scene;
};

TEST_F(CameraTest, HighestLivePriorityIsShownAndTiesGoToTheLatest) {
  VirtualCamera& main = AddCamera("Main", 1, 0.0f);
  VirtualCamera& merge = AddCamera("Merge", 0, 10.0f);
  VirtualCamera& arrow = AddCamera("Arrow", 0, 20.0f);
  Frames(1);
  EXPECT_EQ(brain().LiveCamera(), &main);
  EXPECT_FLOAT_EQ(ShownX(), 0.0f);

  // The game's switch: every camera to 0, then the wanted one to 1.
  main.priority = 0;
  arrow.priority = 1;
  Frames(1);
  EXPECT_EQ(brain().LiveCamera(), &arrow);
  EXPECT_FLOAT_EQ(ShownX(), 20.0f) << "no blend asset: a cut";

  // Equal priorities: the camera whose priority changed last wins...
  merge.priority = 1;
  Frames(1);
  EXPECT_EQ(brain().LiveCamera(), &merge);
  // ...and so does one that becomes live again.
  arrow.Object().SetActive(false);
  Frames(1);
  EXPECT_EQ(brain().LiveCamera(), &merge);
  arrow.Object().SetActive(true);
  Frames(1);
  EXPECT_EQ(brain().LiveCamera(), &arrow);

  // The live camera going away hands the view to the best one left.
  scene.Destroy(arrow.Object());
  Frames(2);
  EXPECT_EQ(brain().LiveCamera(), &merge);
  EXPECT_FLOAT_EQ(ShownX(), 10.0f);
}

TEST_F(CameraTest, BlendFollowsItsEaseAndLandsOnTheNewCameraAtItsDuration) {
  CameraBlend linear{0.5f, Ease::Linear};
  CameraBlend smooth{0.5f, Ease::InOutQuad};
  struct Case {
    const CameraBlend* blend;
    float quarterX;  // shown x a quarter of the way through
  };
  for (const Case& c : {Case{&linear, 5.0f}, Case{&smooth, 20.0f * 2.0f * 0.25f * 0.25f}}) {
    Scene s;
    auto add = [&](const char* name, int priority, float x) -> VirtualCamera& {
      SceneObject& o = s.CreateObject(name);
      o.transform.SetPosition({x, 0.0f, 0.0f});
      auto& cam = o.AddComponent<VirtualCamera>();
      cam.priority = priority;
      return cam;
    };
    CameraBrain& b = s.Module<CameraBrain>();
    VirtualCamera& from = add("From", 1, 0.0f);
    VirtualCamera& to = add("To", 0, 20.0f);
    to.blendIn = AssetRef<CameraBlend>(c.blend, "test_blend.json");
    s.Step(kFrame);
    from.priority = 0;
    to.priority = 1;
    s.Step(kFrame);  // the switch: the view has not moved yet
    EXPECT_TRUE(b.IsBlending());
    EXPECT_FLOAT_EQ(b.Output().position.x, 0.0f);
    for (int i = 0; i < 30; ++i) s.Step(0.125f / 30.0f);  // a quarter of the blend
    EXPECT_NEAR(b.Output().position.x, c.quarterX, 1e-3f);
    // Past the duration the view is exactly the new camera's and the blend is over.
    for (int i = 0; i < 30; ++i) s.Step(kFrame);
    EXPECT_FALSE(b.IsBlending());
    EXPECT_EQ(b.Output().position, to.State().position);
    EXPECT_EQ(b.LiveCamera(), &to);
  }
}

TEST_F(CameraTest, BlendCutShortStartsFromWhereTheViewWas) {
  CameraBlend blend{1.0f, Ease::Linear};
  VirtualCamera& a = AddCamera("A", 1, 0.0f);
  VirtualCamera& b = AddCamera("B", 0, 10.0f);
  b.blendIn = AssetRef<CameraBlend>(&blend, "blend.json");
  a.blendIn = AssetRef<CameraBlend>(&blend, "blend.json");
  Frames(1);
  a.priority = 0;
  b.priority = 1;
  Frames(31);  // half way: x = 5
  EXPECT_NEAR(ShownX(), 5.0f, 1e-3f);
  a.priority = 2;  // back to A before B was reached
  Frames(1);
  EXPECT_NEAR(ShownX(), 5.0f, 1e-3f) << "no jump when a blend is cut short";
  Frames(30);
  EXPECT_NEAR(ShownX(), 2.5f, 1e-3f) << "half way from where the view was back to A";
  Frames(31);
  EXPECT_FLOAT_EQ(ShownX(), 0.0f);
}

TEST_F(CameraTest, FollowTargetPlusBodyOffsetAndRotationFromTheTransform) {
  SceneObject& target = scene.CreateObject("FollowPoint");
  target.transform.SetPosition({3.0f, 0.0f, 40.0f});
  VirtualCamera& cam = AddCamera("Arrow", 1, 0.0f);
  cam.follow = &target;
  cam.fieldOfView = 60.0f;
  auto& body = cam.Object().AddComponent<CameraBodyFollow>();
  body.followOffset = {10.0f, 9.8f, -9.0f};
  cam.GetTransform().SetEulerAngles({33.0f, -35.0f, 2.5f});
  Frames(1);
  const CameraPose& view = brain().Output();
  EXPECT_EQ(view.position, Vec3(13.0f, 9.8f, 31.0f));
  EXPECT_EQ(cam.GetTransform().Position(), view.position) << "the camera object moves with it";
  EXPECT_NEAR(glm::dot(view.rotation, QuatFromEuler({33.0f, -35.0f, 2.5f})), 1.0f, 1e-6f);
  EXPECT_FLOAT_EQ(view.fieldOfView, 60.0f);

  // The target moves and the offset is pulled back: the view keeps up in the same frame.
  target.transform.SetPosition({3.0f, 0.0f, 50.0f});
  body.followOffset.z = -15.0f;
  Frames(1);
  EXPECT_EQ(brain().Output().position, Vec3(13.0f, 9.8f, 35.0f));
}

TEST_F(CameraTest, NoiseShakesSmoothlyRepeatsForASeedAndStopsAtGainZero) {
  auto shakeOnce = [&](uint32_t seed, std::vector<Vec3>& positions, std::vector<Quat>& rotations) {
    Random::Seed(seed);
    Scene s;
    SceneObject& o = s.CreateObject("Cam");
    auto& cam = o.AddComponent<VirtualCamera>();
    auto& noise = o.AddComponent<CameraNoise>();
    noise.positionAmplitude = Vec3(0.2f);
    noise.amplitudeGain = 1.5f;
    noise.frequencyGain = 0.15f;
    CameraBrain& b = s.Module<CameraBrain>();
    for (int i = 0; i < 120; ++i) {
      s.Step(kFrame);
      positions.push_back(b.Output().position);
      rotations.push_back(b.Output().rotation);
    }
    // Gain 0: the very next frame shows the camera itself, and it stays so.
    noise.amplitudeGain = 0.0f;
    noise.frequencyGain = 0.0f;
    for (int i = 0; i < 10; ++i) {
      s.Step(kFrame);
      EXPECT_EQ(b.Output().position, o.transform.Position());
      EXPECT_EQ(b.Output().rotation, o.transform.Rotation());
    }
    (void)cam;
  };
  std::vector<Vec3> p1, p2, p3;
  std::vector<Quat> r1, r2, r3;
  shakeOnce(7, p1, r1);
  shakeOnce(7, p2, r2);
  shakeOnce(8, p3, r3);
  EXPECT_EQ(p1, p2) << "same seed, same shake";
  EXPECT_NE(p1, p3) << "another seed, another shake";
  float largest = 0.0f, largestStep = 0.0f;
  for (size_t i = 0; i < p1.size(); ++i) {
    largest = std::max(largest, glm::length(p1[i]));
    if (i > 0) largestStep = std::max(largestStep, glm::length(p1[i] - p1[i - 1]));
    EXPECT_LE(glm::length(p1[i]), 1.5f * 0.2f * std::sqrt(3.0f) + 1e-5f) << "within the amplitude";
  }
  EXPECT_GT(largest, 0.1f) << "it does shake";
  // Smooth: no step is larger than sines of these frequencies can move in one frame (about
  // 0.15 here); noise drawn afresh each frame would jump by up to 1.
  const float fastest = 2.0f * 3.14159f * 10.0f * 0.15f * (0.6f * 1.0f + 0.3f * 2.37f + 0.1f * 5.13f);
  EXPECT_LE(largestStep, 1.5f * 0.2f * std::sqrt(3.0f) * fastest * kFrame);
}

TEST_F(CameraTest, ConversionsBetweenScreenViewportAndWorld) {
  VirtualCamera& cam = AddCamera("Cam", 1, 0.0f);
  cam.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
  Frames(1);
  CameraBrain& b = brain();
  EXPECT_FLOAT_EQ(b.Aspect(), 1080.0f / 1920.0f);
  EXPECT_EQ(b.ScreenToViewport({0.0f, 1920.0f}), Vec2(0.0f, 0.0f)) << "bottom-left";
  EXPECT_EQ(b.ScreenToViewport({540.0f, 0.0f}), Vec2(0.5f, 1.0f)) << "top middle";
  b.SetScreenSize({720.0f, 1560.0f});  // 9:19.5
  EXPECT_EQ(b.ViewportToScreen({0.25f, 0.75f}), Vec2(180.0f, 390.0f));
  b.SetScreenSize({0.0f, 0.0f});  // a minimised window
  EXPECT_EQ(b.ScreenSize(), Vec2(720.0f, 1560.0f));

  const Vec3 ahead = b.WorldToViewport({0.0f, 0.0f, 10.0f});
  EXPECT_NEAR(ahead.x, 0.5f, 1e-6f);
  EXPECT_NEAR(ahead.y, 0.5f, 1e-6f);
  EXPECT_FLOAT_EQ(ahead.z, 10.0f);
  // A point at the top edge of the view (50 degrees at 9:16, widened for this 9:19.5 screen),
  // and one to the right: +x is right on screen.
  const float up = 10.0f * std::tan(glm::radians(VerticalFieldOfView(50.0f, 720.0f / 1560.0f)) * 0.5f);
  EXPECT_NEAR(b.WorldToViewport({0.0f, up, 10.0f}).y, 1.0f, 1e-5f);
  EXPECT_GT(b.WorldToScreen({1.0f, 0.0f, 10.0f}).x, 360.0f);
  EXPECT_LT(b.WorldToViewport({0.0f, 0.0f, -5.0f}).z, 0.0f) << "behind the camera";
}

// The field of view is authored for 9:16: taller screens see across the width what 9:16 sees
// and more above and below; wider ones see what 9:16 sees vertically.
TEST_F(CameraTest, ATallerScreenKeepsTheAuthoredWidthOfTheView) {
  VirtualCamera& cam = AddCamera("Cam", 1, 0.0f);
  cam.fieldOfView = 56.0f;
  cam.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
  const Vec3 points[] = {{-3.0f, 1.0f, 10.0f}, {4.0f, -2.0f, 12.0f}, {0.5f, 3.0f, 7.0f}};
  brain().SetScreenSize({1080.0f, 1920.0f});
  Frames(1);
  EXPECT_FLOAT_EQ(brain().VerticalFieldOfView(), 56.0f);
  std::vector<Vec3> at916;
  for (Vec3 p : points) at916.push_back(brain().WorldToViewport(p));
  for (const Vec2 screen : {Vec2(720.0f, 1560.0f), Vec2(1080.0f, 2520.0f)}) {
    brain().SetScreenSize(screen);
    EXPECT_GT(brain().VerticalFieldOfView(), 56.0f) << screen.y / screen.x;
    for (size_t i = 0; i < std::size(points); ++i) {
      const Vec3 v = brain().WorldToViewport(points[i]);
      EXPECT_NEAR(v.x, at916[i].x, 1e-5f) << "the same place across the width at " << screen.y / screen.x;
      EXPECT_LT(std::abs(v.y - 0.5f), std::abs(at916[i].y - 0.5f)) << "nearer the middle vertically";
    }
  }
  brain().SetScreenSize({1080.0f, 1080.0f});  // wider than 9:16: the authored vertical view
  EXPECT_FLOAT_EQ(brain().VerticalFieldOfView(), 56.0f);
  EXPECT_NEAR(VerticalFieldOfView(56.0f, 9.0f / 21.0f),
              glm::degrees(2.0f * std::atan(std::tan(glm::radians(28.0f)) * 21.0f / 16.0f)), 1e-4f);
}

TEST(CameraContentTest, CamerasLoadFromTemplatesAndBadBlendsAreNamed) {
  RegisterCameraComponents();
  const auto root = std::filesystem::temp_directory_path() / "hs_camera_test";
  std::filesystem::create_directories(root);
  std::ofstream(root / "blend.json") << R"({"duration": 1.5, "ease": "outQuad"})";
  std::ofstream(root / "rig.json") << R"({"name": "Rig", "children": [
      {"name": "Point", "position": [0, 0, 5]},
      {"name": "Arrow", "components": [
        {"type": "VirtualCamera", "priority": 2, "follow": "Point", "blendIn": "blend.json"},
        {"type": "CameraBodyFollow", "followOffset": [10, 9.8, -4.1]},
        {"type": "CameraNoise", "amplitudeGain": 0, "frequencyGain": 0}]}]})";
  std::ofstream(root / "slow.json") << R"({"duration": -1})";
  std::ofstream(root / "wobbly.json") << R"({"ease": "wobble"})";
  Content content(root);
  Scene scene;
  SceneObject& rig = content.GetTemplate("rig.json")->Instantiate(scene);
  auto* cam = rig.Find("Arrow")->GetComponent<VirtualCamera>();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->priority, 2);
  EXPECT_FLOAT_EQ(cam->blendIn->duration, 1.5f);
  EXPECT_EQ(cam->blendIn->ease, Ease::OutQuad);
  scene.Step(kFrame);
  const Vec3 shown = scene.Module<CameraBrain>().Output().position;
  EXPECT_NEAR(glm::distance(shown, Vec3(10.0f, 9.8f, 0.9f)), 0.0f, 1e-5f);

  for (const auto& [file, where] : {std::pair{"slow.json", "/duration"}, std::pair{"wobbly.json", "/ease"}}) {
    try {
      (void)content.GetAsset<CameraBlend>(file);
      ADD_FAILURE() << file;
    } catch (const ContentError& e) {
      EXPECT_EQ(e.File(), (root / file).string());
      EXPECT_EQ(e.JsonPath(), where);
    }
  }
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace hs
