// AnimationClip: keyframed local rotations and positions of named bones, loaded from
// content/clips/.
//
// A clip file:
//   {
//     "length": 1.6,                    seconds (> 0)
//     "loop": false,                    = false; a looping clip starts over at its length
//     "tracks": [
//       {"bone": "upperArm.L",          a bone's object name inside the animated rig
//        "rotation": [[0, 0, 0, 80], [1.1, -60, 0, 80]],   [t, x, y, z]: local Euler degrees
//        "position": [[0, 0, 0.9, 0]]}                     [t, x, y, z]: local position
//     ]
//   }
// Keys are in time order within 0..length. Between keys rotations turn the short way at an
// even pace and positions move in a straight line; before the first key and after the last a
// track holds that key. A track without rotation (or position) keys leaves that value alone.
#pragma once

#include <string>
#include <vector>

#include "platform/content/fields.h"

namespace hs {

struct RotationKey {
  float time = 0.0f;                    // s
  Quat rotation = IdentityRotation();  // local rotation of the bone
};

struct PositionKey {
  float time = 0.0f;      // s
  Vec3 position{0.0f};    // local position of the bone
};

struct BoneTrack {
  std::string bone;                   // the bone's object name
  std::vector<RotationKey> rotation;  // = none
  std::vector<PositionKey> position;  // = none
  static void Describe(Fields<BoneTrack>& f) {
    f.Add("bone", &BoneTrack::bone).Add("rotation", &BoneTrack::rotation).Add("position", &BoneTrack::position);
  }
};

struct AnimationClip {
  float length = 1.0f;  // s
  bool loop = false;
  std::vector<BoneTrack> tracks;

  static void Describe(Fields<AnimationClip>& f) {
    f.Add("length", &AnimationClip::length).Add("loop", &AnimationClip::loop).Add("tracks", &AnimationClip::tracks);
  }
  static void Validate(const AnimationClip& clip, const ParseContext& ctx);

  // Where in the clip `seconds` of playing land: wrapped when looping, held at the end if not.
  [[nodiscard]] float ClipTime(float seconds) const;
};

// A track's rotation (position) at clip time `t`; the track must have such keys.
[[nodiscard]] Quat SampleRotation(const std::vector<RotationKey>& keys, float t);
[[nodiscard]] Vec3 SamplePosition(const std::vector<PositionKey>& keys, float t);

// Keys are written as [t, x, y, z].
template <>
struct FieldCodec<RotationKey> {
  using Parsed = RotationKey;
  static Parsed Parse(const Json& j, const ParseContext& ctx) {
    const Vec4 v = ParseVector<4>(j, ctx);
    return {v.x, QuatFromEuler(Vec3(v.y, v.z, v.w))};
  }
  static void Apply(RotationKey& out, const Parsed& p, const InstantiateContext*) { out = p; }
  static Json Write(const RotationKey& k) {
    const Vec3 e = EulerFromQuat(k.rotation);
    return FieldCodec<Vec4>::Write(Vec4(k.time, e));
  }
};

template <>
struct FieldCodec<PositionKey> {
  using Parsed = PositionKey;
  static Parsed Parse(const Json& j, const ParseContext& ctx) {
    const Vec4 v = ParseVector<4>(j, ctx);
    return {v.x, Vec3(v.y, v.z, v.w)};
  }
  static void Apply(PositionKey& out, const Parsed& p, const InstantiateContext*) { out = p; }
  static Json Write(const PositionKey& k) { return FieldCodec<Vec4>::Write(Vec4(k.time, k.position)); }
};

}  // namespace hs
