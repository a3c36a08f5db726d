/*
 * Start applies the stored settings and ties the advert events to the mixer: an advert's start
 * sets all three volumes to 0, its end calls RefreshVolume. RefreshVolume restores the volumes,
 * passes each setting through its own setter and starts a short routine that repeats the volumes.
 * The settings themselves live in DataHandler.
 */
#include "framework/audio_handler.h"

#include "engine/audio/sound_manager.h"
#include "framework/data_handler.h"
#include "framework/hub.h"

namespace ps {

namespace {
constexpr int kKeepVolumeFrames = 15;  // frames after an advert that re-assert the volume

bool Stored(DataType key) {
  const DataHandler* d = DataHandler::Instance();
  // GetBool throws for an absent key, hence the Has test; with no store or no saved value the
  // setting counts as on.
  return d && d->Has(key, DataFormatType::Bool) ? d->GetBool(key) : true;
}
}  // namespace

void AudioHandler::Start() {
  RefreshVolume();
  Hub::on(HubEvent::InterstitialStart, HubListener(this, 1, [this](const HubPayload&) { DisableSounds(); }));
  Hub::on(HubEvent::RewardedStart, HubListener(this, 2, [this](const HubPayload&) { DisableSounds(); }));
  Hub::on(HubEvent::RewardedEnd, HubListener(this, 3, [this](const HubPayload&) { RefreshVolume(); }));
  Hub::on(HubEvent::InterstitialEnd, HubListener(this, 4, [this](const HubPayload&) { RefreshVolume(); }));
}

bool AudioHandler::GetMusicState() const { return Stored(DataType::Music); }
bool AudioHandler::GetSoundState() const { return Stored(DataType::Sounds); }

void AudioHandler::SetMusicState(bool state) {
  SoundManager& sound = world().Get<SoundManager>();
  sound.SetMuted(Track::Music, !state);
  // Switching off stops the loop as well as muting it, so switching on has to start the scene's
  // loop again, unless some music is already current.
  if (!state)
    sound.StopMusic();
  else if (const std::string loop = sound.SceneMusic(world().activeScene());
           sound.currentMusic().empty() && !loop.empty())
    sound.PlayMusic(loop);
  if (DataHandler* d = DataHandler::Instance()) d->SetData(DataType::Music, state);
}

void AudioHandler::SetSoundState(bool state) {
  SoundManager& sound = world().Get<SoundManager>();
  sound.SetMuted(Track::Effects, !state);
  sound.SetMuted(Track::Ui, !state);
  if (DataHandler* d = DataHandler::Instance()) d->SetData(DataType::Sounds, state);
}

void AudioHandler::RefreshVolume() {
  SoundManager& sound = world().Get<SoundManager>();
  for (Track t : {Track::Music, Track::Effects, Track::Ui}) sound.SetVolume(t, 1);
  // The setters also write the value back, so a first run stores the default of true.
  SetMusicState(GetMusicState());
  SetSoundState(GetSoundState());
  StartRoutine(KeepVolumeOn());
}

void AudioHandler::DisableSounds() {
  SoundManager& sound = world().Get<SoundManager>();
  for (Track t : {Track::Music, Track::Effects, Track::Ui}) sound.SetVolume(t, 0);
}

Routine AudioHandler::KeepVolumeOn() {
  for (int i = 0; i < kKeepVolumeFrames; ++i) {
    co_await NextFrame();
    SoundManager& sound = world().Get<SoundManager>();
    // The settings are read anew each frame, so one switched off during these frames is no longer
    // raised.
    if (GetMusicState()) sound.SetVolume(Track::Music, 1);
    if (GetSoundState()) {
      sound.SetVolume(Track::Effects, 1);
      sound.SetVolume(Track::Ui, 1);
    }
  }
}

}  // namespace ps
