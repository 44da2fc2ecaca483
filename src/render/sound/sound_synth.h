// A small synthesizer that turns a sound's parameters into samples, so the game's sounds are
// a few numbers in content/sounds.json instead of audio files.
//
// One voice: a tone (sine, square, triangle or saw) whose frequency sweeps exponentially from
// `frequency` to `frequencyEnd`, optionally stepping through `notes` (semitones above the
// sweep, an equal share of the length each), mixed with low-passed white noise, shaped by an
// attack-decay-sustain-release envelope.
#pragma once

#include <cstdint>
#include <vector>

namespace hs::render {

enum class Waveform { Sine, Square, Triangle, Saw };

struct SoundVoice {
  Waveform wave = Waveform::Sine;  // tone shape
  float frequency = 440.0f;        // Hz at the start
  float frequencyEnd = 440.0f;     // Hz at the end (exponential sweep)
  std::vector<float> notes;        // semitone steps played in turn; empty: one note
  float tone = 1.0f;               // 0..1 level of the tone
  float noise = 0.0f;              // 0..1 level of the white noise
  float noiseCutoff = 0.0f;        // Hz, one-pole low-pass of the noise; 0 = unfiltered
  float attack = 0.005f;           // s to full level
  float decay = 0.05f;             // s from full level down to `sustain`
  float sustain = 0.5f;            // 0..1 level held until the release
  float release = 0.1f;            // s to silence, at the end of `duration`
  float duration = 0.3f;           // s, whole length including the release
  float volume = 0.8f;             // 0..1 peak amplitude
};

inline constexpr int kSampleRate = 44100;  // Hz, mono

// Signed 16-bit mono samples of `voice` at kSampleRate. The noise is seeded by `seed`, so the
// same voice and seed give the same samples.
[[nodiscard]] std::vector<int16_t> Synthesize(const SoundVoice& voice, uint32_t seed = 1);

}  // namespace hs::render
