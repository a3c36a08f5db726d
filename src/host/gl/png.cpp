/*
 * Writes tightly packed eight-bit RGBA rows as a PNG file, refusing sizes below one and buffers
 * shorter than width * height * 4 bytes before stb reads them.
 */
#include <string>
#include <vector>

#include "host/gl/renderer.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace ps {

bool SavePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  if (rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return false;
  return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace ps
