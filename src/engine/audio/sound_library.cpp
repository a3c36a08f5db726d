/*
 * Serves clips from a map keyed by id. Only a miss in Get reaches Load, which reads the file,
 * parses it and synthesises the clip at the library's sample rate, all within that call.
 */
#include "engine/audio/sound_library.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/synth.h"
#include "engine/core/log.h"

namespace ps {

std::shared_ptr<const PcmClip> SoundLibrary::Get(std::string_view id) {
  auto it = clips_.find(id);
  if (it != clips_.end()) return it->second;
  const std::string key(id);
  auto clip = Load(key);
  // A null result is stored as well, so a failed id costs no second read or warning.
  clips_.emplace(key, clip);
  return clip;
}

void SoundLibrary::Add(std::string id, PcmClip clip) {
  // Replaces whatever the id held; callers with the old clip keep it alive through their own
  // pointer.
  clips_[std::move(id)] = std::make_shared<const PcmClip>(std::move(clip));
}

std::vector<std::string> SoundLibrary::Ids() const {
  std::vector<std::string> ids;
  std::error_code ec;
  // With an error code, a missing folder gives an empty list instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec))
    if (entry.path().extension() == ".json") ids.push_back(entry.path().stem().string());
  std::sort(ids.begin(), ids.end());
  return ids;
}

std::shared_ptr<const PcmClip> SoundLibrary::Load(const std::string& id) const {
  const std::string path = folder_ + "/" + id + ".json";
  std::ifstream file(path);
  if (!file) {
    LogWarning("sound '{}': no description at {}", id, path);
    return nullptr;
  }
  std::stringstream text;
  text << file.rdbuf();
  std::string error;
  auto description = ParseSoundDescription(text.str(), id, &error);
  if (!description) {
    LogWarning("sound '{}': {}", id, error);
    return nullptr;
  }
  return std::make_shared<const PcmClip>(Synthesize(*description, sampleRate_));
}

}  // namespace ps
