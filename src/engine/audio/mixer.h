#pragma once
// Mixes playing clips into interleaved float frames: pitch by resampling, a gain per track, and a peak
// limiter on the sum so that any number of sounds at once stays below full scale.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/pcm_clip.h"
#include "engine/audio/track.h"

namespace ps {

struct VoiceRequest {
  std::string soundId;  // for the record and the log
  std::shared_ptr<const PcmClip> clip;
  Track track = Track::Effects;
  float volume = 1;  // 0..1
  float pitch = 1;   // playback speed, 0.25..4; 2 is an octave up
  bool loop = false;
};

class Mixer {
 public:
  static constexpr int kMaxVoices = 64;             // the oldest effect gives way beyond this
  static constexpr float kCeiling = 0.9f;           // the limiter's output never exceeds this
  static constexpr float kReleaseSeconds = 0.25f;   // how fast the limiter lets go after a loud moment
  static constexpr float kGainRampSeconds = 0.02f;  // track gain changes glide this long, so they never click

  Mixer(int sampleRate, int channels);

  uint32_t Start(const VoiceRequest& request);  // a voice id; 0 when the clip is empty
  // Fades a voice out over fadeSeconds (0 cuts it at once).
  void Stop(uint32_t voice, float fadeSeconds);
  void StopAll();
  void SetTrackGain(Track track, float gain);
  float trackGain(Track track) const { return targetGain_[TrackIndex(track)]; }

  // Fills frames * channels interleaved samples.
  void Mix(float* out, int frames);

  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  int activeVoices() const { return static_cast<int>(voices_.size()); }
  bool IsPlaying(uint32_t voice) const;

 private:
  struct Voice {
    uint32_t id;
    VoiceRequest request;
    double position = 0;  // in clip samples
    double step = 1;      // clip samples per output sample
    float fade = 1;       // 1 until stopped, then falls to 0
    float fadeStep = 0;   // per output sample
  };
  float NextSample(Voice& voice) const;
  void StealOldestEffect();
  float Limit(float x);

  int sampleRate_;
  int channels_;
  uint32_t nextId_ = 1;
  std::vector<Voice> voices_;  // in start order
  std::array<float, kTrackCount> targetGain_{1, 1, 1};
  std::array<float, kTrackCount> gain_{1, 1, 1};
  float release_;       // the limiter's fall per sample
  float envelope_ = 0;  // the limiter's peak follower
};

}  // namespace ps
