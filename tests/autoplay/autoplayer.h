#pragma once
// Plays the shipped game with one finger, as a person would: it looks at the scene to decide, and does
// everything through finger events (the FingerPilot). Each decision first taps through any screen in the way,
// then picks one task from what the behaviours offer (follow the tutorial's arrow when one is up; else buy,
// serve, collect, fetch) and carries it out.
//
// Screens and behaviours are plain lists, so a new screen or a new part of a restaurant adds one entry; a
// behaviour that finds nothing of its kind in the scene offers nothing.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "autoplay/autoplay_options.h"
#include "autoplay/scene_lookup.h"
#include "engine/core/math.h"
#include "support/finger_pilot.h"

namespace ps {

class Button;
class PlayerFreeBase;
class Stacker;
class World;

class Autoplayer;

// One thing to do on the floor: where it is, how much it matters and how to do it (answers whether it worked).
struct Task {
  std::string key;  // names the thing, so that a task that keeps failing is left alone for a while
  Vec3 where{0};
  float priority = 0;
  std::function<bool()> run;
};

// Offers the tasks of one kind that can be done now.
struct Behaviour {
  std::string name;
  std::function<void(Autoplayer&, std::vector<Task>&)> offer;
};

// Recognises one kind of screen and taps through it; answers whether it found one.
struct ScreenTapper {
  std::string name;
  std::function<bool(Autoplayer&)> tap;
};

class Autoplayer {
 public:
  static constexpr double kFailurePause = 10;  // seconds a failed task waits while there are others

  Autoplayer(World& world, const AutoplayOptions& options);

  // Draws a picture with a name; set by a run that keeps pictures.
  std::function<void(const std::string&)> shoot;

  // One decision: a screen tapped through, or one task done, or a short wait when there is nothing to do.
  void Step();
  // Taps through the screens that are up; answers whether there were any.
  bool CloseScreens();

  FingerPilot& pilot() { return pilot_; }
  World& world() const { return world_; }
  // The world's objects by kind, kept between frames.
  SceneLookup& lookup() const { return lookup_; }
  const AutoplayOptions& options() const { return options_; }
  std::vector<ScreenTapper>& screens() { return screens_; }
  std::vector<Behaviour>& behaviours() { return behaviours_; }

  // What the behaviours look at.
  PlayerFreeBase* player() const;
  Stacker* carried() const;
  int64_t money() const;
  float DistanceTo(Vec3 p) const;
  // Walks the player onto a point, or until `reached` answers yes on the way; answers whether it got there.
  bool WalkTo(Vec3 target, float tolerance, double seconds, const std::function<bool()>& reached = {});
  // Pictures a screen once each time it comes up: the name is numbered in the order screens were met.
  void ShootScreen(const std::string& name);
  // The next free upgrade the level-up screen offers, in turn.
  std::string NextLevelUpChoice();
  // Advert offers taken (an ads ticket pays for one without an advert), and adverts watched to their end.
  int advertOffersTaken = 0;
  int advertsWatched = 0;
  int interstitialsWatched = 0;
  std::set<std::string> rewardedPlacements;  // of the rewarded adverts watched to their end
  // Taps an advert offer and watches the advert it starts.
  void TakeAdvertOffer(Button& offer);
  // What the loop round around the floor gave: rows bought at the desks and the upgrade station, boxes opened,
  // mission and delivery rewards collected.
  int staffBought = 0;
  int playerUpgradesBought = 0;
  int moneyBoxesOpened = 0;
  int speedBoxesOpened = 0;
  int speedMachineUses = 0;
  int missionsCollected = 0;
  int deliveriesCollected = 0;
  int64_t offlineEarningsOffered = 0;
  // Set while the player visits a desk or the upgrade station on purpose, where it closes the menu itself.
  bool shopping = false;
  double missionsLookedAt =
      -1e9;  // when the mission list was last opened  // what the screen for the time away offered, in all
  // Tasks that did not work out (a walk that did not arrive, a tray that gave nothing).
  int tasksFailed = 0;
  // Since when the player has carried only what nothing takes (negative: it has not).
  double uselessLoadSince = -1;
  // Set when a travel was started to a scene the game does not have yet: the run has played all there is.
  std::string travelledBeyondFrom;

 private:
  const Task* Choose(const std::vector<Task>& tasks) const;
  bool TutorialArrow(Vec3* where) const;

  World& world_;
  mutable SceneLookup lookup_;
  AutoplayOptions options_;
  FingerPilot pilot_;
  std::vector<ScreenTapper> screens_;
  std::vector<Behaviour> behaviours_;
  std::map<std::string, double> failedAt_;
  int screensShot_ = 0;
  bool closingScreens_ = false;
  int levelUpChoice_ = 0;
};

// The screens the game shows now: adverts and their prompts, the level-up, any other screen with a way out.
void AddScreenTappers(Autoplayer& player);
// What the player does on the floor: buy rooms and pads, serve what it carries, collect money, fetch, and
// travel on through the portal once the restaurant is finished.
void AddFloorBehaviours(Autoplayer& player);
// The sushi bar's belts, whose food sinks take every kind of sushi.
void AddSushiBehaviours(Autoplayer& player);
// Around the floor: the staff desks and the upgrade station, the boxes in the hall; and their screens, the
// missions' and the delivery's rewards.
void AddLoopBehaviours(Autoplayer& player);
void AddLoopScreenTappers(Autoplayer& player);
// The food street: the building of the next restaurant on the road, and its travel button.
void AddStreetBehaviours(Autoplayer& player);

}  // namespace ps
