#pragma once
// Routes fingers to the UI first: a finger that goes down on a button or a scroll view belongs to the UI until
// it lifts; every other finger reaches the game's own listeners.
namespace ps {

class World;

void ConnectUiToInput(World& world);

}  // namespace ps
