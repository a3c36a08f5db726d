#pragma once
// Finds sounds by id: `<folder>/<id>.json` is read and synthesised the first time the id is asked for,
// then kept. A missing or broken description is reported once and reads as no sound afterwards.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/pcm_clip.h"

namespace ps {

class SoundLibrary {
 public:
  explicit SoundLibrary(std::string folder, int sampleRate) : folder_(std::move(folder)), sampleRate_(sampleRate) {}
  // The clip, or nullptr when the id has no usable description.
  std::shared_ptr<const PcmClip> Get(std::string_view id);
  // Adds a clip under an id without a file (tests, generated sounds).
  void Add(std::string id, PcmClip clip);
  // The ids of every description in the folder, sorted.
  std::vector<std::string> Ids() const;
  const std::string& folder() const { return folder_; }

 private:
  std::shared_ptr<const PcmClip> Load(const std::string& id) const;
  std::string folder_;
  int sampleRate_;
  std::map<std::string, std::shared_ptr<const PcmClip>, std::less<>> clips_;
};

}  // namespace ps
