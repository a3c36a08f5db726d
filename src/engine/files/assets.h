#pragma once
// Text assets shipped in the asset folder (balance tables, screens, models, sounds).
#include <optional>
#include <string>
#include <string_view>

namespace ps {

class World;

// The text of assets/<relativePath>, or nothing when it cannot be read.
std::optional<std::string> ReadAssetText(const World& world, std::string_view relativePath);
// Like ReadAssetText, but throws an error naming the file when it cannot be read.
std::string RequireAssetText(const World& world, std::string_view relativePath);

}  // namespace ps
