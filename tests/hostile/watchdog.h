#pragma once
// Watches a game frame by frame for the two ways a player can be left with a game that does nothing: time
// stopped (scale 0) with nothing on the screen to tap, and the focus held away from the player with nothing to
// tap. Either may last a moment (an advert's countdown, a camera moment); lasting longer than a player would wait
// is a fault.
#include <string>
#include <vector>

namespace ps {

class Button;
class SceneLookup;
class World;

// Every button shown and enabled now: the game's screens, the menus over the floor, the advert stand-in's cards.
// With a lookup of the same world the screens are found through it.
std::vector<Button*> ShownButtons(World& world, SceneLookup* lookup = nullptr);

class Watchdog {
 public:
  static constexpr double kFrozenSeconds = 20;  // an advert's countdown is far shorter
  static constexpr double kFocusSeconds = 90;   // camera moments, reveals and level-ups are far shorter

  // Looks at the world after a frame; once a fault is found it is kept.
  void Observe(World& world, SceneLookup* lookup = nullptr);
  // A new world: what was seen in the old one no longer counts.
  void Forget();
  const std::string& fault() const { return fault_; }

 private:
  double frozenSince_ = -1;
  double focusSince_ = -1;
  std::string fault_;
};

}  // namespace ps
