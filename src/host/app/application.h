#pragma once
// The game's process: reads the command line, prepares the data folder, opens the window and the sound
// device, builds the first scene and runs frames until the window closes or a quit signal comes.
#include <functional>
#include <string>

namespace ps {

class World;

// Registers the game's scenes and returns the one to open first (empty: open none).
using SceneSetup = std::function<std::string(World&)>;

// Returns the process's exit code. Every failure to start is one line on standard error and a non-zero
// code; a missing sound device only makes the game silent.
int RunApplication(int argc, const char* const* argv, const SceneSetup& setup);

}  // namespace ps
