/*
 * Checks that a transform's world pose equals the one obtained by multiplying local values down
 * from the top-level ancestor, however writes, reads and parent changes are mixed. Walk computes
 * that reference pose afresh, ExpectWalked compares an object's world readings with it, and Rig
 * supplies a four-level chain plus a separate object to move parts to. The main test reads
 * everything before a write so that stale stored results would show afterwards. The other two
 * cover the changed flag and the world-space setters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/scene.h"

namespace hs {
namespace {

// The world pose worked out by walking the whole parent chain from the local values, the way
// the kept pose must come out (to the bit: a rehearsal replays the same with or without it).
struct WalkedPose {
  Mat4 matrix;
  Vec3 position;
  Quat rotation;
  Vec3 scale;
};

// Recurses up to the top-level object, whose local values are its world values, then combines on
// the way back.
WalkedPose Walk(const Transform& t) {
  const Transform* parent = t.Parent();
  if (!parent) return {t.LocalMatrix(), t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
  const WalkedPose up = Walk(*parent);
  // The products must group as (Root * Arm) * Hand: float multiplication is not associative, and
  // the results are compared with exact equality. Scale is a plain componentwise product, so it
  // leaves out the shear that a turned child gets under an uneven scale.
  return {up.matrix * t.LocalMatrix(), Vec3(up.matrix * Vec4(t.LocalPosition(), 1.0f)), up.rotation * t.LocalRotation(),
          up.scale * t.LocalScale()};
}

void ExpectWalked(const SceneObject& o, const std::string& when) {
  SCOPED_TRACE(when + ", " + o.Name());
  const Transform& t = o.transform;
  const WalkedPose walked = Walk(t);
  // Built as translate * rotate * scale, so a point is scaled first and moved last.
  EXPECT_TRUE(t.LocalMatrix() ==
              glm::scale(glm::translate(Mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()), t.LocalScale()));
  EXPECT_TRUE(t.Position() == walked.position);
  EXPECT_TRUE(t.Rotation() == walked.rotation);
  EXPECT_TRUE(t.LossyScale() == walked.scale);
  EXPECT_TRUE(t.LocalToWorld() == walked.matrix);
  EXPECT_TRUE(t.WorldToLocal() == glm::inverse(walked.matrix));
  // Three different non-zero components, so that a swapped or dropped axis changes the result.
  const Vec3 point{0.5f, -2.0f, 3.0f};
  EXPECT_TRUE(t.TransformPoint(point) == Vec3(walked.matrix * Vec4(point, 1.0f)));
  EXPECT_TRUE(t.InverseTransformPoint(point) == Vec3(glm::inverse(walked.matrix) * Vec4(point, 1.0f)));
}

// Root > Arm > Hand > Finger, and Other beside them, each placed, turned and scaled.
struct Rig {
  Scene scene;
  SceneObject& root = scene.CreateObject("Root");
  SceneObject& arm = scene.CreateObject("Arm", &root);
  SceneObject& hand = scene.CreateObject("Hand", &arm);
  SceneObject& finger = scene.CreateObject("Finger", &hand);
  SceneObject& other = scene.CreateObject("Other");

  Rig() {
    root.transform.SetLocalPosition({1, 2, 3});
    root.transform.SetLocalEulerAngles({0, 30, 0});
    root.transform.SetLocalScale({2, 2, 2});
    arm.transform.SetLocalPosition({0, 1, 0});
    arm.transform.SetLocalEulerAngles({20, 0, 10});
    hand.transform.SetLocalPosition({0, 0, 0.5f});
    hand.transform.SetLocalScale({1, 0.5f, 1});
    finger.transform.SetLocalPosition({0.1f, 0, 0.2f});
    finger.transform.SetLocalEulerAngles({0, 0, 45});
    other.transform.SetLocalPosition({-4, 0, 1});
    other.transform.SetLocalEulerAngles({0, -60, 0});
  }
  std::vector<SceneObject*> All() { return {&root, &arm, &hand, &finger, &other}; }
};

TEST(Transform, WorldPoseFollowsEveryWriteAboveIt) {
  // Each case warms every kept pose (a read of everything), writes, then reads everything.
  struct Case {
    const char* name;
    std::function<void(Rig&)> write;
  };
  const std::vector<Case> cases = {
      {"root moves", [](Rig& r) { r.root.transform.SetLocalPosition({5, 0, -1}); }},
      {"root turns", [](Rig& r) { r.root.transform.SetLocalEulerAngles({10, 80, 0}); }},
      {"root scales", [](Rig& r) { r.root.transform.SetLocalScale({1, 3, 1}); }},
      {"arm placed in the world", [](Rig& r) { r.arm.transform.SetPosition({0, 7, 0}); }},
      {"arm turned in the world", [](Rig& r) { r.arm.transform.SetRotation(QuatFromEuler({0, 0, 90})); }},
      {"hand moves, then root", [](Rig& r) {
         r.hand.transform.SetLocalPosition({0, 1, 1});
         r.root.transform.SetLocalPosition({0, 0, 0});
       }},
      {"root moves, hand is read, root moves again", [](Rig& r) {
         r.root.transform.SetLocalPosition({3, 3, 3});
         (void)r.hand.transform.Position();
         // The read between the writes may have refreshed Hand and what lies above it, so this
         // write has to outdate them a second time.
         r.root.transform.SetLocalPosition({-3, 0, 2});
       }},
      {"root moves, only root is read, root moves again", [](Rig& r) {
         r.root.transform.SetLocalPosition({3, 3, 3});
         (void)r.root.transform.Position();
         // Here only Root was read, so it can be current while Arm, Hand and Finger still lag by
         // one write; the second write must reach them too.
         r.root.transform.SetLocalEulerAngles({0, 0, 30});
       }},
      {"hand joins other, keeping its world pose", [](Rig& r) { r.hand.SetParent(&r.other); }},
      {"hand joins other as it stands in other's frame", [](Rig& r) { r.hand.SetParent(&r.other, false); }},
      {"hand joins other, then other moves", [](Rig& r) {
         r.hand.SetParent(&r.other, false);
         r.other.transform.SetLocalPosition({0, 10, 0});
       }},
      {"other moves, then hand joins it unread", [](Rig& r) {
         r.other.transform.SetLocalEulerAngles({0, 90, 0});
         // Hand takes on a parent whose own pose has not been read since its write, so it must not
         // pick up the older one.
         r.hand.SetParent(&r.other, false);
       }},
      {"arm goes to the top level as it stands", [](Rig& r) { r.arm.SetParent(nullptr, false); }},
      {"finger's inverse is read, then arm turns", [](Rig& r) {
         (void)r.finger.transform.InverseTransformPoint({1, 1, 1});
         // The inverse read above was worked out with Arm's old turn and must not be reused.
         r.arm.transform.SetLocalEulerAngles({0, 45, 0});
       }},
  };
  for (const Case& c : cases) {
    // A fresh rig for each case keeps one case's writes out of the next.
    Rig rig;
    for (SceneObject* o : rig.All()) ExpectWalked(*o, std::string(c.name) + " (before)");
    c.write(rig);
    for (SceneObject* o : rig.All()) ExpectWalked(*o, c.name);
  }
}

TEST(Transform, ChangedFlagIsTheObjectsOwn) {
  Rig rig;
  for (SceneObject* o : rig.All()) o->transform.ClearChanged();
  // A parent's write moves the child in the world but is not a write of the child.
  rig.arm.transform.SetLocalPosition({0, 5, 0});
  EXPECT_TRUE(rig.arm.transform.HasChanged());
  EXPECT_FALSE(rig.hand.transform.HasChanged());
  EXPECT_FALSE(rig.root.transform.HasChanged());
  // Reads set nothing.
  (void)rig.finger.transform.Position();
  (void)rig.finger.transform.WorldToLocal();
  EXPECT_FALSE(rig.finger.transform.HasChanged());
  // A new parent is a write, with or without keeping the world pose.
  rig.finger.SetParent(&rig.other, false);
  EXPECT_TRUE(rig.finger.transform.HasChanged());
  EXPECT_FALSE(rig.other.transform.HasChanged());
  rig.finger.transform.ClearChanged();
  rig.finger.SetParent(&rig.hand);
  EXPECT_TRUE(rig.finger.transform.HasChanged());
}

TEST(Transform, WorldWritesReadBackAtEveryDepth) {
  Rig rig;
  const Vec3 at{2, -1, 4};
  const Quat facing = QuatFromEuler({10, 200, 30});
  // The list runs from parent to child, so each object in the chain is written after its ancestors
  // have moved, and is read before anything else changes.
  for (SceneObject* o : rig.All()) {
    SCOPED_TRACE(o->Name());
    o->transform.SetPosition(at);
    o->transform.SetRotation(facing);
    const Vec3 p = o->transform.Position();
    EXPECT_NEAR(glm::length(p - at), 0.0f, 1e-4f);
    // q and -q are the same rotation but give dot products of opposite sign against facing, hence
    // the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(o->transform.Rotation(), facing)), 1.0f, 1e-5f);
  }
}

}  // namespace
}  // namespace hs
