/*
 * Plays a Mixer through an SDL output device: Open starts the device, Fill then pulls frames on
 * SDL's audio thread, and the game's calls reach the same mixer_ under Lock. The object is the
 * callback's userdata, so it must stay alive while the device is open.
 */
#include "host/audio/sdl_audio_output.h"

#include <SDL.h>

namespace ps {

class SdlAudioOutput::Lock {
 public:
  explicit Lock(uint32_t device) : device_(device) { SDL_LockAudioDevice(device_); }
  ~Lock() { SDL_UnlockAudioDevice(device_); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

 private:
  uint32_t device_;
};

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = kBufferFrames;
  want.callback = &SdlAudioOutput::Fill;
  SDL_AudioSpec got{};
  // The output is made first so the callback has somewhere to point; the rate is fixed by `want`.
  std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput(0, kSampleRate));
  want.userdata = out.get();
  // The last 0 allows no changes to the format, so SDL converts for the hardware and Fill can
  // count on stereo floats.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (device == 0) {
    if (error) *error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  out->device_ = device;
  // SDL opens devices paused, so Fill is not called until here.
  SDL_PauseAudioDevice(device, 0);
  return out;
}

SdlAudioOutput::~SdlAudioOutput() {
  // Closing stops the callback before mixer_ is destroyed, which happens after this body.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Fill(void* self, uint8_t* stream, int bytes) {
  auto* out = static_cast<SdlAudioOutput*>(self);
  // A frame is 8 bytes, two 4-byte floats: 8192 bytes make 1024 frames.
  const int frames = bytes / static_cast<int>(sizeof(float) * kChannels);
  out->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
}

uint32_t SdlAudioOutput::Play(const VoiceRequest& request) {
  Lock lock(device_);
  // The result is computed before the lock's destructor lets the callback run again.
  return mixer_.Start(request);
}

void SdlAudioOutput::Stop(uint32_t voice, float fadeSeconds) {
  Lock lock(device_);
  mixer_.Stop(voice, fadeSeconds);
}

void SdlAudioOutput::SetTrackGain(Track track, float gain) {
  Lock lock(device_);
  mixer_.SetTrackGain(track, gain);
}

bool SdlAudioOutput::IsPlaying(uint32_t voice) const {
  Lock lock(device_);
  return mixer_.IsPlaying(voice);
}

void SdlAudioOutput::SetPaused(bool paused) { SDL_PauseAudioDevice(device_, paused ? 1 : 0); }

}  // namespace ps
