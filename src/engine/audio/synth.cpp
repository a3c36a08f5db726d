/*
 * Turns a sound description into samples in four steps: parts become a flat list of voices, the
 * voices or the bars give the clip's length, each voice is added into a zeroed buffer, and the sum
 * is scaled to the wanted peak. The length must be settled before rendering, since the buffer's
 * size decides where voices wrap or are cut off. Voices point into the description's instruments,
 * so they must not outlive it.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

#include "engine/core/math.h"

namespace ps {
namespace {

constexpr float kTwoPi = 2 * kPi;

// One note of one instrument, with times in seconds.
struct Voice {
  float start = 0;
  float hertz = 440;
  float length = 0.1f;
  float gain = 1;
  const Instrument* instrument = nullptr;
  uint32_t seed = 1;
};

// Keeps the fractional part, also below zero: 1.25 gives 0.25 and -0.25 gives 0.75.
float Wrap01(float p) { return p - std::floor(p); }

// Phase is in cycles, 0 up to 1, and the result lies in -1..1. Only the noise wave reads and
// advances the generator state; it ignores the phase.
float Oscillator(Wave wave, float phase, uint32_t& noise) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * phase);
    case Wave::Triangle:
      return 1 - 4 * std::fabs(phase - 0.5f);
    case Wave::Square:
      return phase < 0.5f ? 1.0f : -1.0f;
    case Wave::Saw:
      return 2 * phase - 1;
    case Wave::Noise:
      // A xorshift step. A state of zero would stay zero for good, giving a constant instead of
      // noise.
      noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
      return static_cast<float>(noise) / 2147483648.0f - 1.0f;
  }
  return 0;
}

// Attack to 1, decay to the sustain level, hold until the note ends, then release to silence.
float Envelope(const Instrument& in, float t, float length) {
  // With attack 0.1, decay 0.2 and sustain 0.5, the level at 0.2 s is 1 - 0.5 * 0.1 / 0.2 = 0.75.
  // An attack or decay of zero fails its comparison, so it is never divided by.
  auto level = [&](float u) {
    if (u < in.attack) return u / in.attack;
    if (u < in.attack + in.decay) return 1 - (1 - in.sustain) * (u - in.attack) / in.decay;
    return in.sustain;
  };
  if (t < length) return level(t);
  if (in.release <= 0) return 0.0f;
  const float r = 1 - (t - length) / in.release;
  // Release starts from the level reached when the note ended, so a note shorter than its attack
  // doesn't jump to full level. Halfway through the release a quarter of that level is left.
  return r > 0 ? level(length) * r * r : 0.0f;  // squared: a soft tail rather than a ramp
}

float SweepSemitones(const Instrument& in, float t) {
  if (in.sweepSemitones == 0) return 0;
  const float x = std::min(t / in.sweepSeconds, 1.0f);
  // Eases out: a 12 semitone sweep has covered 9 at half of its time, then holds at 12 once the
  // time is up.
  return in.sweepSemitones * (1 - (1 - x) * (1 - x));
}

// Adds to the buffer rather than overwriting it, so voices mix and their order doesn't shape the
// sound beyond rounding.
void RenderVoice(const Voice& v, int sampleRate, bool wrap, std::vector<float>& out) {
  const Instrument& in = *v.instrument;
  const float dt = 1.0f / static_cast<float>(sampleRate);
  const int count = static_cast<int>((v.length + in.release) * static_cast<float>(sampleRate)) + 1;
  const int first = static_cast<int>(std::lround(v.start * static_cast<float>(sampleRate)));
  // Coefficient of a one-pole lowpass; 1 makes the filter pass its input unchanged.
  const float lowpass = in.lowpassHz > 0 ? 1 - std::exp(-kTwoPi * in.lowpassHz * dt) : 1;
  // A frequency ratio: 1200 cents are an octave and would give 2.
  const float detune = std::pow(2.0f, in.detuneCents / 1200);
  const bool glides = in.sweepSemitones != 0 || in.vibratoHz > 0;  // else the pitch is worked out once
  // Partials fade by a constant factor per sample.
  std::vector<float> partialPhase(in.partials.size(), 0.0f), partialFade(in.partials.size(), 1.0f),
      partialFall(in.partials.size(), 1.0f);
  for (size_t p = 0; p < in.partials.size(); ++p)
    if (in.partials[p].decaySeconds > 0) partialFall[p] = std::exp(-dt / in.partials[p].decaySeconds);
  float phase = 0, phase2 = 0.25f, filtered = 0;
  // The multiplier spreads neighbouring seeds far apart, so that consecutive noise voices don't
  // start from similar states.
  uint32_t noise = v.seed * 2654435761u + 1;
  const int size = static_cast<int>(out.size());
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) * dt;
    float hz = v.hertz;
    if (glides) {
      const float vibrato = in.vibratoHz > 0 ? in.vibratoCents / 100 * std::sin(kTwoPi * in.vibratoHz * t) : 0;
      hz *= std::pow(2.0f, (SweepSemitones(in, t) + vibrato) / 12);
    }
    float s = Oscillator(in.wave, phase, noise);
    // Averaged, so the detuned pair stays within the range of a single oscillator.
    if (in.detuneCents != 0) s = 0.5f * (s + Oscillator(in.wave, phase2, noise));
    for (size_t p = 0; p < in.partials.size(); ++p) {
      s += in.partials[p].gain * partialFade[p] * std::sin(kTwoPi * partialPhase[p]);
      partialFade[p] *= partialFall[p];
      // Phases are accumulated rather than worked out from t, so a gliding pitch changes the speed
      // of the wave without a jump in it.
      partialPhase[p] = Wrap01(partialPhase[p] + hz * in.partials[p].ratio * dt);
    }
    filtered += lowpass * (s - filtered);
    phase = Wrap01(phase + hz * dt);
    phase2 = Wrap01(phase2 + hz * detune * dt);
    int at = first + i;
    // In a one-second loop at 48000 Hz, sample 48010 lands on sample 10.
    if (wrap) at %= size;
    if (at >= size) break;
    out[static_cast<size_t>(at)] += filtered * Envelope(in, t, v.length) * v.gain;
  }
}

float Octaves(int octave) { return std::pow(2.0f, static_cast<float>(octave)); }

// Turns every part into voices with times in seconds.
std::vector<Voice> Voices(const SoundDescription& d) {
  // A tempo of 120 gives beats of 0.5 s. Without a tempo a beat lasts one second, so notes can be
  // written in seconds.
  const float beat = d.tempo > 0 ? 60 / d.tempo : 1;
  const float key = std::pow(2.0f, d.transpose / 12);
  std::vector<Voice> voices;
  auto add = [&](const Part& part, float startBeats, float hz, float lengthBeats, float velocity) {
    // The seed is the voice's place in the list, counted from 1, so noise differs between voices
    // yet repeats from run to run.
    voices.push_back({startBeats * beat, hz * key, lengthBeats * beat, part.volume * velocity,
                      &d.instruments[static_cast<size_t>(part.instrument)], static_cast<uint32_t>(voices.size() + 1)});
  };
  for (const Part& part : d.parts) {
    if (part.style == PartStyle::Notes) {
      for (const Note& n : part.notes)
        for (float hz : n.hertz) add(part, n.start, hz, n.length, n.velocity);
      continue;
    }
    for (size_t bar = 0; bar < d.chords.size(); ++bar) {
      const std::vector<float>& chord = d.chords[bar];
      // An empty chord is a bar of rest: its time still passes. Skipping it also protects front()
      // and the division by the chord's size below.
      if (chord.empty()) continue;
      const float barStart = static_cast<float>(bar) * d.beatsPerBar;
      const float shift = Octaves(part.octave);
      if (part.style == PartStyle::Hold) {
        for (float hz : chord) add(part, barStart, hz * shift, static_cast<float>(d.beatsPerBar), 1);
      } else if (part.style == PartStyle::Bass) {
        for (float b : part.beats) add(part, barStart + b, chord.front() * shift, part.noteBeats, 1);
      } else if (!part.pattern.empty()) {
        const int steps = static_cast<int>(std::lround(d.beatsPerBar / part.step));
        const int n = static_cast<int>(chord.size());
        for (int k = 0; k < steps; ++k) {
          // Pattern entries index chord notes and climb an octave past the last: in a three-note
          // chord, 4 is the second note one octave up (4 % 3 = 1, 4 / 3 = 1). Negative entries
          // count as 0, and a short pattern repeats until the bar is full.
          const int index = std::max(part.pattern[static_cast<size_t>(k) % part.pattern.size()], 0);
          const float hz = chord[static_cast<size_t>(index % n)] * Octaves(index / n) * shift;
          // The first step of each bar is accented; the others play at 0.8.
          add(part, barStart + k * part.step, hz, part.noteBeats, k == 0 ? 1.0f : 0.8f);
        }
      }
    }
  }
  return voices;
}

float ClipSeconds(const SoundDescription& d, const std::vector<Voice>& voices) {
  // A loop lasts exactly its bars, whatever rings on: 4 chords of 4 beats at tempo 120 make 8 s. A
  // one-shot instead lasts until its latest release has ended.
  if (d.loop) return static_cast<float>(d.chords.size()) * d.beatsPerBar * 60 / d.tempo;
  float end = 0;
  for (const Voice& v : voices) end = std::max(end, v.start + v.length + v.instrument->release);
  return end;
}

}  // namespace

PcmClip Synthesize(const SoundDescription& description, int sampleRate) {
  assert(sampleRate > 0);
  const std::vector<Voice> voices = Voices(description);
  PcmClip clip;
  clip.sampleRate = sampleRate;
  clip.loop = description.loop;
  clip.samples.assign(static_cast<size_t>(SaturateToInt32(ClipSeconds(description, voices) * sampleRate)), 0.0f);
  // Must come before rendering, where a wrapped position is taken modulo the buffer's size.
  if (clip.samples.empty()) return clip;
  // In a loop a note ringing past the end sounds again from the start, so the repeat has no seam.
  for (const Voice& v : voices) RenderVoice(v, sampleRate, description.loop, clip.samples);
  float peak = 0;
  for (float s : clip.samples) peak = std::max(peak, std::fabs(s));
  // A silent clip has no peak to divide by and stays silent. Otherwise the loudest sample ends at
  // the described peak: 2 scaled to 0.5 multiplies everything by 0.25.
  if (peak > 0)
    for (float& s : clip.samples) s *= description.peak / peak;
  return clip;
}

}  // namespace ps
