#pragma once
// The tutorial's pieces: the bright arrow that bobs over a step's target, the emitter that tells the tutorial
// when the player uses a thing, the blocker that keeps an upgrade pad closed until its step, and the manager
// with its dashed guide line on the floor and the step's hint over the player's head.
#include <string>
#include <vector>

#include "progression/tutorial_event_manager.h"
#include "scenes/kit/kit.h"

namespace ps {

class TutorialArrow;
class TutorialCheater;
class Upgrader;

namespace kit {

// An arrow pointing down at `target`, standing on the floor below it (the guide line ends there) with its head
// `height` metres up. Hidden until its step shows.
TutorialArrow& TutorialArrowOver(World& world, const Transform& target, float height = 2.4f);

// Makes `source` (an object with a tutorial event source) report `type` when the player uses it; the steps
// name `source` as their target.
GameObject& TutorialTarget(GameObject& source, TutorialEventType type);

// A blocker on an upgrade pad: the pad takes no money and shows no price while it is applied.
TutorialCheater& PadBlocker(Upgrader& pad);

// One step of the list: use `target` in the way `type` says, guided by an arrow over it.
TutorialStep Step(World& world, GameObject& target, TutorialEventType type, std::string text, float arrowHeight = 2.4f);

// The restaurant's tutorial: the manager with `steps`, its guide line and its hint.
TutorialEventManager& Tutorial(World& world, Transform& player, std::vector<TutorialStep> steps);

}  // namespace kit
}  // namespace ps
