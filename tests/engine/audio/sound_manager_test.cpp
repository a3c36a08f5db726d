#include "engine/audio/sound_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace ps {
namespace {

float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

// A clip whose every sample is its index scaled, so that resampling can be read off the output.
PcmClip Ramp(int n, float scale) {
  PcmClip c;
  for (int i = 0; i < n; ++i) c.samples.push_back(scale * static_cast<float>(i) / n);
  return c;
}

class SoundManagerTest : public ::testing::Test {
 protected:
  SoundManagerTest() : world(Config()), sound(world.Get<SoundManager>()) {
    auto out = std::make_unique<NullAudioOutput>(48000);
    output = out.get();
    sound.SetOutput(std::move(out));
    sound.library().Add("ramp", Ramp(1000, 0.5f));
    PcmClip flat;
    flat.samples.assign(48000, 0.5f);
    sound.library().Add("flat", flat);
  }
  static WorldConfig Config() {
    WorldConfig c;
    c.assetDir = std::string(PLATESTACK_SOURCE_DIR) + "/assets";
    return c;
  }
  World world;
  SoundManager& sound;
  NullAudioOutput* output = nullptr;
};

TEST_F(SoundManagerTest, ThirtyTwoShippedSoundsAtOnceStayBelowFullScale) {
  const char* ids[] = {"pickup", "drop", "money", "pay", "unlock", "upgrade", "level_up", "button"};
  for (int i = 0; i < 32; ++i) EXPECT_NE(sound.PlaySound(ids[i % 8], Track::Effects, 1, 1 + 0.01f * i), 0u);
  const std::vector<float> mix = output->Render(48000);
  EXPECT_LT(Peak(mix), 1.0f);
  EXPECT_GT(Peak(mix), 0.5f);  // loud, so the limiter was at work rather than the sounds being quiet
}

TEST_F(SoundManagerTest, AQuietSoundPassesThroughUnchanged) {
  sound.PlaySound("ramp", Track::Effects, 0.5f);
  const std::vector<float> mix = output->Render(1200);
  for (int i : {0, 1, 500, 999}) EXPECT_NEAR(mix[static_cast<size_t>(i)], 0.25f * i / 1000, 1e-6f) << i;
  EXPECT_EQ(mix[1000], 0.0f);  // over when the clip is
}

TEST_F(SoundManagerTest, PitchResamples) {
  const uint32_t voice = sound.PlaySound("ramp", Track::Effects, 1, 2);
  const std::vector<float> mix = output->Render(400);
  EXPECT_NEAR(mix[100], 0.5f * 200 / 1000, 1e-6f);  // twice as fast through the clip
  EXPECT_NEAR(mix[99] * 0.5f + mix[100] * 0.5f, 0.5f * 199 / 1000, 1e-6f);
  output->Render(200);
  EXPECT_FALSE(output->IsPlaying(voice));  // and over in half the time
}

TEST_F(SoundManagerTest, TrackVolumeAndMute) {
  sound.PlaySound("flat", Track::Music);
  sound.PlaySound("flat", Track::Ui);
  sound.SetVolume(Track::Music, 0.5f);
  sound.SetMuted(Track::Ui, true);
  const std::vector<float> mix = output->Render(4800);  // past the gain glide
  EXPECT_NEAR(mix.back(), 0.25f, 1e-5f);
  // The first samples still carry both tracks at full gain: a change glides in rather than clicking.
  EXPECT_NEAR(mix.front(), Mixer::kCeiling, 1e-5f);
  sound.SetMuted(Track::Ui, false);
  EXPECT_TRUE(sound.volume(Track::Ui) == 1.0f && !sound.muted(Track::Ui));
  EXPECT_NEAR(output->Render(4800).back(), 0.75f, 1e-5f);
  sound.SetVolume(Track::Effects, std::nanf(""));
  EXPECT_EQ(sound.volume(Track::Effects), 1.0f);
}

TEST_F(SoundManagerTest, TheNullOutputRecordsWhatPlayed) {
  sound.PlaySound("money", Track::Ui, 0.7f, 1.2f);
  EXPECT_EQ(sound.PlaySound("no_such_sound"), 0u);
  ASSERT_EQ(output->played().size(), 1u);
  const VoiceRequest& r = output->played()[0];
  EXPECT_EQ(r.soundId, "money");
  EXPECT_EQ(r.track, Track::Ui);
  EXPECT_FLOAT_EQ(r.volume, 0.7f);
  EXPECT_FLOAT_EQ(r.pitch, 1.2f);
  EXPECT_FALSE(r.clip);
}

TEST_F(SoundManagerTest, EachSceneStartsItsMusic) {
  world.RegisterScene("juice", [](World&) {});
  world.RegisterScene("sushi", [](World&) {});
  sound.SetSceneMusic("juice", "music_juice_bar");
  sound.SetSceneMusic("sushi", "ramp");
  world.OpenSceneNow("juice");
  world.Frame(0.02);
  EXPECT_EQ(sound.currentMusic(), "music_juice_bar");
  world.Frame(0.02);
  EXPECT_EQ(output->played().size(), 1u);  // still the same loop, not restarted
  world.LoadScene("sushi");
  world.Frame(0.02);
  world.Frame(0.02);
  EXPECT_EQ(sound.currentMusic(), "ramp");
  ASSERT_EQ(output->played().size(), 2u);
  EXPECT_TRUE(output->played()[1].loop);
  EXPECT_EQ(output->played()[1].track, Track::Music);
  // A loop keeps playing past its length.
  output->Render(5000);
  EXPECT_GT(Peak(output->Render(500)), 0.0f);
  sound.StopMusic();
  output->Render(48000);
  EXPECT_EQ(output->mixer().activeVoices(), 0);
}

TEST_F(SoundManagerTest, WhenVoicesRunOutTheOldestEffectGivesWay) {
  const uint32_t first = sound.PlaySound("flat");
  uint32_t last = 0;
  for (int i = 0; i < Mixer::kMaxVoices; ++i) last = sound.PlaySound("flat");
  EXPECT_FALSE(output->IsPlaying(first));
  EXPECT_TRUE(output->IsPlaying(last));
  EXPECT_EQ(output->mixer().activeVoices(), Mixer::kMaxVoices);
}

}  // namespace
}  // namespace ps
