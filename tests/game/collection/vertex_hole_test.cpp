// The vertex-bending hole: its rim, its movement limits, the growth pulses, the cap, the ground
// it bends (content/scenes/vertex_hole.json), and the choice between the two holes per level.
#include <gtest/gtest.h>

#include <cmath>

#include "collection_scene.h"
#include "game/collection/hole_controller.h"
#include "game/collection/hole_ground_mesh.h"
#include "game/collection/hole_selector.h"
#include "game/collection/rim_scale.h"
#include "game/collection/vertex_hole_level.h"
#include "platform/core/clock.h"
#include "platform/camera/virtual_camera.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/rigidbody.h"

namespace hs::game {
namespace {

// A HoleController on a hand-made ground, for the cases that want exact vertices: the ground's
// object, the centre and the cap are built inactive, wired, then switched on.
struct Bench {
  // Declared first because the object references below are initialised from it, in order of
  // declaration.
  Scene scene;
  SceneObject& root = scene.CreateObject("Root");
  SceneObject& ground = scene.CreateObject("Ground", &root);
  SceneObject& center = scene.CreateObject("Center", &root);
  SceneObject& cap = scene.CreateObject("Cap", &root);
  HoleController* hole = nullptr;

  explicit Bench(std::vector<Vec3> vertices, float radius = 1.0f) {
    // Activation is when the hole collects its rim vertices, so the mesh, centre and radius must
    // be in place before it. With the root inactive, adding the component does not start it half
    // wired.
    root.SetActive(false);
    // The hole bends a copy of this mesh. The centre stays at the origin here, so the distance of
    // a vertex from the centre is simply its length.
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = std::move(vertices);
    ground.AddComponent<MeshRenderer>().SetMesh(mesh);
    ground.AddComponent<MeshCollider>();
    cap.AddComponent<BoxCollider>();
    hole = &root.AddComponent<HoleController>();
    hole->meshFilter = ground.GetComponent<MeshRenderer>();
    hole->meshCollider = ground.GetComponent<MeshCollider>();
    hole->holeCenter = &center;
    hole->capTr = &cap;
    hole->capCollider = cap.GetComponent<BoxCollider>();
    hole->radius = radius;
    // Gives x from -3.5 to 3.5 and z from -5 to 17.5, the far end being twice 8.75.
    hole->moveLimits = Vec2(3.5f, 8.75f);
    root.SetActive(true);
  }
  void Frames(int n, float frame = hs::Clock::kRepeatableFrame) {
    for (int i = 0; i < n; ++i) scene.Step(frame);
  }
};

TEST(VertexHoleRim, EveryVertexStrictlyCloserThanTheRadiusAndASecondActivationAppendsItAgain) {
  // The distances are 1, 0.5, 1, 0.99999, 1.00001 and about 4.24; under a radius of 1 only indices
  // 1 and 3 remain.
  Bench b({{1, 0, 0}, {0.5f, 0, 0}, {0, 0, -1}, {0, 0, 0.99999f}, {-1.00001f, 0, 0}, {3, 0, 3}});
  EXPECT_EQ(b.hole->holeVertices, (std::vector<int>{1, 3})) << "exactly `radius` away is not the rim";
  EXPECT_EQ(b.hole->holeVerticesCount, 2);
  ASSERT_EQ(b.hole->offsets.size(), 2u);
  // An offset is the vertex minus the centre at activation; the rim is later rebuilt from these
  // offsets.
  EXPECT_EQ(b.hole->offsets[0], Vec3(0.5f, 0, 0));
  EXPECT_NE(b.hole->mesh, nullptr);
  EXPECT_EQ(b.hole->meshFilter->GetMesh(), b.hole->mesh) << "the renderer draws the copy it bends";

  // The centre has not moved, so the second activation finds the same two vertices and adds them
  // behind the first two.
  b.root.SetActive(false);
  b.root.SetActive(true);
  EXPECT_EQ(b.hole->holeVertices, (std::vector<int>{1, 3, 1, 3})) << "the lists are not cleared first";
  EXPECT_EQ(b.hole->holeVerticesCount, 4);
}

TEST(VertexHoleRim, TheRimFollowsTheCentreAndTheBentMeshGoesToTheRendererAndTheColliderOnlyWhenItMoves) {
  Bench b({{0.5f, 0, 0}, {-0.5f, 0, 0}, {4, 0, 4}});
  b.Frames(1);
  // Read after the first frame, so that work done on starting up does not count as a change.
  const uint64_t drawn = b.hole->meshFilter->MeshVersion();
  b.Frames(3);
  EXPECT_EQ(b.hole->meshFilter->MeshVersion(), drawn) << "standing still, nothing is handed back";
  // Inside the movement limits, so the centre is not pulled back and each rim vertex lands on
  // centre plus offset: 2 + 0.5 = 2.5 and 2 - 0.5 = 1.5.
  b.center.transform.SetPosition(Vec3(2, 0, 3));
  b.Frames(1);
  EXPECT_EQ(b.hole->mesh->vertices[0], Vec3(2.5f, 0, 3));
  EXPECT_EQ(b.hole->mesh->vertices[1], Vec3(1.5f, 0, 3));
  EXPECT_EQ(b.hole->mesh->vertices[2], Vec3(4, 0, 4)) << "the rest of the ground stays";
  EXPECT_GT(b.hole->meshFilter->MeshVersion(), drawn);
  EXPECT_EQ(b.hole->meshCollider->GetMesh(), b.hole->mesh);
}

TEST(VertexHoleMovement, TheCentreStopsAtTwiceTheLimitsYTowardsPlusZAndAtMinusFiveTowardsMinusZ) {
  struct Case {
    Vec3 pushedTo, stops;
  };
  // One case for each end of z, one with x too far and z untouched, and one past both limits at
  // once.
  for (const Case c : {Case{{0, 0, 40}, {0, 0, 17.5f}}, Case{{0, 0, -40}, {0, 0, -5}}, Case{{9, 0, 2}, {3.5f, 0, 2}},
                       Case{{-9, 0, -6}, {-3.5f, 0, -5}}}) {
    Bench b({{0.5f, 0, 0}});
    b.center.transform.SetPosition(c.pushedTo);
    // A single frame is enough: the centre is set back to the limit at once, not eased towards it.
    b.Frames(1);
    EXPECT_EQ(b.center.transform.Position(), c.stops) << "pushed to z " << c.pushedTo.z << ", x " << c.pushedTo.x;
    EXPECT_EQ(b.hole->targetPos, c.stops);
  }
}

// Growth after ExpandHole pulses raised at the given times (s), read 0.5 s after the first.
struct Growth {
  float k;
  float rim;
};
Growth GrowWith(const std::vector<float>& pulses, float frame = hs::Clock::kRepeatableFrame) {
  // A new bench for each call, since k carries over from pulse to pulse and would spoil a
  // comparison between runs.
  Bench b({{0.5f, 0, 0}, {0, 0, 0.5f}});
  size_t i = 0;
  const double start = b.scene.GetClock().Time();
  // Runs on the scene clock rather than a frame count, so runs with different frame lengths cover
  // the same time.
  while (b.scene.GetClock().Time() - start < 0.5) {
    // Raises all pulses already due before the step, even several in one long frame. The 1e-6
    // absorbs rounding in the summed frame times.
    while (i < pulses.size() && b.scene.GetClock().Time() - start >= pulses[i] - 1e-6) {
      GameEvents::ExpandHole.Raise(static_cast<int>(i) + 1);
      ++i;
    }
    b.scene.Step(frame);
  }
  return {b.hole->k, glm::length(b.hole->offsets[0])};
}

TEST(VertexHoleGrowth, TwoPulsesHalfAPulseApartGrowTheRimForOnePulseOnly) {
  // The pulse at 0.05 s goes out at 0.05 s with 60 frames a second and at about 0.067 s with 30,
  // in both cases while the first pulse still runs.
  for (float frame : {1.0f / 60.0f, 1.0f / 30.0f}) {
    const Growth one = GrowWith({0.0f}, frame);
    const Growth two = GrowWith({0.0f, 0.05f}, frame);
    EXPECT_NEAR(one.k, 25.0f * 0.1f, 1e-4f) << "k rises for the pulse's 0.1 s, frame " << frame;
    EXPECT_FLOAT_EQ(two.k, one.k) << "the first pulse to end stops the growth, frame " << frame;
    EXPECT_FLOAT_EQ(two.rim, one.rim);
    EXPECT_GT(one.rim, 0.5f * 1.1f);
  }
  // The first pulse ends at 0.1 s and the second runs from 0.3 to 0.4 s, so they do not overlap
  // and both are over at the 0.5 s reading.
  const Growth apart = GrowWith({0.0f, 0.3f});
  const float first = GrowWith({0.0f}).rim / 0.5f;
  // Dividing the total growth by the first pulse's factor leaves the second's: a total of 1.5
  // after a first 1.2 would give 1.25.
  EXPECT_GT(apart.rim / 0.5f / first, first) << "k is never reset: the second pulse widens more than the first";
}

TEST(VertexHoleCap, TenUnitsTakeFiveFramesAtAnyFrameRate) {
  for (float fps : {30.0f, 60.0f, 120.0f}) {
    Bench b({{0.5f, 0, 0}});
    const Vec3 open = b.center.transform.Position() + b.hole->capOpenedPosition;
    // Ten units off the open position in five frames is 2 units a frame, whatever the frame time.
    b.cap.transform.SetPosition(open + Vec3(10, 0, 0));
    int frames = 0;
    // The exact comparison needs the cap to land on its goal without overshooting; the limit of 50
    // frames turns a cap that never arrives into a failure instead of an endless loop.
    while (b.cap.transform.Position() != open && frames < 50) {
      b.Frames(1, 1.0f / fps);
      ++frames;
    }
    EXPECT_EQ(frames, 5) << fps << " frames a second";
  }
  Bench b({{0.5f, 0, 0}});
  EXPECT_FALSE(b.hole->capCollider->IsEnabled()) << "open as authored: its collider off";
  // The centre moves before the cap closes, which shows that the closed position is taken from
  // where the centre is now.
  b.center.transform.SetPosition(Vec3(2, 0, 4));
  b.hole->CloseHole();
  b.Frames(5);
  EXPECT_TRUE(b.hole->capCollider->IsEnabled());
  EXPECT_EQ(b.cap.transform.Position(), Vec3(2, 0, 4) + b.hole->capClosedPosition) << "under the opening, as it moved";
  b.hole->OpenHole();
  // No frame passes after OpenHole, so the collider must go off in the call itself and not when
  // the cap has slid open.
  EXPECT_FALSE(b.hole->capCollider->IsEnabled());
}

// Whether the point (x, z) lies in a triangle of the mesh (the ground is flat).
bool Covered(const Mesh& mesh, Vec2 p) {
  // Each three indices make one triangle. The point is a Vec2, so its y stands for the world z.
  for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
    const Vec3 a = mesh.vertices[static_cast<size_t>(mesh.triangles[t])];
    const Vec3 b = mesh.vertices[static_cast<size_t>(mesh.triangles[t + 1])];
    const Vec3 c = mesh.vertices[static_cast<size_t>(mesh.triangles[t + 2])];
    // The sign tells on which side of the edge from u to v the point lies, and it is zero on the
    // edge.
    auto side = [&](Vec3 u, Vec3 v) { return (v.x - u.x) * (p.y - u.z) - (v.z - u.z) * (p.x - u.x); };
    const float s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
    // Equal signs mean inside, for either winding, and a point on an edge counts as covered. For
    // corners (0,0), (1,0), (0,1) and point (0.25, 0.25) the sides are 0.25, 0.5 and 0.25, so it
    // is inside.
    if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) return true;
  }
  return false;
}

TEST(VertexHoleGround, WhereverTheRimIsDraggedTheOpeningStaysClearAndTheGroundAroundItWhole) {
  const Vec2 start(0, -1);
  const float radius = 0.9f;
  const std::shared_ptr<Mesh> built = HoleGroundMesh::Build(Vec2(-6, -11), Vec2(6, 19), start, radius, 48);
  // The bending loop further down moves the first 48 vertices and nothing else, so it depends on
  // this order.
  for (int i = 0; i < 48; ++i)
    EXPECT_NEAR(glm::distance(Vec2(built->vertices[static_cast<size_t>(i)].x, built->vertices[static_cast<size_t>(i)].z), start),
                radius, 1e-4f)
        << "the rim comes first";
  for (size_t t = 0; t + 2 < built->triangles.size(); t += 3) {
    const Vec3 a = built->vertices[static_cast<size_t>(built->triangles[t])];
    const Vec3 n = glm::cross(built->vertices[static_cast<size_t>(built->triangles[t + 1])] - a,
                              built->vertices[static_cast<size_t>(built->triangles[t + 2])] - a);
    // The cross product of two edges points up only if the triangle is wound the right way round.
    EXPECT_GT(n.y, 0.0f) << "triangle " << t / 3 << " faces up";
  }
  // Across the hole's limits (x -3.5..3.5, z -5..17.5), at its start size and grown, wherever the
  // field still holds the rim.
  int tried = 0;
  for (float x = -3.5f; x <= 3.5f; x += 0.875f) {
    for (float z = -5.0f; z <= 17.5f; z += 2.25f) {
      for (const float grown : {1.0f, 1.6f, 2.5f}) {
        const Vec2 centre(x, z);
        const float r = radius * grown;
        // For example, at z 17.5 and grown 2.5 the radius is 2.25 and the rim would reach 19.75,
        // past the field's edge at 19.
        if (x - r <= -6 || x + r >= 6 || z - r <= -11 || z + r >= 19) continue;  // the rim leaves the field
        ++tried;
        // Bent from a fresh copy each time, so that one position does not carry over into the
        // next.
        Mesh bent = *built;
        for (int i = 0; i < 48; ++i) {
          Vec3& v = bent.vertices[static_cast<size_t>(i)];
          // The rim's offset from its start centre is scaled and then set down at the new centre,
          // much as the hole moves its own rim.
          const Vec2 offset = (Vec2(v.x, v.z) - start) * grown;
          v = Vec3(centre.x + offset.x, 0, centre.y + offset.y);
        }
        // The farthest of these lies 0.9 r out. With 48 sides the rim's edges come no closer than
        // about 0.998 r, so all four points are well inside the opening.
        for (const Vec2 inside : {centre, centre + Vec2(0.9f * r, 0), centre + Vec2(0, -0.9f * r), centre + Vec2(-0.63f * r, 0.63f * r)})
          EXPECT_FALSE(Covered(bent, inside)) << "the opening at (" << x << ", " << z << ") x" << grown;
        for (int a = 0; a < 16; ++a) {
          // Steps of 0.3927 are a sixteenth of a turn, and the added 0.1 keeps the points off the
          // axes.
          const float angle = 0.3927f * static_cast<float>(a) + 0.1f;
          const Vec2 beside = centre + Vec2(std::cos(angle), std::sin(angle)) * (r + 0.2f);
          if (beside.x <= -6 || beside.x >= 6 || beside.y <= -11 || beside.y >= 19) continue;
          EXPECT_TRUE(Covered(bent, beside)) << "ground beside the rim at (" << beside.x << ", " << beside.y << ")";
        }
      }
    }
  }
  // Guards against a test that passes because nearly every position was skipped.
  EXPECT_GT(tried, 60);
}

// The rehearsal: both holes, the selector, and a level that asks for the bending hole.
struct VertexScene : CollectionScene {
  VertexScene() : CollectionScene(0, "scenes/vertex_hole.json", "VertexHoleScene") {}
  // On a VertexScene this gives the bending hole; the cut-out one is reached by its object name,
  // "Hole".
  HoleController& Hole() { return *Find("VertexHole").GetComponent<HoleController>(); }
  HoleSelector& Selector() { return *Find("Holes").GetComponent<HoleSelector>(); }
};

TEST(VertexHoleRehearsal, TheOpeningGoesWhereTheCentreGoesAndABodyOverItFallsThrough) {
  VertexScene s;
  s.Frames(2);
  HoleController& hole = s.Hole();
  EXPECT_FALSE(s.GroundAt(0, -1).has_value()) << "open at the start";
  EXPECT_TRUE(s.GroundAt(0, -3).has_value());
  s.HoldKey("right");
  s.Seconds(1.0);
  s.HoldKey("right", false);
  s.Frames(2);
  const Vec3 c = hole.GetHolePosition();
  EXPECT_NEAR(c.x, 3.5f, 1e-4f) << "driven to the side limit";
  EXPECT_FALSE(s.GroundAt(c.x, c.z).has_value()) << "the opening went along";
  // The same point that was open at the start, so the rim must have left it without a gap.
  EXPECT_TRUE(s.GroundAt(0, -1).has_value()) << "and the ground closed behind it";

  SceneObject& ball = s.GetScene().CreateObject("Ball");
  ball.transform.SetPosition(c + Vec3(0, 1, 0));
  ball.AddComponent<Rigidbody>();
  ball.AddComponent<SphereCollider>().SetLayer(2);
  SceneObject& beside = s.GetScene().CreateObject("Beside");
  // About 3.2 units from the centre across the ground, well outside the rim, so this body must
  // stay up while the other falls.
  beside.transform.SetPosition(c + Vec3(-2.5f, 1, 2));
  beside.AddComponent<Rigidbody>();
  beside.AddComponent<SphereCollider>().SetLayer(2);
  s.Seconds(1.5);
  EXPECT_LT(ball.transform.Position().y, -1.0f) << "through the opening";
  EXPECT_GT(beside.transform.Position().y, 0.0f) << "held by the bent ground";
}

TEST(VertexHoleRehearsal, TheHoleGrowsWithTheRimAndALongFrameMovesItOneUnitAtMost) {
  VertexScene s;
  s.Frames(2);
  HoleController& hole = s.Hole();
  SceneObject& looks = s.Find("VertexHole");
  const Vec3 scale = looks.transform.LocalScale();
  GameEvents::ExpandHole.Raise(1);
  // Well past the 0.1 s pulse, so the growth has stopped when it is read.
  s.Seconds(0.3);
  const float grew = looks.transform.LocalScale().x / scale.x;
  EXPECT_GT(grew, 1.1f);
  EXPECT_NEAR(grew, RimScale::RimSize(hole) / 0.9f, 1e-3f) << "the well, the sphere and the catcher keep up with the rim";

  const Vec3 before = hole.GetHolePosition();
  s.HoldKey("up");
  // One step of a third of a second: without the limit the hole would go a third of moveSpeed,
  // with it exactly 1 unit.
  s.GetScene().Step(1.0f / 3.0f);
  EXPECT_NEAR(hole.GetHolePosition().z - before.z, 1.0f, 1e-4f) << "moveSpeed x frame time is held to 1";
}

TEST(HoleChoice, EachLevelGetsTheHoleItAsksForWithItsThresholdsAndTheCamera) {
  VertexScene s;
  s.Frames(1);
  HoleSelector& selector = s.Selector();
  VirtualCamera& camera = *s.Find("MainCamera").GetComponent<VirtualCamera>();
  Counter& vertexCounter = *s.Find("VertexHole").GetComponent<Counter>();
  Counter& cutOutCounter = *s.Find("Hole").GetComponent<Counter>();
  // Checks the whole choice at once: one hole is on with its own ground, the other is off with its
  // own, and the camera follows the one in play.
  auto plays = [&](bool vertex) {
    EXPECT_EQ(selector.vertex, vertex);
    EXPECT_EQ(s.Find("VertexHole").IsActiveSelf(), vertex);
    EXPECT_EQ(s.Find("VertexGround").IsActiveSelf(), vertex);
    EXPECT_EQ(s.Find("VertexCap").IsActiveSelf(), vertex);
    EXPECT_EQ(s.Find("Hole").IsActiveSelf(), !vertex);
    EXPECT_EQ(s.Find("Lawn").IsActiveSelf(), !vertex);
    EXPECT_EQ(camera.follow.Get(), &s.Find(vertex ? "VertexHole" : "Hole"));
  };
  plays(true);
  EXPECT_EQ(vertexCounter.upgradeLevels, (std::vector<int>{3, 4, 5})) << "handed the level's thresholds";

  // The game manager makes the next level, then the old one goes at the end of the frame.
  Content& content = s.session->GetContent();
  struct Next {
    bool vertex;
    std::vector<int> thresholds;
  };
  SceneObject* old = &s.Find("Level");
  // Starting from a bending level, the list goes through all four changes: bending to cut-out,
  // cut-out again, back to bending, bending again.
  for (const Next& n : {Next{false, {1, 2, 3}}, Next{false, {2, 2, 2}}, Next{true, {4, 4, 4}}, Next{true, {5, 6, 7}}, Next{false, {3, 3, 3}}}) {
    SceneObject& level = s.GetScene().CreateObject("Next");
    // Kept inactive until the hole request and the thresholds are in place, because switching the
    // level on is what hands them over.
    level.SetActive(false);
    if (n.vertex) level.AddComponent<VertexHoleLevel>();
    SceneObject& made = content.GetTemplate("templates/collection/rehearsal_level.json")->Instantiate(s.GetScene(), &level);
    made.GetComponent<LevelManager>()->holeUpgradeLevels = n.thresholds;
    level.SetActive(true);
    s.GetScene().Destroy(*old);
    // Destroy only takes effect at the end of the frame, so both levels exist here. The check
    // after the frame shows that the old level's going does not undo the new one's choice.
    plays(n.vertex);
    s.Frames(1);
    plays(n.vertex);
    EXPECT_EQ((n.vertex ? vertexCounter : cutOutCounter).upgradeLevels, n.thresholds);
    // The levels made here share the name "Next", so the one to destroy is remembered by pointer
    // and not looked up.
    old = &level;
  }
}

}  // namespace
}  // namespace hs::game
