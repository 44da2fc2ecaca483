/*
 * Steps a scene by fixed frames and compares what its TweenRunner writes with values worked out by
 * hand. A call such as Move or Fade returns a Tween handle, which takes its ease, delay and
 * completion action before the next frame; the frames after that write the value into a Transform
 * or a component. Sequences take over tweens made the same way and run them on their own time. A
 * handle may outlive its tween, and many checks rest on what it then reports.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/motion/tween_runner.h"

namespace hs {
namespace {

// Frame counts below are times at 60 steps a second: 15 frames are 0.25 s and 60 are one second.
constexpr float kFrame = hs::Clock::kRepeatableFrame;

// What the interface and render modules keep: a canvas group's alpha, a label's colour, a
// renderer's material.
class Swatch : public Component {
 public:
  // FloatTo and the longer form of Fade take a reference to the value together with the component
  // that owns it. The owner is what KillTweensOf goes by.
  float alpha = 1.0f;
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  struct {
    // ColorTo(swatch, ...) changes this colour and not the plain one above, as the "colour" case
    // checks.
    Color color{1.0f, 0.0f, 0.0f, 1.0f};
  } material;
};

class TweenTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Step(kFrame);
  }
  // The scene must stay the first member: the references below are initialised from it in the
  // order they are declared.
  Scene scene;
  TweenRunner& tweens = scene.Module<TweenRunner>();
  SceneObject& parent = scene.CreateObject("Parent");
  SceneObject& box = scene.CreateObject("Box", &parent);
  Transform& tr = box.transform;
  Swatch& swatch = box.AddComponent<Swatch>();
};

void ExpectNear(Vec4 a, Vec4 b, float tolerance, const std::string& what) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(a[i], b[i], tolerance) << what << " [" << i << "]";
}

TEST_F(TweenTest, EveryKindFollowsItsEaseAndLandsOnItsEndAtItsDuration) {
  // This makes world and local values differ. World (14, 2, 0) is local (2, 1, 0) here, so a Move
  // that wrote its target as a local position would end at x = 38.
  parent.transform.SetLocalPosition({10, 0, 0});
  parent.transform.SetLocalScale(Vec3(2));
  struct Case {
    const char* name;
    // Both functions capture by reference and run anew for each ease, so a tween starts from the
    // values reset just before. Three-part values are padded with a zero to fit Vec4.
    std::function<Tween()> start;
    std::function<Vec4()> read;
    Vec4 from, to;
  };
  const Case cases[] = {
      {"move", [&] { return tweens.Move(tr, {14, 2, 0}, 1.0f); },
       [&] { return Vec4(tr.Position(), 0); }, {10, 0, 0, 0}, {14, 2, 0, 0}},
      {"move local", [&] { return tweens.MoveLocal(tr, {0, 0, 3}, 1.0f); },
       [&] { return Vec4(tr.LocalPosition(), 0); }, {0, 0, 0, 0}, {0, 0, 3, 0}},
      {"rotate", [&] { return tweens.Rotate(tr, {0, 90, 0}, 1.0f); },
       [&] { return Vec4(tr.EulerAngles(), 0); }, {0, 0, 0, 0}, {0, 90, 0, 0}},
      {"rotate local", [&] { return tweens.RotateLocal(tr, {40, 0, 0}, 1.0f); },
       [&] { return Vec4(tr.LocalEulerAngles(), 0); }, {0, 0, 0, 0}, {40, 0, 0, 0}},
      {"scale", [&] { return tweens.Scale(tr, Vec3(3, 2, 1), 1.0f); },
       [&] { return Vec4(tr.LocalScale(), 0); }, {1, 1, 1, 0}, {3, 2, 1, 0}},
      {"uniform scale", [&] { return tweens.Scale(tr, 0.0f, 1.0f); },
       [&] { return Vec4(tr.LocalScale(), 0); }, {1, 1, 1, 0}, {0, 0, 0, 0}},
      {"scale y", [&] { return tweens.ScaleAxis(tr, Axis::Y, 5.0f, 1.0f); },
       [&] { return Vec4(tr.LocalScale(), 0); }, {1, 1, 1, 0}, {1, 5, 1, 0}},
      {"number", [&] { return tweens.FloatTo(swatch, swatch.alpha, 0.0f, 1.0f); },
       [&] { return Vec4(swatch.alpha); }, Vec4(1), Vec4(0)},
      {"colour", [&] { return tweens.ColorTo(swatch, Color(0, 1, 0, 0.5f), 1.0f); },
       [&] { return swatch.material.color; }, {1, 0, 0, 1}, {0, 1, 0, 0.5f}},
      {"fade", [&] { return tweens.Fade(swatch, swatch.color, 0.2f, 1.0f); },
       [&] { return swatch.color; }, {1, 1, 1, 1}, {1, 1, 1, 0.2f}},
  };
  for (Ease ease : {Ease::OutQuad, Ease::InQuad, Ease::Linear, Ease::OutBack}) {
    for (const Case& c : cases) {
      const std::string what = std::string(c.name) + " " + std::string(EaseName(ease));
      // The cases share one transform and one swatch, so each round first restores the values that
      // "from" stands for.
      tr.SetLocalPosition({0, 0, 0});
      tr.SetLocalRotation(IdentityRotation());
      tr.SetLocalScale(Vec3(1));
      swatch.alpha = 1.0f;
      swatch.color = Color(1, 1, 1, 1);
      swatch.material.color = Color(1, 0, 0, 1);
      bool completed = false;
      Tween t = c.start();
      if (ease != Ease::OutQuad) t.SetEase(ease);  // OutQuad is what a tween starts with
      t.OnComplete([&] { completed = true; });
      Frames(15);
      // With OutQuad a quarter of the time gives 1 - 0.75 * 0.75 = 0.4375, so "move" should be at
      // x = 10 + 4 * 0.4375 = 11.75.
      ExpectNear(c.read(), glm::mix(c.from, c.to, Evaluate(ease, 0.25f)), 2e-3f, what + " at a quarter");
      // 15 + 44 = 59 frames, one short of the full second; the next one must both land the value
      // and run the action.
      Frames(44);
      EXPECT_FALSE(completed) << what << " one frame early";
      Frames(1);
      EXPECT_TRUE(completed) << what;
      ExpectNear(c.read(), c.to, 1e-4f, what + " at the end");
      EXPECT_FALSE(t.IsAlive()) << what << ": auto-killed";
    }
  }
  EXPECT_EQ(tweens.AliveCount(), 0);
}

// The interface's and the renderer's own shapes of a fadeable thing.
struct Group : Component {
  // These three types are declared in this test, so Fade can go only by their members: alpha here,
  // color.a in Label and material.color.a in Renderer.
  float alpha = 1.0f;
};
struct Label : Component {
  Color color{1.0f};
};
struct Renderer : Component {
  struct {
    Color color{1.0f};
  } material;
};

TEST_F(TweenTest, FadeFindsTheAlphaOfACanvasGroupALabelOrAMaterial) {
  auto& group = box.AddComponent<Group>();
  auto& label = box.AddComponent<Label>();
  auto& renderer = box.AddComponent<Renderer>();
  tweens.Fade(group, 0.0f, 0.5f);
  tweens.Fade(label, 0.25f, 0.5f);
  tweens.Fade(renderer, 0.5f, 0.5f);
  // The delay ends just as the label's fade does, so the two do not write the same colour at once.
  // This one runs from 0.5 s to 1.5 s, which is frame 90.
  tweens.ColorTo(label, Color(0, 0, 1, 0.25f), 1.0f).SetDelay(0.5f);
  box.SetActive(false);  // tweens play on inactive objects too
  Frames(30);
  EXPECT_EQ(group.alpha, 0.0f);
  // A fade leaves red, green and blue as they were. Exact comparison works because the last frame
  // writes the end value itself.
  EXPECT_EQ(label.color, Color(1, 1, 1, 0.25f));
  EXPECT_EQ(renderer.material.color, Color(1, 1, 1, 0.5f));
  Frames(60);
  EXPECT_EQ(label.color, Color(0, 0, 1, 0.25f));
}

TEST_F(TweenTest, JumpRisesAndFallsEachHopOnTopOfTheStraightPath) {
  tr.SetPosition({0, 0, 0});
  parent.transform.SetLocalPosition({0, 0, 0});
  // Two hops of height 3 from (0, 0, 0) to (10, 2, 4) in 2 s.
  tweens.Jump(tr, {10, 2, 4}, 3.0f, 2, 2.0f).SetEase(Ease::Linear);
  struct Sample {
    int frame;
    float y;  // 2p + 3 * hop, hop = out-quad up to the middle of a hop, in-quad down
  };
  // Each hop takes half of p, and its rise half of that. Frame 15 gives p = 0.125, the middle of
  // the first rise, where out-quad is 0.75: y = 0.25 + 2.25 = 2.5. Frame 45 is the mirror image on
  // the way down, with a higher straight path under it.
  const Sample samples[] = {
      {15, 0.25f + 3.0f * 0.75f},  // p = 1/8: a quarter into the first hop
      {30, 0.5f + 3.0f},           // p = 1/4: top of the first hop
      {45, 0.75f + 3.0f * 0.75f},  // p = 3/8: coming down
      {60, 1.0f},                  // p = 1/2: touches down between hops
      {90, 1.5f + 3.0f},           // top of the second hop
  };
  int frame = 0;
  for (const Sample& s : samples) {
    // Sample frames count from the start of the jump, so just the difference to the last one is
    // stepped.
    Frames(s.frame - frame);
    frame = s.frame;
    const float p = static_cast<float>(s.frame) / 120.0f;
    EXPECT_NEAR(tr.Position().x, 10.0f * p, 1e-3f) << "frame " << s.frame;
    EXPECT_NEAR(tr.Position().z, 4.0f * p, 1e-3f) << "frame " << s.frame;
    EXPECT_NEAR(tr.Position().y, s.y, 2e-3f) << "frame " << s.frame;
  }
  Frames(120 - frame);
  EXPECT_EQ(tr.Position(), Vec3(10, 2, 4));

  // Snapping puts every frame on whole numbers.
  tweens.Jump(tr, {0, 0, 0}, 2.5f, 1, 1.0f, true);
  // Neither the 2.5 peak nor the points along the path are whole numbers, so without snapping this
  // would fail on the way, not just at the top.
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    const Vec3 p = tr.Position();
    EXPECT_EQ(p, glm::round(p)) << "frame " << i;
  }
}

TEST_F(TweenTest, RotationTakesTheShortWayOrTurnsFullyInFullTurnMode) {
  // From 0 to 270 the short way is -90 degrees. Half of it is -45, which reads as 315.
  tweens.Rotate(tr, {0, 270, 0}, 1.0f).SetEase(Ease::Linear);
  Frames(30);
  EXPECT_NEAR(tr.EulerAngles().y, 315.0f, 0.05f) << "270 is a quarter turn the other way";
  Frames(30);
  EXPECT_NEAR(tr.EulerAngles().y, 270.0f, 0.01f);

  tr.SetLocalRotation(IdentityRotation());
  tweens.Rotate(tr, {0, 720, 0}, 1.0f, RotateMode::FullTurns).SetEase(Ease::Linear);
  Frames(15);
  EXPECT_NEAR(tr.EulerAngles().y, 180.0f, 0.05f) << "a quarter of two turns";
  Frames(15);
  EXPECT_NEAR(tr.EulerAngles().y, 0.0f, 0.05f);
  Frames(8);
  // 38 of 60 frames give 720 * 38 / 60 = 456 degrees, one full turn and 96.
  EXPECT_NEAR(tr.EulerAngles().y, 96.0f, 0.05f);
}

TEST_F(TweenTest, KillingStopsWhereItIsWithoutTheCompletionAction) {
  SceneObject& other = scene.CreateObject("Other");
  int completions = 0;
  Tween move = tweens.Move(tr, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  Tween scale = tweens.Scale(tr, 3.0f, 1.0f).OnComplete([&] { ++completions; });
  tweens.Move(other.transform, {5, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
  Tween fade = tweens.Fade(swatch, 0.0f, 1.0f).OnComplete([&] { ++completions; });
  Tween seq = tweens.Sequence();
  // The rotation fills the first 0.5 s and the scaling of the other object the second, so the
  // kills at frame 30 fall between them.
  seq.Append(tweens.Rotate(tr, {0, 90, 0}, 0.5f)).Append(tweens.ScaleAxis(other.transform, Axis::Y, 3.0f, 0.5f));

  Frames(30);
  move.Kill();
  EXPECT_FALSE(move.IsAlive());
  const float x = tr.Position().x;
  EXPECT_NEAR(x, 5.0f, 1e-3f);

  // Every tween on the box's transform, inside the sequence too; the fade belongs to its owner.
  EXPECT_EQ(tweens.KillTweensOf(tr), 2);
  // The two are "scale" and the sequence's rotation, as "move" was dead already. The rotation's
  // 0.5 s are over by now, but a tween inside a sequence lives as long as the sequence and still
  // counts.
  EXPECT_FALSE(scale.IsAlive());
  EXPECT_TRUE(fade.IsAlive());
  EXPECT_TRUE(seq.IsAlive()) << "the sequence plays on with what is left in it";
  EXPECT_EQ(tweens.KillTweensOf(swatch), 1);
  const Vec3 scaleNow = tr.LocalScale();
  const float alphaNow = swatch.color.a;

  Frames(60);
  EXPECT_EQ(tr.Position().x, x);
  EXPECT_EQ(tr.LocalScale(), scaleNow);
  EXPECT_EQ(swatch.color.a, alphaNow);
  EXPECT_NEAR(other.transform.Position().x, 5.0f, 1e-4f);
  EXPECT_EQ(other.transform.LocalScale().y, 3.0f) << "the sequence's other tween ran";
  EXPECT_EQ(completions, 1) << "only the other object's move completed";

  // Dead handles stay harmless.
  move.Kill();
  // Setters on a dead handle can still be chained, and Restart does not revive the tween: the
  // count below stays at zero. An empty Tween() takes Kill just as well.
  move.SetEase(Ease::InQuad).OnComplete([&] { ++completions; }).Restart();
  Tween().Kill();
  EXPECT_EQ(tweens.AliveCount(), 0);
}

TEST_F(TweenTest, SequencePlaysAppendedTweensInTurnAndJoinedOnesTogether) {
  std::vector<std::string> order;
  // The returned action keeps its own copy of the text pointer, as it runs long after mark has
  // returned; the vector is held by reference.
  auto mark = [&](const char* what) { return [&order, what] { order.push_back(what); }; };
  Tween seq = tweens.Sequence();
  seq.Append(tweens.MoveLocal(tr, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete(mark("first move")))
      .Join(tweens.Scale(tr, 2.0f, 0.5f).OnComplete(mark("joined scale")))
      .Append(tweens.MoveLocal(tr, {3, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete(mark("second move")))
      .OnComplete(mark("sequence"));

  Frames(30);
  EXPECT_NEAR(tr.LocalPosition().x, 0.5f, 1e-3f);
  EXPECT_EQ(tr.LocalScale(), Vec3(2)) << "the joined tween played beside the first";
  // Frame 75 is 0.25 s into the second move: 1 + 2 * 0.25 = 1.5. Had it taken its start value when
  // it was made, at x = 0, it would be at 0.75.
  Frames(45);
  EXPECT_NEAR(tr.LocalPosition().x, 1.5f, 1e-3f) << "the second move starts where the first ended";
  Frames(45);
  EXPECT_EQ(tr.LocalPosition(), Vec3(3, 0, 0));
  // The last move and the sequence end in the same frame, and the inner action runs first.
  EXPECT_EQ(order, (std::vector<std::string>{"joined scale", "first move", "second move", "sequence"}));
  EXPECT_FALSE(seq.IsAlive());
  EXPECT_EQ(tweens.AliveCount(), 0) << "the sequence's tweens die with it";
}

TEST_F(TweenTest, SequenceEasePacesEverythingInIt) {
  // A linear jump with a rotation, as a projectile flies: the sequence's own ease decides.
  Tween seq = tweens.Sequence();
  // The inner tweens are set to Linear because their default OutQuad would bend the motion a
  // second time: z would be 3.5 instead of 2 half way. A sequence itself runs evenly unless given
  // an ease.
  seq.Append(tweens.MoveLocal(tr, {0, 0, 8}, 2.0f).SetEase(Ease::Linear))
      .Join(tweens.RotateLocal(tr, {30, 0, 0}, 2.0f).SetEase(Ease::Linear))
      .SetEase(Ease::InQuad);
  // Half of the 2 s eased by InQuad is 0.5 * 0.5 = 0.25, so z = 8 * 0.25 = 2 and the angle is 30 *
  // 0.25 = 7.5.
  Frames(60);
  EXPECT_NEAR(tr.LocalPosition().z, 2.0f, 1e-3f) << "half the time, a quarter of the way";
  EXPECT_NEAR(tr.LocalEulerAngles().x, 7.5f, 0.01f);
  Frames(60);
  EXPECT_NEAR(tr.LocalPosition().z, 8.0f, 1e-5f);
}

TEST_F(TweenTest, KillingASequenceKillsItsTweensAndSkipsItsCompletion) {
  bool completed = false;
  Tween inner = tweens.MoveLocal(tr, {4, 0, 0}, 1.0f);
  Tween seq = tweens.Sequence();
  seq.Append(inner).OnComplete([&] { completed = true; });
  Frames(10);
  seq.Kill();
  // A handle taken before Append still refers to the same tween, so it shows that the kill reached
  // inside the sequence.
  EXPECT_FALSE(inner.IsAlive());
  const Vec3 at = tr.LocalPosition();
  Frames(60);
  EXPECT_EQ(tr.LocalPosition(), at);
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, TweenMadeDuringAFrameStartsCountingThen) {
  // Grow to 2 in 0.25 s, then settle at 1.5 in 0.25 s: the second starts when the first ends.
  int framesToSettle = 0;
  bool settled = false;
  tweens.Scale(tr, 2.0f, 0.25f).OnComplete([&] {
    tweens.Scale(tr, 1.5f, 0.25f).OnComplete([&] { settled = true; });
  });
  // The limit of 100 frames ends the loop if the second tween does not complete.
  while (!settled && framesToSettle < 100) {
    Frames(1);
    ++framesToSettle;
  }
  // 15 + 15 frames. If the second tween also advanced in the frame that made it, this would be 29;
  // if it lost a frame before starting, 31.
  EXPECT_EQ(framesToSettle, 30);
  EXPECT_EQ(tr.LocalScale(), Vec3(1.5f));
}

TEST_F(TweenTest, DelayWaitsAndStartValuesAreReadWhenTheTweenStarts) {
  tweens.MoveLocal(tr, {0, 0, 10}, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
  Frames(15);
  tr.SetLocalPosition({0, 0, 4});  // moved while the tween waits
  Frames(15);
  EXPECT_EQ(tr.LocalPosition(), Vec3(0, 0, 4));
  // The tween started at z = 4, so half way it is at 4 + 6 * 0.5 = 7. With the start value from
  // its creation it would be at 5.
  Frames(30);
  EXPECT_NEAR(tr.LocalPosition().z, 7.0f, 1e-3f);
  Frames(30);
  EXPECT_EQ(tr.LocalPosition(), Vec3(0, 0, 10));
}

TEST_F(TweenTest, KeptTweenStaysCompleteUntilRestarted) {
  int completions = 0;
  // Without auto-kill the tween stays alive after its end, so the same handle can restart it.
  Tween t = tweens.MoveLocal(tr, {2, 0, 0}, 0.5f).SetAutoKill(false).OnComplete([&] { ++completions; });
  Frames(30);
  EXPECT_TRUE(t.IsAlive());
  EXPECT_TRUE(t.IsComplete());
  tr.SetLocalPosition({9, 9, 9});
  Frames(5);
  EXPECT_EQ(tr.LocalPosition(), Vec3(9, 9, 9)) << "a complete tween writes nothing";
  t.Restart();
  Frames(1);
  // The remembered start is x = 0, not the 9 written meanwhile. One of 30 frames with OutQuad
  // gives about 0.066 of the way, or x = 0.13.
  EXPECT_LT(tr.LocalPosition().x, 0.2f) << "it plays again from where it first started";
  Frames(29);
  EXPECT_EQ(tr.LocalPosition(), Vec3(2, 0, 0));
  EXPECT_EQ(completions, 2) << "the action runs at each completion";
  t.Kill();
  EXPECT_FALSE(t.IsAlive());
}

TEST_F(TweenTest, TweenOfADestroyedTargetDiesQuietly) {
  bool completed = false;
  Tween move = tweens.Move(tr, {1, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
  Tween fade = tweens.Fade(swatch, 0.0f, 1.0f).OnComplete([&] { completed = true; });
  Frames(10);
  // Destroying the parent takes the box and its swatch along. The tr and swatch references must
  // not be read once they are gone, so the checks below use the handles.
  scene.Destroy(parent);
  Frames(1);  // still there during this frame, gone at its end
  EXPECT_TRUE(move.IsAlive());
  // The runner drops the tweens when it next steps and finds their targets gone.
  Frames(1);
  EXPECT_FALSE(move.IsAlive());
  EXPECT_FALSE(fade.IsAlive());
  Frames(60);
  EXPECT_FALSE(completed);
  EXPECT_EQ(tweens.AliveCount(), 0);
}

TEST_F(TweenTest, CompletionActionMayKillOtherTweensAndItsOwnSequence) {
  Tween seq = tweens.Sequence();
  Tween later = tweens.MoveLocal(tr, {0, 5, 0}, 0.5f);
  // The action runs while the sequence itself is being stepped, at frame 30, just when "later"
  // would have its turn. It captures the handle by reference, so seq must outlive the frames
  // below.
  seq.Append(tweens.ScaleAxis(tr, Axis::X, 4.0f, 0.5f).OnComplete([&] { seq.Kill(); })).Append(later);
  Frames(60);
  EXPECT_FALSE(seq.IsAlive());
  EXPECT_FALSE(later.IsAlive());
  EXPECT_EQ(tr.LocalPosition(), Vec3(0));
  // The end value is written before the completion action runs, so killing the sequence from there
  // does not lose it.
  EXPECT_EQ(tr.LocalScale().x, 4.0f);
}

TEST_F(TweenTest, HandlesOfAnotherSceneDoNotReachThisOne) {
  Tween t = tweens.Move(tr, {1, 1, 1}, 1.0f);
  {
    // The second scene has a runner of its own. Each tween here is the first one of its runner, so
    // handles must differ by more than their place in it.
    Scene other;
    SceneObject& o = other.CreateObject("O");
    Tween foreign = other.Module<TweenRunner>().Move(o.transform, {1, 0, 0}, 1.0f);
    EXPECT_TRUE(foreign.IsAlive());
    EXPECT_FALSE(foreign == t);
  }
  // The other scene and its runner ended with the block above, and this scene's tween lives on.
  EXPECT_TRUE(t.IsAlive());
}

}  // namespace
}  // namespace hs
