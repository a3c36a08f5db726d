#pragma once
// Applies the player's two sound settings to the mixer's tracks and silences everything while an advert plays.
// The settings act through mute, the adverts through volume, so a setting that is off stays off afterwards.
#include "framework/singleton.h"

namespace ps {

class AudioHandler : public SingletonBehavior<AudioHandler> {
 public:
  void Awake() override { RegisterInstance(); }
  void Start() override;

  bool GetMusicState() const;
  bool GetSoundState() const;
  void SetMusicState(bool state);
  void SetSoundState(bool state);
  void RefreshVolume();
  void DisableSounds();

 private:
  Routine KeepVolumeOn();
};

}  // namespace ps
