#pragma once
// The yardstick of a game frame: a bare DetourCrowd on the game's own navigation mesh, with as many agents as the
// game has walkers, each sent to one random point of the mesh after another, and nothing else.
#include <memory>
#include <vector>

class dtCrowd;
class dtNavMesh;

namespace ps {
class World;
}

namespace ps::bench {

class BareCrowd {
 public:
  // The agents start where the world's walkers stand.
  BareCrowd(const World& world, const dtNavMesh& mesh, int agents);
  ~BareCrowd();
  BareCrowd(const BareCrowd&) = delete;
  BareCrowd& operator=(const BareCrowd&) = delete;

  // One update of the crowd; an agent that has arrived is sent on. Answers the real seconds the update took.
  double Update(float delta);
  int agents() const { return count_; }
  // Agents under way at the last update.
  int walking() const { return walking_; }

 private:
  void Send(int agent);

  struct Deleter {
    void operator()(dtCrowd* crowd) const;
  };
  std::unique_ptr<dtCrowd, Deleter> crowd_;
  int count_ = 0;
  int walking_ = 0;
};

}  // namespace ps::bench
