#include "autoplay/autoplayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "floor/player_free_base.h"
#include "floor/stacker.h"
#include "framework/data_handler.h"

namespace ps {
namespace {

constexpr float kArrowReach = 2.5f;  // a task this near the tutorial's arrow is the one it points at
constexpr const char* kLevelUpChoices[] = {"StackingSpeedButton", "SpeedButton", "StackSizeButton"};

}  // namespace

Autoplayer::Autoplayer(World& world, const AutoplayOptions& options)
    : world_(world), lookup_(world), options_(options), pilot_(world) {
  pilot_.frameSeconds = 1.0 / options.fps;
  pilot_.followPaths = true;
  pilot_.screensEveryFrames = 4;
  pilot_.screens = [this] { return CloseScreens(); };
  AddScreenTappers(*this);
  if (!options.idle) {
    AddFloorBehaviours(*this);
    AddSushiBehaviours(*this);
    AddLoopBehaviours(*this);
  }
}

PlayerFreeBase* Autoplayer::player() const { return lookup_.First<PlayerFreeBase>(); }

Stacker* Autoplayer::carried() const {
  PlayerFreeBase* p = player();
  return p ? p->gameObject().GetComponent<Stacker>() : nullptr;
}

int64_t Autoplayer::money() const {
  const DataHandler* data = DataHandler::Instance();
  return data ? data->GetLong(DataType::Money) : 0;
}

float Autoplayer::DistanceTo(Vec3 p) const {
  const PlayerFreeBase* me = player();
  if (!me) return std::numeric_limits<float>::max();
  const Vec3 at = me->transform().position();
  return std::hypot(at.x - p.x, at.z - p.z);
}

bool Autoplayer::WalkTo(Vec3 target, float tolerance, double seconds, const std::function<bool()>& reached) {
  PlayerFreeBase* me = player();
  return me && pilot_.WalkTo(me->transform(), target, tolerance, seconds, reached);
}

void Autoplayer::ShootScreen(const std::string& name) {
  if (shoot) shoot("screen_" + std::to_string(++screensShot_) + "_" + name);
}

std::string Autoplayer::NextLevelUpChoice() {
  const char* choice = kLevelUpChoices[levelUpChoice_ % std::size(kLevelUpChoices)];
  ++levelUpChoice_;
  return choice;
}

// One screen per look: a tap may open the next screen (a list from its HUD button), which the next look then
// finds as it is. The waits inside a tapper look again only once it has finished.
bool Autoplayer::CloseScreens() {
  if (closingScreens_) return false;
  closingScreens_ = true;
  bool handled = false;
  for (ScreenTapper& screen : screens_)
    if (!pilot_.Halted() && screen.tap(*this)) {
      handled = true;
      break;
    }
  closingScreens_ = false;
  return handled;
}

// The tutorial shows an arrow over the thing to use next.
bool Autoplayer::TutorialArrow(Vec3* where) const {
  for (const auto& object : world_.objects())
    if (object->name().starts_with("TutorialArrow") && object->activeInHierarchy()) {
      *where = object->transform().position();
      return true;
    }
  return false;
}

// A task that failed lately waits while there is anything else to do.
const Task* Autoplayer::Choose(const std::vector<Task>& tasks) const {
  const double now = world_.time().realTime;
  const auto failedLately = [&](const Task& t) {
    auto it = failedAt_.find(t.key);
    return it != failedAt_.end() && now - it->second < kFailurePause;
  };
  const bool onlyFailed = std::all_of(tasks.begin(), tasks.end(), failedLately);
  const auto resting = [&](const Task& t) { return !onlyFailed && failedLately(t); };
  const Task* best = nullptr;
  Vec3 arrow{0};
  if (TutorialArrow(&arrow)) {
    float nearest = kArrowReach;
    for (const Task& t : tasks) {
      const float d = std::hypot(t.where.x - arrow.x, t.where.z - arrow.z);
      if (d < nearest && !resting(t)) nearest = d, best = &t;
    }
    if (best) return best;
  }
  float bestScore = -std::numeric_limits<float>::max();
  for (const Task& t : tasks) {
    if (resting(t)) continue;
    // Priority first; among equals, the nearest.
    const float score = t.priority * 1000 - DistanceTo(t.where);
    if (score > bestScore) bestScore = score, best = &t;
  }
  return best;
}

void Autoplayer::Step() {
  if (CloseScreens()) return;
  std::vector<Task> tasks;
  for (Behaviour& b : behaviours_) b.offer(*this, tasks);
  const Task* task = Choose(tasks);
  if (!task) {
    pilot_.Wait(0.5);
    return;
  }
  const std::string key = task->key;
  if (!task->run()) {
    failedAt_[key] = world_.time().realTime;
    ++tasksFailed;
  }
}

}  // namespace ps
