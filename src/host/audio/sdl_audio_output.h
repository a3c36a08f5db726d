#pragma once
// Sound through SDL's audio callback. The mixer runs on SDL's audio thread; every change from the game
// is made with the device locked, so the two never touch the mix at once.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_output.h"

namespace ps {

class SdlAudioOutput final : public AudioOutput {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr int kChannels = 2;
  static constexpr int kBufferFrames = 1024;  // about 21 ms: low enough for taps, safe for software mixing

  // Opens the default device, or returns nullptr and says why in *error when there is none.
  static std::unique_ptr<SdlAudioOutput> Open(std::string* error);
  ~SdlAudioOutput() override;

  int sampleRate() const override { return mixer_.sampleRate(); }
  uint32_t Play(const VoiceRequest& request) override;
  void Stop(uint32_t voice, float fadeSeconds) override;
  void SetTrackGain(Track track, float gain) override;
  bool IsPlaying(uint32_t voice) const override;
  void SetPaused(bool paused) override;

 private:
  SdlAudioOutput(uint32_t device, int sampleRate) : device_(device), mixer_(sampleRate, kChannels) {}
  static void Fill(void* self, uint8_t* stream, int bytes);
  class Lock;

  uint32_t device_;
  Mixer mixer_;
};

}  // namespace ps
