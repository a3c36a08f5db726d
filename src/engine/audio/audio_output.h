#pragma once
// Where the mix goes. The sound manager speaks only to this; an output with its own audio thread makes
// each call safe against that thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/mixer.h"

namespace ps {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual int sampleRate() const = 0;
  virtual uint32_t Play(const VoiceRequest& request) = 0;
  virtual void Stop(uint32_t voice, float fadeSeconds) = 0;
  virtual void SetTrackGain(Track track, float gain) = 0;
  virtual bool IsPlaying(uint32_t voice) const = 0;
  // Holds the whole mix back (the game is minimised) without losing what plays.
  virtual void SetPaused(bool /*paused*/) {}
};

// No device: keeps a record of every sound played and mixes on request, for tests and the headless game.
class NullAudioOutput final : public AudioOutput {
 public:
  explicit NullAudioOutput(int sampleRate = 48000) : mixer_(sampleRate, 1) {}
  int sampleRate() const override { return mixer_.sampleRate(); }
  uint32_t Play(const VoiceRequest& request) override;
  void Stop(uint32_t voice, float fadeSeconds) override { mixer_.Stop(voice, fadeSeconds); }
  void SetTrackGain(Track track, float gain) override { mixer_.SetTrackGain(track, gain); }
  bool IsPlaying(uint32_t voice) const override { return mixer_.IsPlaying(voice); }

  // Mixes the next frames (mono) and returns them.
  std::vector<float> Render(int frames);
  // Every request in the order it came, clip left out.
  const std::vector<VoiceRequest>& played() const { return played_; }
  void ClearRecord() { played_.clear(); }
  const Mixer& mixer() const { return mixer_; }

 private:
  Mixer mixer_;
  std::vector<VoiceRequest> played_;
};

}  // namespace ps
