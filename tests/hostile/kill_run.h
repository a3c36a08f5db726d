#pragma once
// Kills: the test player's game, started again and again on one data folder and killed (SIGKILL) at a random
// moment each time, some of the times on a disk that takes no more bytes. After every kill the data folder must
// hold whole files that the next start reads back, and the progress lost must be no more than the periodic
// writer's interval: the game writes its values every few seconds of game time, and a kill loses at most the
// time since that last pass.
#include <cstdint>
#include <string>

namespace ps {

struct KillOptions {
  std::string self;  // this program, started for every life
  std::string dataDir;
  uint64_t seed = 1;
  int kills = 10;
  double longestLife = 4;  // seconds of real time a life runs at most before its kill
};

// Prints a line of JSON with the figures; answers the exit code (0: every kill was survived).
int RunKills(const KillOptions& options);

// One life of the game (run by RunKills in a child): plays until killed, and writes on standard output the
// total it read at the start ("loaded <total>") and, after every frame, "<game seconds> <total>", where the
// total is the money the player has collected in all, as the store holds it. Without space, every file
// write fails, as on a full disk.
int RunLife(const std::string& dataDir, uint64_t seed, bool noSpace);

}  // namespace ps
