#pragma once
// Where the game keeps its saves: `$XDG_DATA_HOME/platestack`, else `~/.local/share/platestack`.
#include <string>

namespace ps {

std::string DefaultDataDir();
// Creates the folder if missing and proves it writable; otherwise says why in *error.
bool PrepareDataDir(const std::string& dir, std::string* error);
// The folder of the game's assets: $PLATESTACK_ASSETS, or the first `assets` found near the executable.
// Empty when there is none.
std::string FindAssetDir();

}  // namespace ps
