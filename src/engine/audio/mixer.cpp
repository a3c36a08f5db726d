/*
 * Turns voices into output frames: Start queues a clip with its resampling step, and Mix pulls a
 * sample per voice for each frame, scales it by the track gain, limits the sum and copies it to
 * every channel. Stop only sets a fade rate; the voice leaves the list at the end of the Mix call
 * in which its fade runs out. There is no locking here.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace ps {
namespace {

float Sanitise(float v, float fallback, float min, float max) {
  return std::isfinite(v) ? std::clamp(v, min, max) : fallback;
}

}  // namespace

Mixer::Mixer(int sampleRate, int channels)
    : sampleRate_(std::max(sampleRate, 1)),
      channels_(std::max(channels, 1)),
      release_(std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(sampleRate_)))) {}

uint32_t Mixer::Start(const VoiceRequest& request) {
  if (!request.clip || request.clip->samples.empty()) return 0;
  if (static_cast<int>(voices_.size()) >= kMaxVoices) StealOldestEffect();
  Voice v{nextId_++, request};
  v.request.volume = Sanitise(request.volume, 1, 0, 1);
  v.request.pitch = Sanitise(request.pitch, 1, 0.25f, 4);
  // Clip samples to advance per output sample: a 24000 Hz clip at pitch 2 in a 48000 Hz mix steps
  // by exactly 1.
  v.step = static_cast<double>(v.request.pitch) * request.clip->sampleRate / sampleRate_;
  // Id 0 means no voice, so the counter skips it when it wraps.
  if (nextId_ == 0) nextId_ = 1;
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

void Mixer::Stop(uint32_t voice, float fadeSeconds) {
  for (Voice& v : voices_) {
    if (v.id != voice) continue;
    const float samples = std::max(Sanitise(fadeSeconds, 0, 0, 10) * sampleRate_, 1.0f);
    // Half a second at 48000 Hz gives 1/24000 per sample. The larger step wins, so a second Stop
    // can hasten a fade but never slow it.
    v.fadeStep = std::max(v.fadeStep, 1 / samples);
  }
}

void Mixer::StopAll() { voices_.clear(); }

void Mixer::SetTrackGain(Track track, float gain) { targetGain_[TrackIndex(track)] = Sanitise(gain, 0, 0, 1); }

bool Mixer::IsPlaying(uint32_t voice) const {
  return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

// Voices stand in start order, so the first that does not loop is the oldest effect; when all of
// them loop, the oldest loop goes.
void Mixer::StealOldestEffect() {
  auto it = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.request.loop; });
  voices_.erase(it != voices_.end() ? it : voices_.begin());
}

// Linear interpolation between neighbouring samples; a loop reads across its end into its start.
float Mixer::NextSample(Voice& v) const {
  const std::vector<float>& s = v.request.clip->samples;
  const size_t n = s.size();
  const size_t i = static_cast<size_t>(v.position);
  const float frac = static_cast<float>(v.position - static_cast<double>(i));
  const float a = s[i];
  const float b = i + 1 < n ? s[i + 1] : (v.request.loop ? s[0] : 0.0f);
  v.position += v.step;
  if (v.request.loop && v.position >= static_cast<double>(n))
    v.position = std::fmod(v.position, static_cast<double>(n));
  // Lowered before use, so a fade step of 1 silences the very next sample.
  v.fade = std::max(v.fade - v.fadeStep, 0.0f);
  return (a + (b - a) * frac) * v.request.volume * v.fade;
}

// A peak follower that jumps up at once and falls back slowly: the gain it sets keeps |out| <= kCeiling
// for every input, and quiet mixes pass through untouched.
float Mixer::Limit(float x) {
  if (!std::isfinite(x)) x = 0;
  // A peak of 1.8 sets the gain to 0.9 / 1.8 = 0.5.
  envelope_ = std::max(std::fabs(x), envelope_ * release_);
  const float y = envelope_ > kCeiling ? x * (kCeiling / envelope_) : x;
  return std::clamp(y, -kCeiling, kCeiling);
}

void Mixer::Mix(float* out, int frames) {
  const float ramp = 1.0f / (kGainRampSeconds * sampleRate_);
  for (int f = 0; f < frames; ++f) {
    float sum = 0;
    for (size_t t = 0; t < kTrackCount; ++t) gain_[t] = MoveTowards(gain_[t], targetGain_[t], ramp);
    for (Voice& v : voices_) {
      // Finished voices stay listed until the block ends; this skip keeps NextSample from reading
      // past the clip.
      if (v.position >= static_cast<double>(v.request.clip->samples.size()) || v.fade <= 0) continue;
      sum += NextSample(v) * gain_[TrackIndex(v.request.track)];
    }
    const float y = Limit(sum);
    for (int c = 0; c < channels_; ++c) out[f * channels_ + c] = y;
  }
  std::erase_if(voices_, [](const Voice& v) {
    return v.fade <= 0 || (!v.request.loop && v.position >= static_cast<double>(v.request.clip->samples.size()));
  });
}

}  // namespace ps
