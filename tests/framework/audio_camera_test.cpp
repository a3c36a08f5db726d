/*
 * Drives two components through Hub events: one silences the sound tracks during a rewarded
 * advert, the other moves priority between virtual cameras. The fixture builds a world with the
 * hub, the stored data and the audio handler, then runs one frame before a test starts. The tests
 * emit an event and read volumes, mute flags or priorities right after it, so those effects must
 * happen inside the emit itself.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/sound_manager.h"
#include "framework/audio_handler.h"
#include "framework/camera_handler.h"
#include "framework/data_handler.h"
#include "support/temp_dir.h"

namespace ps {
namespace {

class AudioCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.path());
    world.BeginBatch();
    world.CreateObject("hub").AddComponent<Hub>();
    world.CreateObject("data").AddComponent<DataHandler>().initialData = InitialData::Load(world);
    audio = &world.CreateObject("audio").AddComponent<AudioHandler>();
    world.EndBatch();
    world.Frame(0.02);
  }
  // Declared before the world, so the path exists when the world's initialiser reads it, and the
  // directory outlives the world.
  TempDir dir;
  World world{WorldConfig{.dataDir = dir.path(), .assetDir = PLATESTACK_SOURCE_DIR "/assets"}};
  AudioHandler* audio = nullptr;
};

TEST_F(AudioCameraTest, AnAdvertSilencesEverythingAndASettingThatIsOffStaysOff) {
  SoundManager& sound = world.Get<SoundManager>();
  // Sounds are off before the advert, so its end must not simply unmute: effects and UI stay muted
  // while music returns to 1.
  audio->SetSoundState(false);
  Hub::emit(HubEvent::RewardedStart);
  EXPECT_FLOAT_EQ(sound.volume(Track::Music), 0);
  Hub::emit(HubEvent::RewardedEnd, true);
  EXPECT_TRUE(sound.muted(Track::Effects));
  EXPECT_TRUE(sound.muted(Track::Ui));
  EXPECT_FALSE(sound.muted(Track::Music));
  EXPECT_FLOAT_EQ(sound.volume(Track::Music), 1);
  EXPECT_FALSE(DataHandler::Instance()->GetBool(DataType::Sounds));
  sound.SetVolume(Track::Music, 0.2f);
  world.Frame(0.02);
  EXPECT_FLOAT_EQ(sound.volume(Track::Music), 1);  // re-asserted for a few frames after the advert
}

TEST_F(AudioCameraTest, TheFocusCameraTakesOverAndHandsBack) {
  world.BeginBatch();
  GameObject& cam = world.CreateObject("main");
  cam.AddComponent<Camera>().isMain = true;
  cam.AddComponent<CameraBrain>();
  auto& handler = cam.AddComponent<CameraHandler>();
  auto& playing = world.CreateObject("play").AddComponent<VirtualCamera>();
  auto& a = world.CreateObject("a").AddComponent<VirtualCamera>();
  auto& b = world.CreateObject("b").AddComponent<VirtualCamera>();
  handler.playingCamera = Ref<VirtualCamera>(playing);
  world.EndBatch();
  world.Frame(0.02);
  EXPECT_EQ(playing.priority, CameraHandler::kChosenPriority);
  // Two entries with no exit between them: b replaces a, and the single exit goes back to the
  // playing camera, not to a.
  Hub::emit(HubEvent::EnterFocusCamera, Ref<Object>(a));
  Hub::emit(HubEvent::EnterFocusCamera, Ref<Object>(b));
  EXPECT_EQ(a.priority, 0);
  EXPECT_EQ(b.priority, CameraHandler::kChosenPriority);
  EXPECT_EQ(playing.priority, 0);
  Hub::emit(HubEvent::ExitFocusCamera);
  EXPECT_EQ(playing.priority, CameraHandler::kChosenPriority);
  EXPECT_EQ(handler.focusCamera, nullptr);

  // A focus whose payload is no camera leaves the playing camera chosen.
  Hub::emit(HubEvent::EnterFocusCamera, Ref<Object>(a));
  Hub::emit(HubEvent::EnterFocusCamera);
  EXPECT_EQ(a.priority, 0);
  EXPECT_EQ(playing.priority, CameraHandler::kChosenPriority);
}

}  // namespace
}  // namespace ps
