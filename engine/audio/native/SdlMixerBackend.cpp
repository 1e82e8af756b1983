/*
 * Maps the mixer's channels onto SDL2_mixer channels of the same number. The constructor opens the
 * device, Prepare then loads a bank's files in bank order, and Start finds a chunk by that same
 * index. The chunks belong to this object, and channels are halted before they are freed, since a
 * playing channel still reads its chunk.
 */
#include "engine/audio/native/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/SoundBank.h"

namespace engine {
namespace {

constexpr int kDeviceRate = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kBufferFrames = 1024;

// Gain 0.5 becomes 64 of SDL_mixer's 128 steps; gains outside 0..1 are clamped.
int MixVolume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

int Milliseconds(float seconds) { return static_cast<int>(std::lround(std::max(0.0f, seconds) * 1000)); }

}  // namespace

SdlMixerBackend::SdlMixerBackend(int32_t channels) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw AudioError(std::string("no sound: ") + SDL_GetError());
  if (Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, kDeviceChannels, kBufferFrames) != 0) {
    // Copied before the shutdown below, which could change the error text. The destructor does not
    // run when a constructor throws, so the subsystem is closed here.
    const std::string reason = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw AudioError("no sound device: " + reason);
  }
  Mix_AllocateChannels(channels);
}

SdlMixerBackend::~SdlMixerBackend() {
  Mix_HaltChannel(-1);
  FreeChunks();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerBackend::FreeChunks() {
  for (Mix_Chunk* chunk : chunks_) Mix_FreeChunk(chunk);
  chunks_.clear();
}

void SdlMixerBackend::Prepare(const SoundBank& bank) {
  Mix_HaltChannel(-1);
  FreeChunks();
  for (size_t sound = 0; sound < bank.Sounds().size(); ++sound) {
    Mix_Chunk* chunk = Mix_LoadWAV(bank.FilePath(sound).string().c_str());
    // Chunks loaded before a failure stay in the list, and the next Prepare or the destructor
    // frees them.
    if (!chunk) throw AudioError(bank.FilePath(sound).string() + ": " + Mix_GetError());
    chunks_.push_back(chunk);
  }
}

void SdlMixerBackend::Start(int32_t channel, size_t sound, float gain, bool loop, float fadeInSeconds) {
  if (sound >= chunks_.size()) return;
  // Set before the start, so the sound does not begin at the volume the channel had last.
  Mix_Volume(channel, MixVolume(gain));
  Mix_FadeInChannel(channel, chunks_[sound], loop ? -1 : 0, Milliseconds(fadeInSeconds));
}

void SdlMixerBackend::SetGain(int32_t channel, float gain) { Mix_Volume(channel, MixVolume(gain)); }

void SdlMixerBackend::Stop(int32_t channel, float fadeOutSeconds) {
  const int milliseconds = Milliseconds(fadeOutSeconds);
  // A fade under half a millisecond rounds to 0 and halts the channel at once.
  if (milliseconds > 0) {
    Mix_FadeOutChannel(channel, milliseconds);
  } else {
    Mix_HaltChannel(channel);
  }
}

}  // namespace engine
