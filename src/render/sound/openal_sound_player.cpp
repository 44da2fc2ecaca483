#include "render/sound/openal_sound_player.h"

#include <AL/al.h>
#include <AL/alc.h>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>

#include <cstdlib>
#endif

#include "platform/core/log.h"

namespace hs::render {
namespace {

#ifndef __EMSCRIPTEN__
void IgnoreAlsa(const char*, int, const char*, int, const char*, ...) {}

// On a machine without a sound card OpenAL Soft and ALSA say so in nine lines of their own
// while the device is looked for; the player's one line says it for them.
void QuietenAudioLibraries() {
  setenv("ALSOFT_LOGLEVEL", "0", 0);  // OpenAL Soft's log, unless someone asked for it
  // ALSA reports through its error handler; OpenAL has loaded libasound already, if at all.
  if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD)) {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&IgnoreAlsa);
    dlclose(alsa);
  }
}
#endif

std::string Key(std::string_view name, std::string_view variation) {
  return variation.empty() ? std::string(name) : std::string(name) + "/" + std::string(variation);
}

uint32_t Upload(const SoundVoice& voice, uint32_t seed) {
  const std::vector<int16_t> samples = Synthesize(voice, seed);
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, samples.data(),
               static_cast<ALsizei>(samples.size() * sizeof(int16_t)), kSampleRate);
  return buffer;
}

}  // namespace

OpenAlSoundPlayer::OpenAlSoundPlayer(const SoundCatalogue& catalogue,
                                     const SoundOutputSettings& settings)
    : catalogue_(catalogue) {
#ifndef __EMSCRIPTEN__
  QuietenAudioLibraries();
#endif
  ALCdevice* device = alcOpenDevice(settings.device.empty() ? nullptr : settings.device.c_str());
  ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
  if (!context || !alcMakeContextCurrent(context)) {
    log::Warn("[sound] no audio device{}; the game plays silently",
              settings.device.empty() ? "" : " named " + settings.device);
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
    return;
  }
  device_ = device;
  context_ = context;
  uint32_t seed = 1;
  for (const std::string& name : catalogue.Names()) {
    buffers_[name] = Upload(*catalogue.Find(name), seed++);
  }
  voices_.resize(static_cast<size_t>(std::max(1, settings.voices)));
  alGenSources(static_cast<ALsizei>(voices_.size()), voices_.data());
}

OpenAlSoundPlayer::~OpenAlSoundPlayer() {
  if (!device_) return;
  alDeleteSources(static_cast<ALsizei>(voices_.size()), voices_.data());
  for (const auto& [key, buffer] : buffers_) alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void OpenAlSoundPlayer::Play(std::string_view name, float volume, std::optional<float> pitch,
                             float delay, std::string_view variation) {
  if (!device_ || !catalogue_.Has(name)) return;
  std::string key = Key(name, variation);
  if (!buffers_.contains(key)) {
    // A variation is synthesised the first time it is asked for; unknown ones fall back to
    // the base sound through the catalogue.
    buffers_[key] = Upload(*catalogue_.Find(name, variation), static_cast<uint32_t>(buffers_.size() + 1));
  }
  if (delay > 0.0f) {
    pending_.push_back({std::move(key), volume, pitch.value_or(1.0f), delay});
  } else {
    Start(key, volume, pitch.value_or(1.0f));
  }
}

void OpenAlSoundPlayer::Update(float seconds) {
  for (size_t i = 0; i < pending_.size();) {
    pending_[i].delay -= seconds;
    if (pending_[i].delay <= 0.0f) {
      Start(pending_[i].key, pending_[i].volume, pending_[i].pitch);
      pending_.erase(pending_.begin() + static_cast<ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

uint32_t OpenAlSoundPlayer::FreeVoice() {
  for (size_t n = 0; n < voices_.size(); ++n) {
    const size_t i = (nextVoice_ + n) % voices_.size();
    ALint state = AL_STOPPED;
    alGetSourcei(voices_[i], AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
      nextVoice_ = (i + 1) % voices_.size();
      return voices_[i];
    }
  }
  // All busy: cut the one started longest ago.
  const uint32_t voice = voices_[nextVoice_];
  nextVoice_ = (nextVoice_ + 1) % voices_.size();
  alSourceStop(voice);
  return voice;
}

void OpenAlSoundPlayer::Start(const std::string& key, float volume, float pitch) {
  const auto it = buffers_.find(key);
  if (it == buffers_.end()) return;
  const ALuint voice = FreeVoice();
  alSourcei(voice, AL_BUFFER, static_cast<ALint>(it->second));
  alSourcef(voice, AL_GAIN, std::max(0.0f, volume));
  alSourcef(voice, AL_PITCH, std::clamp(pitch, 0.25f, 4.0f));
  alSourcePlay(voice);
  ++started_;
}

}  // namespace hs::render
