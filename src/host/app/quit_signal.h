#pragma once
// SIGINT and SIGTERM ask the game to quit; the loop notices between frames and ends in order.
namespace ps {

void InstallQuitSignals();
bool QuitSignalled();

}  // namespace ps
