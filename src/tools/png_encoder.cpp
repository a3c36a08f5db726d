// The PNG writer is compiled here with internal linkage, so that it stays apart from the renderer's own copy.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "tools/camera_capture.h"

namespace ps {

std::vector<uint8_t> EncodePng(const Picture& picture) {
  std::vector<uint8_t> bytes;
  const size_t expected = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4;
  if (picture.width <= 0 || picture.height <= 0 || picture.rgba.size() != expected) return bytes;
  const auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* first = static_cast<const uint8_t*>(data);
    out->insert(out->end(), first, first + size);
  };
  stbi_write_png_to_func(append, &bytes, picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4);
  return bytes;
}

}  // namespace ps
