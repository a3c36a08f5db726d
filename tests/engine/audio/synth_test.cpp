/*
 * Checks how note names become frequencies, which faults the description parser reports and what
 * samples Synthesize renders. The tests on shipped sounds go through Read, which turns a JSON file
 * into a SoundDescription, while the others parse JSON written inline. Peak reduces rendered
 * samples to one loudness figure. The tests share nothing but the sound directory's path, so their
 * order does not matter.
 */
#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/sound_description.h"

namespace ps {
namespace {

const std::string kSounds = std::string(PLATESTACK_SOURCE_DIR) + "/assets/sounds";

// Uses EXPECT, since ASSERT needs a function returning void. After a failed parse the caller
// therefore goes on with a default description.
SoundDescription Read(const std::string& id) {
  std::ifstream file(kSounds + "/" + id + ".json");
  std::stringstream text;
  text << file.rdbuf();
  std::string error;
  auto d = ParseSoundDescription(text.str(), id, &error);
  EXPECT_TRUE(d) << id << ": " << error;
  return d.value_or(SoundDescription{});
}

float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

TEST(NoteHertz, NamesGiveEqualTemperedPitches) {
  struct Case {
    const char* name;
    float hertz;
  };
  // Each semitone is a factor of 2^(1/12) from A4 = 440: C4 lies nine below, 440 * 2^(-9/12) =
  // 261.626.
  for (const Case& c : {Case{"A4", 440}, Case{"A3", 220}, Case{"C4", 261.626f}, Case{"C#5", 554.365f},
                        Case{"Bb3", 233.082f}, Case{"E7", 2637.02f}}) {
    auto hz = NoteHertz(c.name);
    ASSERT_TRUE(hz) << c.name;
    EXPECT_NEAR(*hz, c.hertz, 0.01f) << c.name;
  }
  for (const char* bad : {"", "H4", "A", "A44", "C#", "4A"}) EXPECT_FALSE(NoteHertz(bad)) << bad;
}

TEST(SoundDescription, BrokenDescriptionsSayWhy) {
  struct Case {
    const char* json;
    const char* mentions;
  };
  const Case cases[] = {
      {"{", "parse"},
      {R"({"instruments": {"a": {"wave": "organ"}}, "parts": []})", "organ"},
      {R"({"instruments": {"a": {}}, "parts": [{"instrument": "b", "notes": []}]})", "'b'"},
      {R"({"instruments": {"a": {}}, "parts": [{"instrument": "a", "notes": [[0, "X9", 1]]}]})", "X9"},
      {R"({"peak": 3, "instruments": {"a": {}}, "parts": []})", "peak"},
      {R"({"loop": true, "instruments": {"a": {}}, "parts": []})", "tempo"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseSoundDescription(c.json, "t", &error)) << c.json;
    // The message must name the culprit, not just report failure. 'b' is searched for with its
    // quotes so that a stray letter b cannot satisfy the check.
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.json << " -> " << error;
  }
}

TEST(Synth, EveryShippedSoundRendersSoftAndToItsPeak) {
  std::vector<std::string> ids;
  for (const auto& e : std::filesystem::directory_iterator(kSounds))
    if (e.path().extension() == ".json") ids.push_back(e.path().stem().string());
  // Directory order is unspecified; sorting keeps the order of failures stable.
  std::sort(ids.begin(), ids.end());
  // Without a minimum count, an empty directory would pass with nothing checked.
  ASSERT_GE(ids.size(), 15u);
  for (const std::string& id : ids) {
    const SoundDescription d = Read(id);
    const PcmClip clip = Synthesize(d);
    ASSERT_FALSE(clip.samples.empty()) << id;
    EXPECT_NEAR(Peak(clip.samples), d.peak, 1e-4f) << id;
    EXPECT_LE(d.peak, 0.5f) << id << " is louder than the mix leaves room for";
    if (clip.loop) {
      EXPECT_GT(clip.seconds(), 8.0f) << id;
    } else {
      EXPECT_LT(clip.seconds(), 1.6f) << id << " is an effect and should be short";
      // Effects end in silence, not cut off mid-wave.
      EXPECT_LT(std::fabs(clip.samples.back()), 0.01f) << id;
    }
  }
}

TEST(Synth, TheSameDescriptionGivesTheSameSamples) {
  // pay has a noise layer, which must come from its own seed, not from anything that varies.
  const SoundDescription d = Read("pay");
  const PcmClip a = Synthesize(d);
  const PcmClip b = Synthesize(d);
  EXPECT_EQ(a.samples, b.samples);
}

TEST(Synth, ALoopRingsOverItsEndIntoItsStart) {
  // One long note starting just before the end of a one-bar loop must sound at the loop's start.
  const char* json = R"({"tempo": 60, "beatsPerBar": 4, "loop": true, "chords": [["A4"]],
    "instruments": {"a": {"attack": 0, "decay": 0, "sustain": 1, "release": 0}},
    "parts": [{"instrument": "a", "notes": [[3.5, "A4", 1.0]]}]})";
  auto d = ParseSoundDescription(json, "t", nullptr);
  ASSERT_TRUE(d);
  // At 1000 samples a second, four beats at tempo 60 make 4 s, or 4000 samples. The note runs from
  // 3.5 s to 4.5 s, so its last 500 samples wrap round to the start.
  const PcmClip clip = Synthesize(*d, 1000);
  ASSERT_EQ(clip.samples.size(), 4000u);
  // This stretch lies after the wrapped tail and before sample 3500, where the note starts.
  EXPECT_EQ(Peak({clip.samples.begin() + 1000, clip.samples.begin() + 3400}), 0.0f);
  EXPECT_GT(Peak({clip.samples.begin(), clip.samples.begin() + 400}), 0.1f);
}

TEST(Synth, TransposeShiftsEveryNote) {
  // An octave up has twice the zero crossings.
  const char* base = R"({"instruments": {"a": {"attack": 0, "decay": 0, "sustain": 1, "release": 0}},
    "parts": [{"instrument": "a", "notes": [[0, 100, 1.0]]}]})";
  auto d = ParseSoundDescription(base, "t", nullptr);
  ASSERT_TRUE(d);
  auto crossings = [](const PcmClip& c) {
    int n = 0;
    // Zero counts as positive here, so touching zero from above is no crossing.
    for (size_t i = 1; i < c.samples.size(); ++i) n += (c.samples[i - 1] < 0) != (c.samples[i] < 0);
    return n;
  };
  const int low = crossings(Synthesize(*d));
  d->transpose = 12;
  const int high = crossings(Synthesize(*d));
  // A 100 Hz wave crosses zero twice a cycle, about 200 times in one second; the margin of 2
  // covers its ends.
  EXPECT_NEAR(low, 200, 2);
  EXPECT_NEAR(high, 400, 2);
}

}  // namespace
}  // namespace ps
