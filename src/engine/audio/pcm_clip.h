#pragma once
// A rendered sound: mono float samples in -1..1 at a sample rate.
#include <vector>

namespace ps {

struct PcmClip {
  int sampleRate = 48000;      // samples per second
  std::vector<float> samples;  // mono, -1..1
  bool loop = false;           // music loops end where they begin, so they can repeat without a seam
  float seconds() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

}  // namespace ps
