#pragma once
// The three mix tracks. Each has its own volume and mute, so that music can be silenced apart from effects.
#include <cstddef>
#include <string_view>

namespace ps {

enum class Track { Music, Effects, Ui };
inline constexpr size_t kTrackCount = 3;

inline size_t TrackIndex(Track track) { return static_cast<size_t>(track); }
inline std::string_view TrackName(Track track) {
  switch (track) {
    case Track::Music:
      return "music";
    case Track::Effects:
      return "effects";
    case Track::Ui:
      return "ui";
  }
  return "?";
}

}  // namespace ps
