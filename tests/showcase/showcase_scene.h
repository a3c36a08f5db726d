#pragma once
// A juice stand in full swing: the scene that shows what the engine draws, animates, walks and hears.
// The player is dragged around by one finger; customers stroll between the tables; the card's buttons sell.
namespace ps {

class World;

inline constexpr const char* kShowcaseScene = "Showcase";
void BuildShowcaseScene(World& world);

}  // namespace ps
