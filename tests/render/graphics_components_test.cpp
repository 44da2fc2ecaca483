/*
 * Exercises the trail, particle, mesh and rig-skin components through a Scene, without opening a
 * window. Objects get their components in code or from JSON templates; where time matters the
 * scene is stepped by a fixed frame, and the tests then read the components' own state. The
 * content tests share a fixture that registers the component types and writes templates to a
 * temporary folder for Content to load. Registration has to come before loading, because the JSON
 * refers to components by type name.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/content/content.h"
#include "platform/content/template.h"
#include "platform/core/scene.h"
#include "platform/graphics/graphics_components.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/rig_skin.h"
#include "platform/physics/physics_components.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/graphics/trail_renderer.h"

namespace hs {
namespace {

constexpr float kFrame = hs::Clock::kRepeatableFrame;

// Each frame moves the arrow 0.5, five times minVertexDistance, so the distance rule holds no
// point back and age is what trims the trail.
TEST(TrailRendererTest, TakesPointsAsItMovesAndForgetsThemAfterItsTime) {
  Scene scene;
  SceneObject& arrow = scene.CreateObject("Arrow");
  TrailRenderer& trail = arrow.AddComponent<TrailRenderer>();
  trail.time = 0.2f;
  trail.minVertexDistance = 0.1f;
  for (int f = 0; f < 10; ++f) {
    arrow.transform.SetPosition({0.5f * static_cast<float>(f), 0, 0});
    scene.Step(kFrame);
  }
  ASSERT_GT(trail.PointCount(), 3);
  EXPECT_LT(trail.PointAt(0).position.x, trail.PointAt(trail.PointCount() - 1).position.x)
      << "oldest first";
  for (int i = 0; i < trail.PointCount(); ++i) EXPECT_LE(trail.PointAt(i).age, 0.2f);

  for (int f = 0; f < 5; ++f) scene.Step(kFrame);  // standing still: no new points
  const int still = trail.PointCount();
  // With the five frames before, the arrow has now stood still for 25 steps, longer than the 0.2 s
  // a point may live, so the points laid while moving have expired.
  for (int f = 0; f < 20; ++f) scene.Step(kFrame);
  EXPECT_LT(trail.PointCount(), still);
  EXPECT_LE(trail.PointCount(), 1) << "only the last point, kept as the head stays there";
}

// The frame counts depend on the step: 21 frames must stay under the 0.5 s lifetime and 33 must
// pass it, so the frame has to lie between about 0.015 s and 0.024 s. A change to kRepeatableFrame
// outside that range means new counts here.
TEST(ParticleSystemTest, ABurstFallsUnderGravityAndDiesAtItsLifetime) {
  Scene scene;
  SceneObject& hit = scene.CreateObject("Hit");
  hit.transform.SetPosition({0, 5, 0});
  ParticleSystem& blood = hit.AddComponent<ParticleSystem>();
  blood.burstCount = 20;
  blood.lifetime = 0.5f;
  blood.spreadAngle = 0.0f;  // straight up
  blood.speed = 2.0f;
  blood.speedSpread = 0.0f;
  blood.Play();
  // Play emits the whole burst at once, before any step has run.
  ASSERT_EQ(blood.Particles().size(), 20u);
  EXPECT_TRUE(blood.IsPlaying());
  scene.Step(kFrame);
  EXPECT_GT(blood.Particles()[0].position.y, 5.0f);
  for (int f = 0; f < 20; ++f) scene.Step(kFrame);
  EXPECT_LT(blood.Particles()[0].velocity.y, 0.0f) << "gravity turned it round";
  // With no spread the launch has no sideways part, so x stays where the object stands.
  EXPECT_NEAR(blood.Particles()[0].position.x, 0.0f, 1e-4f);
  for (int f = 0; f < 12; ++f) scene.Step(kFrame);
  EXPECT_FALSE(blood.IsPlaying());
  // SizeAt takes an age in seconds, not a fraction: 0.25 of a 0.5 s lifetime is halfway, which
  // gives the mean of the two sizes.
  EXPECT_FLOAT_EQ(blood.SizeAt(0.25f), 0.5f * (blood.startSize + blood.endSize));
}

// The pool's effects play their systems from another component's activation: whichever of
// the two is activated first, the burst survives, and going back to the pool drops it.
TEST(ParticleSystemTest, APlayDuringActivationSurvivesAndDeactivationClears) {
  struct PlaysOnActivation : Component {
    Ref<ParticleSystem> system;
    void OnActivated() override { system->Play(); }
  };
  Scene scene;
  SceneObject& effect = scene.CreateObject("Blood");
  effect.SetActive(false);  // pooled: made inactive, handed out later
  // Added while the object is inactive, since OnActivated follows the system reference, which is
  // set only two lines further down.
  auto& player = effect.AddComponent<PlaysOnActivation>();
  SceneObject& child = scene.CreateObject("Drops", &effect);
  player.system = &child.AddComponent<ParticleSystem>();
  effect.SetActive(true);  // the parent's component plays before the child is activated
  EXPECT_TRUE(player.system->IsPlaying());
  effect.SetActive(false);
  EXPECT_FALSE(player.system->IsPlaying());
}

// The folder is shared by the fixture's tests and is not emptied between them, so each test writes
// under its own file name.
class GraphicsContentTest : public testing::Test {
 protected:
  void SetUp() override {
    RegisterGraphicsComponents();
    root_ = std::filesystem::temp_directory_path() / "hs_graphics_content_test";
    std::filesystem::create_directories(root_);
  }
  void Write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // Content reads it; an existing file is overwritten.
    std::ofstream(root_ / name) << text;
  }
  std::filesystem::path root_;
};

TEST_F(GraphicsContentTest, TemplatesSetTheRendererFieldsByName) {
  Write("stickman.json", R"({
    "name": "Stickman",
    "components": [
      {"type": "MeshRenderer", "mesh": "capsule", "castShadow": false,
       "material": {"color": [0.2, 0.5, 0.9, 1], "renderQueue": 2100}},
      {"type": "TrailRenderer", "time": 0.5, "startWidth": 0.3},
      {"type": "ParticleSystem", "burstCount": 30, "gravity": 0, "endColor": [1, 0, 0, 0]}
    ]})");
  Content content(root_);
  Scene scene;
  SceneObject& man = content.GetTemplate("stickman.json")->Instantiate(scene);
  const MeshRenderer* mesh = man.GetComponent<MeshRenderer>();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->mesh, PrimitiveMesh::Capsule);
  EXPECT_FALSE(mesh->castShadow);
  EXPECT_FLOAT_EQ(mesh->material.color.b, 0.9f);
  EXPECT_EQ(mesh->material.renderQueue, 2100);
  // Not named in the JSON: a field the template leaves out keeps its default.
  EXPECT_FALSE(mesh->material.transparent);
  EXPECT_FLOAT_EQ(man.GetComponent<TrailRenderer>()->time, 0.5f);
  EXPECT_EQ(man.GetComponent<ParticleSystem>()->burstCount, 30);
  EXPECT_FLOAT_EQ(man.GetComponent<ParticleSystem>()->gravity, 0.0f);
}

TEST(RigSkinTest, DressesEveryBodyPartOfTheHumanoidRigInItsColliderShape) {
  RegisterGraphicsComponents();
  RegisterPhysicsComponents();
  Content content(HS_CONTENT_DIR);
  Scene scene;
  SceneObject& rig = content.GetTemplate("templates/rig/humanoid.json")->Instantiate(scene);
  RigSkin& skin = rig.AddComponent<RigSkin>();
  std::vector<Collider*> colliders;
  rig.GetComponentsInChildren(colliders);
  ASSERT_GT(colliders.size(), 8u);
  // One part per collider, present as soon as the component is added, without a scene step.
  ASSERT_EQ(skin.Parts().size(), colliders.size());
  for (const Ref<MeshRenderer>& part : skin.Parts()) {
    ASSERT_TRUE(part.IsValid());
    SceneObject* bone = part->Object().Parent();
    ASSERT_NE(bone, nullptr);
    if (const auto* capsule = bone->GetComponent<CapsuleCollider>()) {
      EXPECT_EQ(part->mesh, PrimitiveMesh::Capsule) << bone->Name();
      // The capsule primitive is 1 wide, so its radius is 0.5 and a scale of twice the collider's
      // radius fits it: radius 0.1 gives scale 0.2, and 0.5 * 0.2 = 0.1.
      EXPECT_FLOAT_EQ(part->GetTransform().LocalScale().x, 2.0f * capsule->Radius()) << bone->Name();
    }
  }
  // The skin rides on its bone.
  SceneObject* head = rig.Find("Pelvis/Spine/Chest/Head");
  ASSERT_NE(head, nullptr);
  // Takes the head's last child as its skin part, which holds while RigSkin appends its parts
  // after the bone's own children.
  const Vec3 before = head->Child(head->ChildCount() - 1).transform.Position();
  head->transform.SetPosition(head->transform.Position() + Vec3(0, 0, 2));
  EXPECT_NEAR(head->Child(head->ChildCount() - 1).transform.Position().z, before.z + 2.0f, 1e-4f);
  skin.SetColor(Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(skin.Parts().front()->material.color, Color(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(GraphicsContentTest, AnUnknownMeshNameIsAContentErrorAtItsPath) {
  Write("bad.json", R"({"components": [{"type": "MeshRenderer", "mesh": "cube"}]})");
  Content content(root_);
  try {
    (void)content.GetTemplate("bad.json");
    FAIL() << "accepted an unknown mesh";
  } catch (const ContentError& e) {
    // The path leads through the array index to the field, so an author can find the wrong entry
    // among several components.
    EXPECT_EQ(e.JsonPath(), "/components/0/mesh");
    // The message has to list the accepted names; "sphere" stands for that list.
    EXPECT_NE(e.Problem().find("sphere"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace hs
