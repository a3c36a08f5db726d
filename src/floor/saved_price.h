#pragma once
// The remaining price of a pad or a room, kept in the per-object store as decimal text.
#include <cstdint>
#include <optional>
#include <string>

namespace ps {

// The whole number a saved text holds; nothing for an absent, empty or malformed text (so that a damaged save
// falls back to the full price instead of opening or pricing anything at random). Out-of-range numbers saturate.
std::optional<int64_t> ParseSavedPrice(const std::string* text);
std::string SavedPriceText(int64_t price);

}  // namespace ps
