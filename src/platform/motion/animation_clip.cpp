/*
 * Checks a clip after parsing and reads poses out of it at a given time. ClipTime first turns
 * seconds of playing into a time within the clip, and the two samplers then look up the keys
 * around that time and blend between them. The samplers do no checks of their own: they need at
 * least one key and rely on the time order that Validate demands.
 */
#include "platform/motion/animation_clip.h"

#include <algorithm>
#include <cmath>

#include <spdlog/fmt/fmt.h>

namespace hs {

namespace {

template <class Key>
void CheckKeys(const std::vector<Key>& keys, float length, const ParseContext& ctx) {
  for (size_t i = 0; i < keys.size(); ++i) {
    const float t = keys[i].time;
    if (t < 0.0f || t > length) ctx.At(i).Fail(fmt::format("key time {} s is outside the clip's 0..{} s", t, length));
    if (i > 0 && t < keys[i - 1].time) ctx.At(i).Fail("keys must be in time order");
  }
}

// Index of the last key at or before `t` (0 when `t` is before the first).
template <class Key>
size_t KeyBefore(const std::vector<Key>& keys, float t) {
  // Finds the first key later than t and steps back one, so of several keys at the same time the
  // last counts. Keys at 0, 1, 1 and 2 with t = 1 give index 2, which lets a clip jump from one
  // value to another.
  const auto after = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Key& k) { return x < k.time; });
  return after == keys.begin() ? 0 : static_cast<size_t>(after - keys.begin()) - 1;
}

// How far `t` is from key i to key i + 1 (0..1), or -1 when `t` holds key i.
template <class Key>
float Between(const std::vector<Key>& keys, size_t i, float t) {
  if (i + 1 >= keys.size() || t <= keys[i].time) return -1.0f;
  const float span = keys[i + 1].time - keys[i].time;
  return span > 0.0f ? (t - keys[i].time) / span : 1.0f;
}

}  // namespace

void AnimationClip::Validate(const AnimationClip& clip, const ParseContext& ctx) {
  // Written as a negation so that a NaN length is reported too.
  if (!(clip.length > 0.0f)) ctx.At("length").Fail("a clip lasts more than 0 s");
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    const BoneTrack& track = clip.tracks[i];
    const ParseContext at = ctx.At("tracks").At(i);
    if (track.bone.empty()) at.At("bone").Fail("every track names its bone");
    if (track.rotation.empty() && track.position.empty()) at.Fail("a track needs rotation or position keys");
    CheckKeys(track.rotation, clip.length, at.At("rotation"));
    CheckKeys(track.position, clip.length, at.At("position"));
  }
}

float AnimationClip::ClipTime(float seconds) const {
  if (seconds <= 0.0f) return 0.0f;
  if (!loop) return std::min(seconds, length);
  // A length of 1.6 and 4.0 s of playing give 0.8; a whole number of rounds gives 0, the first
  // pose.
  return std::fmod(seconds, length);
}

Quat SampleRotation(const std::vector<RotationKey>& keys, float t) {
  const size_t i = KeyBefore(keys, t);
  const float f = Between(keys, i, t);
  if (f < 0.0f) return keys[i].rotation;
  Quat next = keys[i + 1].rotation;
  // q and -q are the same rotation, so flipping the sign changes only the path between the keys.
  if (glm::dot(keys[i].rotation, next) < 0.0f) next = -next;  // the short way
  return glm::slerp(keys[i].rotation, next, f);
}

Vec3 SamplePosition(const std::vector<PositionKey>& keys, float t) {
  const size_t i = KeyBefore(keys, t);
  const float f = Between(keys, i, t);
  if (f < 0.0f) return keys[i].position;
  return glm::mix(keys[i].position, keys[i + 1].position, f);
}

}  // namespace hs
