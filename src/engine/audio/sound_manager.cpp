/*
 * Resolves sound ids to clips through the library and hands them to the current output, while
 * track levels and the music choice are kept here. Because that state is held apart from the
 * output, SetOutput can bring a replacement to the same mix and restart the loop. Scene music is
 * driven by Run, which compares the world's active scene with the last one it handled.
 */
#include "engine/audio/sound_manager.h"

#include <cmath>

#include "engine/audio/synth.h"

namespace ps {

SoundManager::SoundManager(World& world)
    : WorldService(world),
      output_(std::make_unique<NullAudioOutput>(kSynthSampleRate)),
      library_(world.assetDir() + "/sounds", kSynthSampleRate) {}

void SoundManager::SetOutput(std::unique_ptr<AudioOutput> output) {
  // A null argument installs the silent output, so output_ can be dereferenced everywhere without
  // a check.
  output_ = output ? std::move(output) : std::make_unique<NullAudioOutput>(kSynthSampleRate);
  // The id came from the old output; kept, it would make StopMusic stop a voice of the new one.
  musicVoice_ = 0;
  for (size_t t = 0; t < kTrackCount; ++t) ApplyGain(static_cast<Track>(t));
  if (!music_.empty()) {
    // Moved out first: PlayMusic takes a view, and StopMusic clears music_ before that view is
    // read again.
    const std::string again = std::exchange(music_, {});
    PlayMusic(again);
  }
}

uint32_t SoundManager::PlaySound(std::string_view soundId, Track track, float volume, float pitch) {
  auto clip = library_.Get(soundId);
  if (!clip) return 0;
  return output_->Play({std::string(soundId), std::move(clip), track, volume, pitch, false});
}

void SoundManager::StopSound(uint32_t voice, float fadeSeconds) { output_->Stop(voice, fadeSeconds); }

void SoundManager::SetVolume(Track track, float volume) {
  // NaN and infinities become full volume; other values are clamped, so 1.7 gives 1 and -0.2 gives
  // 0.
  tracks_[TrackIndex(track)].volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
  ApplyGain(track);
}

void SoundManager::SetMuted(Track track, bool muted) {
  tracks_[TrackIndex(track)].muted = muted;
  ApplyGain(track);
}

void SoundManager::ApplyGain(Track track) {
  const TrackState& t = tracks_[TrackIndex(track)];
  output_->SetTrackGain(track, t.muted ? 0.0f : t.volume);
}

void SoundManager::SetSceneMusic(std::string scene, std::string soundId) {
  // Forgetting the handled scene makes Run see a change and look the loop up again.
  if (scene == world().activeScene()) scene_.clear();  // picked up on the next frame
  sceneMusic_[std::move(scene)] = std::move(soundId);
}

void SoundManager::PlayMusic(std::string_view soundId) {
  // The voice is checked as well as the id, so a loop that is no longer playing is started again.
  if (soundId == music_ && output_->IsPlaying(musicVoice_)) return;
  StopMusic();
  auto clip = library_.Get(soundId);
  if (!clip) return;
  music_ = std::string(soundId);
  musicVoice_ = output_->Play({music_, std::move(clip), Track::Music, 1, 1, true});
}

std::string SoundManager::SceneMusic(std::string_view scene) const {
  auto it = sceneMusic_.find(scene);
  return it == sceneMusic_.end() ? std::string{} : it->second;
}

void SoundManager::StopMusic() {
  if (musicVoice_) output_->Stop(musicVoice_, kMusicFadeSeconds);
  musicVoice_ = 0;
  music_.clear();
}

void SoundManager::Run(FramePhase phase) {
  if (phase != FramePhase::Input || world().activeScene() == scene_) return;
  scene_ = world().activeScene();
  auto it = sceneMusic_.find(scene_);
  if (it != sceneMusic_.end()) PlayMusic(it->second);
}

}  // namespace ps
