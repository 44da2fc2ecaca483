#include "render/sound/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hs::render {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Tone of `wave` at phase in [0, 1).
float Oscillator(Waveform wave, float phase) {
  switch (wave) {
    case Waveform::Sine: return std::sin(kTwoPi * phase);
    case Waveform::Square: return phase < 0.5f ? 1.0f : -1.0f;
    case Waveform::Triangle: return 1.0f - 4.0f * std::abs(phase - 0.5f);
    case Waveform::Saw: return 2.0f * phase - 1.0f;
  }
  return 0.0f;
}

// Attack, decay and sustain level at time t, before any release.
float Sustained(const SoundVoice& v, float t) {
  if (t < v.attack) return t / v.attack;
  if (t < v.attack + v.decay) return 1.0f - (1.0f - v.sustain) * (t - v.attack) / v.decay;
  return v.sustain;
}

// Envelope level at time t: the release falls from wherever the envelope stood when it began.
float Envelope(const SoundVoice& v, float t) {
  const float releaseStart = std::max(0.0f, v.duration - v.release);
  if (t < releaseStart || v.release <= 0.0f) return Sustained(v, t);
  return Sustained(v, releaseStart) * std::max(0.0f, 1.0f - (t - releaseStart) / v.release);
}

// Frequency in Hz at time t: exponential sweep, times the note step in force.
float Frequency(const SoundVoice& v, float t) {
  const float u = v.duration > 0.0f ? std::clamp(t / v.duration, 0.0f, 1.0f) : 0.0f;
  float f = v.frequency * std::pow(v.frequencyEnd / v.frequency, u);
  if (!v.notes.empty()) {
    const size_t step = std::min(v.notes.size() - 1, static_cast<size_t>(u * v.notes.size()));
    f *= std::exp2(v.notes[step] / 12.0f);
  }
  return f;
}

}  // namespace

std::vector<int16_t> Synthesize(const SoundVoice& voice, uint32_t seed) {
  const int count = std::max(0, static_cast<int>(voice.duration * kSampleRate));
  std::vector<int16_t> samples(static_cast<size_t>(count));
  const float dt = 1.0f / kSampleRate;
  const float noiseBlend =
      voice.noiseCutoff > 0.0f ? 1.0f - std::exp(-kTwoPi * voice.noiseCutoff * dt) : 1.0f;
  uint32_t rng = seed ? seed : 1;
  float phase = 0.0f;
  float filtered = 0.0f;
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) * dt;
    rng = rng * 1664525u + 1013904223u;
    const float white = static_cast<float>(rng >> 8) / static_cast<float>(1u << 23) - 1.0f;
    filtered += noiseBlend * (white - filtered);
    const float mix = voice.tone * Oscillator(voice.wave, phase) + voice.noise * filtered;
    const float value = std::clamp(voice.volume * Envelope(voice, t) * mix, -1.0f, 1.0f);
    samples[static_cast<size_t>(i)] = static_cast<int16_t>(value * 32767.0f);
    phase += Frequency(voice, t) * dt;
    phase -= std::floor(phase);
  }
  return samples;
}

}  // namespace hs::render
