#pragma once
// Renders a sound description to PCM. The same description always gives the same samples: noise comes
// from a generator seeded by the note, never from the world's random numbers.
#include "engine/audio/pcm_clip.h"
#include "engine/audio/sound_description.h"

namespace ps {

inline constexpr int kSynthSampleRate = 48000;

PcmClip Synthesize(const SoundDescription& description, int sampleRate = kSynthSampleRate);

}  // namespace ps
