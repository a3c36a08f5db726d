#pragma once
// The scene the game opens on: it counts the start and opens the restaurant where the player left off,
// showing the loading cover meanwhile.
namespace ps {

class World;

inline constexpr const char* kMainLoadingScene = "MainLoadingScene";

void BuildMainLoadingScene(World& world);

}  // namespace ps
