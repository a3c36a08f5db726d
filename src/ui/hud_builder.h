#pragma once
// Puts the HUD into a scene: the resource bar, notices, money flights, the loading cover and the swipe hint on
// one document, the joystick on its own, the view register, touch input, the fade layer and the layer of
// world-anchored items. Build it before the scene's FocusHandler, so the joystick hears the first focus.
#include <string>

#include "engine/scene/world.h"

namespace ps {

class Ui;

struct HudParts {
  GameObject* hud = nullptr;       // Ui, ResourceUI, NotificationUI, MoneySpawnerUI, LoadingScreenUI, ...
  GameObject* controls = nullptr;  // ControlsUI and the joystick document
  GameObject* touch = nullptr;     // TouchHandler
  GameObject* views = nullptr;     // ViewHandler
  GameObject* transition = nullptr;
  GameObject* floating = nullptr;
};

struct HudOptions {
  bool loadingScreen = true;  // false: the cover is not shown (tests, the showcase)
  bool tutorialHand = true;
  std::string moneyModel = "bill";  // the model of a flying payout piece; empty: no 3D layer (tests)
};

HudParts BuildHud(World& world, const HudOptions& options = {});

}  // namespace ps
