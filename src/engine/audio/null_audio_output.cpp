#include "engine/audio/audio_output.h"

namespace ps {

uint32_t NullAudioOutput::Play(const VoiceRequest& request) {
  VoiceRequest record = request;
  record.clip.reset();  // the record must not keep every clip alive
  played_.push_back(std::move(record));
  return mixer_.Start(request);
}

std::vector<float> NullAudioOutput::Render(int frames) {
  std::vector<float> out(static_cast<size_t>(std::max(frames, 0)), 0.0f);
  mixer_.Mix(out.data(), frames);
  return out;
}

}  // namespace ps
