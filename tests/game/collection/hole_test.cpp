// The hole in the collection rehearsal: joystick movement and its limits, the cut-out rebuild,
// growth, the glide to the merge point, cap and arrow, shrinking and the reset between levels.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/clock.h"
#include "collection_scene.h"
#include "game/flow/game_events.h"

namespace hs::game {
namespace {

constexpr Vec3 kStart{0.0f, 0.0f, -1.0f};  // the hole's place in content/scenes/collection.json
constexpr float kStartScale = 1.8f;        // and its scale there: an outline of radius 0.9

// GoogleTest makes a new fixture object for each test, so every test gets its own scene, with the
// hole back at kStart and its scale at 1.8. Inside a test the scene is shared, which is why tests
// that loop over cases reset the hole themselves.
class HoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    c.ClearField();
    // The ground's mesh is first built during a physics step, so without these frames a test could
    // find none.
    c.Frames(2);
  }
  Transform& Tr() { return c.Hole().GetTransform(); }
  SceneObject& Cap() { return c.Find("Hole/Cap"); }
  SceneObject& Arrow() { return c.Find("Hole/Arrow"); }
  // The shared pointer keeps a replaced mesh alive while a test holds it. A new mesh therefore
  // cannot reuse its address, and comparing pointers tells reliably whether the ground was
  // rebuilt.
  std::shared_ptr<const Mesh> GroundMesh() { return c.Hole().generetedMeshCollider->GetMesh(); }

  CollectionScene c;
};

TEST_F(HoleTest, PushedAgainstEachLimitItStopsThere) {
  struct Case {
    const char* key;
    Vec2 moveLimits;
    int axis;  // 0 x, 2 z
    // Expected coordinate on `axis`. The value 11 is no limit but the place reached in the time
    // given, and the loop uses it to pick the shorter run and the looser check.
    float stop;
  };
  const Case cases[] = {
      {"right", {3.5f, 17.5f}, 0, 3.5f},
      {"left", {3.5f, 17.5f}, 0, -3.5f},
      {"up", {3.5f, 17.5f}, 2, 17.5f},
      {"down", {3.5f, 17.5f}, 2, -3.5f},
      {"down", {10.0f, 40.0f}, 2, -3.5f},  // the lowest z is -3.5 whatever the limits say
      {"up", {10.0f, 40.0f}, 2, 11.0f},   // the ground ends at z = 19, the hole does not
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.key) + " with limits (" + std::to_string(k.moveLimits.x) + ", " +
                 std::to_string(k.moveLimits.y) + ")");
    // All cases run in one scene, so each must start from kStart and not from the limit the last
    // one reached.
    c.Hole().ResetHole();
    c.Hole().moveLimits = k.moveLimits;
    c.HoldKey(k.key);
    // Six seconds at 4.5 units a second cover 27 units, more than the longest way to a limit
    // (18.5, from z = -1 to 17.5). The other run is 160 frames of 0.075 units, which is 12 units,
    // from z = -1 to 11.
    c.Seconds(k.stop == 11.0f ? 2.67 : 6.0);
    // A key left down would still be steering in the next case.
    c.HoldKey(k.key, false);
    c.Frames(1);
    const Vec3 p = Tr().Position();
    if (k.stop == 11.0f) {
      EXPECT_NEAR(p.z, kStart.z + 12.0f, 0.1f) << "4.5 units a second, not stopped by the field";
    } else {
      EXPECT_FLOAT_EQ(p[k.axis], k.stop);
    }
    EXPECT_FLOAT_EQ(p.y, 0.0f) << "the height never changes";
  }
}

TEST_F(HoleTest, ReleasedStickKeepsItStillAndAPositionOutsideTheLimitsIsPulledBack) {
  c.Seconds(1.0);
  EXPECT_EQ(Tr().Position(), kStart);
  EXPECT_EQ(c.Hole().targetPos, kStart);

  // Both x and z are out of range here, while the odd height 0.25 shows that the pull-back leaves
  // y alone.
  Tr().SetPosition(Vec3(9.0f, 0.25f, 30.0f));
  c.Frames(1);
  EXPECT_EQ(Tr().Position(), Vec3(3.5f, 0.25f, 17.5f));
  Tr().SetPosition(Vec3(-9.0f, 0.0f, -30.0f));
  c.Frames(1);
  EXPECT_EQ(Tr().Position(), Vec3(-3.5f, 0.0f, -3.5f));
}

TEST_F(HoleTest, AVeryLongFrameMovesItOneUnitPerAxisAtMost) {
  c.HoldKey("right");
  c.Frames(1);  // the stick is deflected from this frame on
  const float before = Tr().Position().x;
  c.GetScene().Step(0.3f);  // 4.5 units a second x 0.3 s would be 1.35
  EXPECT_NEAR(Tr().Position().x - before, 1.0f, 1e-5f);
  c.GetScene().Step(hs::Clock::kRepeatableFrame);
  // The 0.35 units cut from the long frame are not made up later: the next frame adds only its own
  // 0.075, giving 1.075 in all.
  EXPECT_NEAR(Tr().Position().x - before, 1.0f + 4.5f / 60.0f, 1e-4f);
}

TEST_F(HoleTest, GroundIsRebuiltAfterTheHoleMovesAndOnlyThen) {
  const std::shared_ptr<const Mesh> standing = GroundMesh();
  ASSERT_NE(standing, nullptr) << "built at the first physics step";
  EXPECT_EQ(c.GroundAt(kStart.x, kStart.z), std::nullopt) << "open over the hole";
  c.Seconds(1.0);
  EXPECT_EQ(GroundMesh(), standing) << "a hole standing still does not reshape the ground";

  c.HoldKey("right");
  c.Seconds(0.5);
  c.HoldKey("right", false);
  c.Frames(3);
  const std::shared_ptr<const Mesh> moved = GroundMesh();
  EXPECT_NE(moved, standing);
  // Half a second moves the hole about 2.25 units, so its new opening spans roughly x = 1.35 to
  // 3.15. The probe at kStart.x - 0.5 lies inside the old opening and well clear of the new one.
  const Vec3 p = Tr().Position();
  EXPECT_EQ(c.GroundAt(p.x, p.z), std::nullopt) << "open where the hole is now";
  EXPECT_EQ(c.GroundAt(p.x + 0.8f, p.z), std::nullopt) << "inside its rim (radius 0.9)";
  // Where the ray finds no ground, value_or gives -1, so a hole in the wrong place fails the
  // comparison with height 0.
  EXPECT_NEAR(c.GroundAt(p.x + 1.0f, p.z).value_or(-1.0f), 0.0f, 1e-4f) << "ground just outside it";
  EXPECT_NEAR(c.GroundAt(kStart.x - 0.5f, kStart.z).value_or(-1.0f), 0.0f, 1e-4f) << "closed where it was";
  c.Seconds(1.0);
  EXPECT_EQ(GroundMesh(), moved) << "no rebuild once it stopped again";
  EXPECT_EQ(c.Hole().GeneratedMesh, moved) << "the hole keeps the mesh it made last";
}

TEST_F(HoleTest, EveryExpandHoleGrowsItByAboutOnePointFourWhateverItCarries) {
  for (const int payload : {1, 2, 3, 0, -7, 42}) {
    SCOPED_TRACE(payload);
    // Growth multiplies the present scale, so without a reset each payload would start from the
    // size the last one left.
    c.Hole().ResetHole();
    c.Frames(1);
    GameEvents::ExpandHole.Raise(payload);
    c.Seconds(0.3);
    const float midway = Tr().LocalScale().x / kStartScale;
    c.Seconds(0.5);
    const float grown = Tr().LocalScale().x / kStartScale;
    EXPECT_GT(midway, 1.2f) << "it grows over a few frames";
    EXPECT_LT(midway, grown);
    EXPECT_GT(grown, 1.39f);
    EXPECT_LT(grown, 1.43f) << "the routine stops after 0.4 s, far short of doubling";
    EXPECT_EQ(Tr().LocalScale(), Vec3(grown * kStartScale)) << "uniformly";
  }
  c.Frames(3);
  const Vec3 p = Tr().Position();
  // The outline scales with the hole: at 1.4 times the start scale the radius is 0.9 x 1.4 = 1.26,
  // and the probes fall at 1.21 and 1.31. The loop does not reset after its last payload, so the
  // hole is still grown here.
  const float radius = 0.9f * Tr().LocalScale().x / kStartScale;
  EXPECT_EQ(c.GroundAt(p.x + radius - 0.05f, p.z), std::nullopt) << "the cut-out grew with it";
  EXPECT_TRUE(c.GroundAt(p.x + radius + 0.05f, p.z).has_value());
}

TEST_F(HoleTest, DisableHoleGlidesToTheMergePointAndTheStickDoesNothingUntilEnableHole) {
  // Closing the hole first shows the cap and arrow, so finding them hidden below is the work of
  // DisableHole.
  GameEvents::CloseHole.Raise();
  c.HoldKey("right");
  c.Frames(5);
  GameEvents::DisableHole.Raise();
  // Checked before any frame is stepped: the speed must drop during Raise itself.
  EXPECT_FLOAT_EQ(c.Hole().moveSpeed, 0.0f);
  EXPECT_FALSE(Cap().IsActiveSelf()) << "DisableHole opens the hole";
  EXPECT_FALSE(Arrow().IsActiveSelf());
  c.Seconds(0.25);
  const Vec3 halfway = Tr().Position();
  EXPECT_GT(halfway.z, 5.0f) << "out-quad: well past half the way at half the time";
  EXPECT_LT(halfway.z, 17.5f);
  c.Seconds(0.3);
  EXPECT_NEAR(glm::distance(Tr().Position(), c.Hole().centerPos), 0.0f, 1e-4f);
  c.Seconds(1.0);
  EXPECT_NEAR(glm::distance(Tr().Position(), c.Hole().centerPos), 0.0f, 1e-4f) << "still held right";

  GameEvents::EnableHole.Raise();
  EXPECT_FLOAT_EQ(c.Hole().moveSpeed, 4.5f);
  c.Seconds(0.5);
  // The key has been down all along, so restoring the speed is enough to steer: 0.5 s x 4.5 = 2.25
  // units from the merge point's x of 0.
  EXPECT_NEAR(Tr().Position().x, 2.25f, 0.1f) << "steered again";
}

TEST_F(HoleTest, CloseHoleShowsCapAndArrowAndOpenHoleHidesThem) {
  EXPECT_FALSE(Cap().IsActiveSelf());
  EXPECT_FALSE(Arrow().IsActiveSelf());
  GameEvents::CloseHole.Raise();
  // IsActiveInScene also needs every parent to be active, so it is the stricter check for being
  // shown; the checks for hiding ask only about the object's own flag.
  EXPECT_TRUE(Cap().IsActiveInScene());
  EXPECT_TRUE(Arrow().IsActiveInScene());
  c.HoldKey("up");
  c.Seconds(0.5);
  EXPECT_GT(Tr().Position().z, kStart.z + 2.0f) << "a full hole is still steered";
  GameEvents::OpenHole.Raise();
  EXPECT_FALSE(Cap().IsActiveSelf());
  EXPECT_FALSE(Arrow().IsActiveSelf());
}

TEST_F(HoleTest, ShrinkHoleScalesItToNothingInHalfASecond) {
  GameEvents::ShrinkHole.Raise();
  c.Seconds(0.25);
  EXPECT_GT(Tr().LocalScale().x, 0.0f);
  EXPECT_LT(Tr().LocalScale().x, kStartScale * 0.5f);
  // This brings the total to 0.55 s, just past the end of the half-second shrink, and the scale
  // must then be exactly zero.
  c.Seconds(0.3);
  EXPECT_EQ(Tr().LocalScale(), Vec3(0.0f));
}

TEST_F(HoleTest, RefreshAndRestartPutItBackAsItWasMadeWithAMatchingCutOut) {
  for (GameEvent<>* reset : {&GameEvents::RefreshLevel, &GameEvents::RestartLevel}) {
    SCOPED_TRACE(reset == &GameEvents::RefreshLevel ? "RefreshLevel" : "RestartLevel");
    c.HoldKey("right");
    c.Seconds(0.5);
    c.HoldKey("right", false);
    GameEvents::ExpandHole.Raise(1);
    GameEvents::CloseHole.Raise();
    // Longer than the 0.4 s growth routine, as the 0.6 s below outlasts the glide. Here the reset
    // meets finished changes; the next test covers those still running.
    c.Seconds(0.5);
    GameEvents::DisableHole.Raise();
    c.Seconds(0.6);
    // Makes sure the hole really left its start, or the checks after the reset would prove
    // nothing.
    ASSERT_NE(Tr().Position(), kStart);

    reset->Raise();
    // Place, scale, speed, cap and arrow are checked with no frame in between, so the reset must
    // act within Raise. Only the cut-out gets a few frames to be rebuilt.
    EXPECT_EQ(Tr().Position(), kStart);
    EXPECT_EQ(Tr().LocalScale(), Vec3(kStartScale));
    EXPECT_FLOAT_EQ(c.Hole().moveSpeed, 4.5f);
    EXPECT_FALSE(Cap().IsActiveSelf());
    EXPECT_FALSE(Arrow().IsActiveSelf());
    c.Frames(3);
    EXPECT_EQ(c.GroundAt(kStart.x + 0.8f, kStart.z), std::nullopt) << "open at the start, at the start size";
    EXPECT_TRUE(c.GroundAt(kStart.x + 1.0f, kStart.z).has_value());
    EXPECT_TRUE(c.GroundAt(0.0f, 17.5f).has_value()) << "closed at the merge point it glided to";
  }
}

// A next level or a restart during the shrink, the glide or a growth leaves the hole as it was
// made: the tweens and the growth routine that were running stop there.
TEST_F(HoleTest, AResetDuringAShrinkAGlideOrAGrowthStopsThemAtTheStartState) {
  struct Case {
    const char* what;
    // ExpandHole carries an int, so it does not fit this pointer type; null stands for it and the
    // loop raises it separately.
    GameEvent<>* start;  // none: a growth
  };
  for (const Case& k : {Case{"shrink", &GameEvents::ShrinkHole}, Case{"glide", &GameEvents::DisableHole},
                        Case{"growth", nullptr}}) {
    for (GameEvent<>* reset : {&GameEvents::RefreshLevel, &GameEvents::RestartLevel}) {
      const std::string what = std::string(k.what) + ", then " + reset->Name();
      if (k.start) k.start->Raise();
      else GameEvents::ExpandHole.Raise(1);
      // Short enough to catch all three midway: the shrink and the glide take 0.5 s, the growth
      // 0.4 s.
      c.Seconds(0.2);
      reset->Raise();
      // Long enough for a tween or routine that survived the reset to run to its end, where it
      // would have moved or rescaled the hole.
      c.Seconds(1.0);
      EXPECT_EQ(Tr().Position(), kStart) << what;
      EXPECT_EQ(Tr().LocalScale(), Vec3(kStartScale)) << what << ": not a hole of size zero, nor a grown one";
      EXPECT_EQ(c.GroundAt(kStart.x + 0.8f, kStart.z), std::nullopt) << what << ": it catches again";
    }
  }
}

}  // namespace
}  // namespace hs::game
