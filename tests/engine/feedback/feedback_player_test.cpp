/*
 * Checks when a FeedbackPlayer fires its entries and what each kind of entry does. The fixture
 * gives the world's SoundManager an output that records requests instead of sounding them, and
 * puts the player on an object called "button". Tests fill the player's entries, call Play, step
 * game time with Run and then look at the record, the transform or a counter.
 */
#include "engine/feedback/feedback_player.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/sound_manager.h"
#include "engine/feedback/haptics.h"

namespace ps {
namespace {

constexpr double kFrame = 0.02;

class FeedbackTest : public ::testing::Test {
 protected:
  FeedbackTest() {
    auto out = std::make_unique<NullAudioOutput>();
    // The raw pointer is taken before ownership moves to the SoundManager below; the tests read
    // the record through it.
    output = out.get();
    SoundManager& sound = world.Get<SoundManager>();
    sound.SetOutput(std::move(out));
    PcmClip tick;
    tick.samples.assign(100, 0.1f);
    sound.library().Add("tick", tick);
    // Both ids share one clip, since the tests tell sounds apart by id alone.
    sound.library().Add("tock", tick);
    player = &world.CreateObject("button").AddComponent<FeedbackPlayer>();
  }
  // Pitch range 1 to 1 and volume 1, so only the id and timing vary.
  static FeedbackEntry Sound(const char* id, float delay = 0, float duration = 0) {
    return {delay, duration, SoundFeedback{id, Track::Ui, 1, 1, 1}};
  }
  std::vector<std::string> Played() const {
    std::vector<std::string> ids;
    for (const VoiceRequest& r : output->played()) ids.push_back(r.soundId);
    return ids;
  }
  // Runs frames until `seconds` of game time have passed.
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest frame count; plain truncation could lose a frame when a
    // quotient such as 0.06 / 0.02 lands just under 3.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) world.Frame(kFrame);
  }
  World world;
  NullAudioOutput* output = nullptr;
  FeedbackPlayer* player = nullptr;
};

using Ids = std::vector<std::string>;

TEST_F(FeedbackTest, PitchIsPickedInTheRangeTheGameSets) {
  player->entries.push_back({0, 0, SoundFeedback{"tick", Track::Effects, 0.9f, 1.1f, 0.8f}});
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(player->Play());
  // First points into the player's own entries, so the change holds from the next Play on.
  player->First<SoundFeedback>()->minPitch = 1.5f;  // the next item on a stack sounds higher
  player->First<SoundFeedback>()->maxPitch = 1.5f;
  player->Play();
  ASSERT_EQ(output->played().size(), 101u);
  float lo = 10, hi = 0;
  // Leaves out the 101st request, whose pitch of 1.5 would break the range check.
  for (int i = 0; i < 100; ++i) {
    const VoiceRequest& r = output->played()[static_cast<size_t>(i)];
    lo = std::min(lo, r.pitch);
    hi = std::max(hi, r.pitch);
    EXPECT_FLOAT_EQ(r.volume, 0.8f);
  }
  EXPECT_GE(lo, 0.9f);
  EXPECT_LE(hi, 1.1f);
  EXPECT_GT(hi - lo, 0.15f);  // spread over the range, not stuck at one end
  EXPECT_FLOAT_EQ(output->played().back().pitch, 1.5f);
}

TEST_F(FeedbackTest, DelaysTogetherAndInSequence) {
  struct Case {
    bool sequential;
    std::vector<std::pair<double, Ids>> expected;  // after this many seconds, these have played
  };
  // Entries: tick after 0.1 s lasting 0.1 s, tock after 0.04 s; the player waits 0.05 s first. The checks
  // fall between frames, clear of the moments the entries are due.
  const Case cases[] = {
      {false, {{0.08, {}}, {0.10, {"tock"}}, {0.14, {"tock"}}, {0.16, {"tock", "tick"}}}},
      {true, {{0.14, {}}, {0.16, {"tick"}}, {0.28, {"tick"}}, {0.30, {"tick", "tock"}}}},
  };
  for (const Case& c : cases) {
    // All cases share one output, so sounds from the case before must be dropped.
    output->ClearRecord();
    // Together, tock is due at 0.05 + 0.04 = 0.09 s and tick at 0.05 + 0.1 = 0.15 s. In sequence,
    // tick still comes at 0.15 s but lasts until 0.25 s, and tock's own delay counts from there:
    // 0.29 s.
    player->entries = {Sound("tick", 0.1f, 0.1f), Sound("tock", 0.04f)};
    player->sequential = c.sequential;
    player->initialDelay = 0.05f;
    ASSERT_TRUE(player->Play());
    double t = 0;
    for (const auto& [at, ids] : c.expected) {
      Run(at - t);
      t = at;
      EXPECT_EQ(Played(), ids) << (c.sequential ? "sequence" : "together") << " at " << at;
    }
    Run(0.1);
    EXPECT_FALSE(player->IsPlaying());
  }
}

TEST_F(FeedbackTest, ASoundWithoutDelayPlaysDuringPlayAndCooldownHoldsRepeatsBack) {
  player->entries = {Sound("tick")};
  player->cooldown = 0.1f;
  EXPECT_TRUE(player->Play());
  EXPECT_EQ(Played(), Ids{"tick"});
  Run(0.06);
  EXPECT_FALSE(player->Play());
  Run(0.06);
  // 0.12 s after the first play, but only 0.06 s after the refused one: a refusal must not start
  // the cooldown again.
  EXPECT_TRUE(player->Play());
  EXPECT_EQ(Played(), (Ids{"tick", "tick"}));
}

TEST_F(FeedbackTest, APunchSwellsAndSettlesBackAndStopRestores) {
  Transform& t = player->transform();
  t.SetLocalScale({2, 2, 2});
  PunchFeedback punch;
  punch.amount = {0.5f, 0.5f, 0.5f};
  player->entries = {{0, 0.3f, punch}};
  player->Play();
  float largest = 0;
  // Ten frames cover 0.2 s of the 0.3 s punch. The maximum is tracked because the moment of the
  // peak is not fixed here.
  for (int i = 0; i < 10; ++i) {
    world.Frame(kFrame);
    largest = std::max(largest, t.localScale().x);
  }
  // The swell has to go past the scale of 2 plus the amount of 0.5.
  EXPECT_GT(largest, 2.5f);
  EXPECT_TRUE(player->IsPlaying());
  Run(0.2);
  EXPECT_FALSE(player->IsPlaying());
  // Compared exactly: the scale must be put back, not just come close, or repeated punches would
  // drift.
  EXPECT_EQ(t.localScale(), Vec3(2, 2, 2));

  player->entries = {{0, 1, PunchFeedback{PunchFeedback::Mode::Position, nullptr, {1, 1, 1}, 6, 0.35f}}};
  player->Play();
  Run(0.04);
  EXPECT_NE(t.localPosition(), Vec3(0));
  // Only 0.04 s into a 1 s punch, so it is Stop that puts the position back, not the punch running
  // out.
  player->Stop();
  EXPECT_EQ(t.localPosition(), Vec3(0));
  EXPECT_FALSE(player->IsPlaying());
}

// Stands for an effect component: counts the "Play" messages it is sent.
class FakeEffect : public Component {
 public:
  explicit FakeEffect(int* plays) : plays_(plays) {}
  // The name is tested first, so other messages are neither counted nor reported as handled; the
  // comparison after the increment just yields true.
  bool OnMessage(std::string_view name) override { return name == "Play" && ++*plays_ > 0; }

 private:
  int* plays_;
};

TEST_F(FeedbackTest, HapticsParticlesAndSceneLoad) {
  world.RegisterScene("shop", [](World&) {});
  int particles = 0, sparkles = 0;
  // A child of the player's object, which the third entry reaches by name instead of through a
  // callback.
  GameObject& sparkle = world.CreateObject("sparkle", &player->transform());
  sparkle.AddComponent<FakeEffect>(&sparkles);
  player->entries = {{0, 0, HapticFeedback{0.05f}},
                     {0, 0, ParticlesFeedback{[&] { ++particles; }, {}}},
                     {0, 0, ParticlesFeedback{nullptr, "sparkle"}},
                     {0.05f, 0, SceneFeedback{}}};
  player->First<SceneFeedback>()->scene = "shop";
  Haptics& haptics = world.Get<Haptics>();
  float sent = 0;
  haptics.device = [&](float seconds) { sent = seconds; };
  player->Play();
  // Entries without delay act inside Play itself, so no frame is needed before these checks; the
  // scene entry waits 0.05 s.
  EXPECT_EQ(particles, 1);
  EXPECT_EQ(sparkles, 1);
  EXPECT_FLOAT_EQ(sent, 0.05f);
  Run(0.06);
  EXPECT_EQ(world.activeScene(), "shop");

  haptics.enabled = false;  // the player's settings switch
  // The earlier vibration is already in the count, so the check is that it stays unchanged, not
  // that it is zero.
  const int before = haptics.vibrations();
  FeedbackPlayer& again = world.CreateObject("again").AddComponent<FeedbackPlayer>();
  again.entries = {{0, 0, HapticFeedback{}}};
  again.Play();
  EXPECT_EQ(haptics.vibrations(), before);
}

}  // namespace
}  // namespace ps
