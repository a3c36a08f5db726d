#pragma once
// The game's sound: effects and UI sounds played by id on a track, and one music loop per scene. Each
// track has a volume and a mute. Without an output set by the host, sound goes to a NullAudioOutput and
// the game is silent.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_output.h"
#include "engine/audio/sound_library.h"
#include "engine/audio/track.h"
#include "engine/scene/world.h"

namespace ps {

class SoundManager final : public WorldService {
 public:
  static constexpr float kMusicFadeSeconds = 0.6f;  // a change of music fades the old loop out this long

  explicit SoundManager(World& world);

  void SetOutput(std::unique_ptr<AudioOutput> output);
  AudioOutput& output() { return *output_; }
  SoundLibrary& library() { return library_; }

  // Plays a sound once. volume 0..1, pitch 0.25..4 (2 is an octave up). Returns a voice id, or 0 when the
  // id has no sound. A sound is synthesised the first time it is asked for; library().Get(id) at a
  // scene's start keeps that work out of the frame that plays it.
  uint32_t PlaySound(std::string_view soundId, Track track = Track::Effects, float volume = 1, float pitch = 1);
  void StopSound(uint32_t voice, float fadeSeconds = 0.05f);

  // Track volume 0..1 and mute; a muted track keeps its volume for when it is unmuted.
  void SetVolume(Track track, float volume);
  float volume(Track track) const { return tracks_[TrackIndex(track)].volume; }
  void SetMuted(Track track, bool muted);
  bool muted(Track track) const { return tracks_[TrackIndex(track)].muted; }

  // The loop a scene plays; it starts when the scene becomes active. A scene with no loop of its own
  // leaves the music that plays as it is.
  void SetSceneMusic(std::string scene, std::string soundId);
  // The loop set for a scene, or empty.
  std::string SceneMusic(std::string_view scene) const;
  // Plays a loop on the music track now, replacing the one playing; the same loop again changes nothing.
  void PlayMusic(std::string_view soundId);
  void StopMusic();
  const std::string& currentMusic() const { return music_; }

  void Run(FramePhase phase) override;

 private:
  struct TrackState {
    float volume = 1;
    bool muted = false;
  };
  void ApplyGain(Track track);

  std::unique_ptr<AudioOutput> output_;
  SoundLibrary library_;
  std::array<TrackState, kTrackCount> tracks_{};
  std::map<std::string, std::string, std::less<>> sceneMusic_;
  std::string scene_;
  std::string music_;
  uint32_t musicVoice_ = 0;
};

}  // namespace ps
