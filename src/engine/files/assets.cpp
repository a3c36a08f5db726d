/*
 * Reads whole asset files as raw bytes; one function reports failure as an empty optional, the
 * other wraps it and throws.
 */
#include "engine/files/assets.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/scene/world.h"

namespace ps {

std::optional<std::string> ReadAssetText(const World& world, std::string_view relativePath) {
  // Matches two dots anywhere, so a name like "a..b" is turned away too.
  if (relativePath.find("..") != std::string_view::npos) return std::nullopt;
  std::ifstream in(world.assetDir() + "/" + std::string(relativePath), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string RequireAssetText(const World& world, std::string_view relativePath) {
  if (auto text = ReadAssetText(world, relativePath)) return *text;
  throw std::runtime_error("cannot read asset " + std::string(relativePath));
}

}  // namespace ps
