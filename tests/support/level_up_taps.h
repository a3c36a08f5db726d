#pragma once
// Taps through the level-up screen the way a player does: the free upgrade of a chosen row, the bonus, and the
// tap to go on. Header-only: only the game's tests use it.
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_element.h"
#include "support/finger_pilot.h"
#include "support/ui_shows.h"
#include "ui/ads_button.h"
#include "ui/level_up_ui.h"

namespace ps {

// Whether an element of the level-up screen shows, with every parent.
inline bool LevelUpShows(std::string_view name = "LevelUp") {
  LevelUpUI* ui = LevelUpUI::Instance();
  if (!ui || !ui->levelUpRoot) return false;
  UiElement* e = name == "LevelUp" ? ui->levelUpRoot.Get() : ui->levelUpRoot->Q(name);
  if (!e) return false;
  return ShowsOnScreen(e);
}

// Answers false when no level-up is showing; otherwise taps through it and answers whether it closed. With
// `watchAdvert` the bonus is taken doubled: the advert button is tapped and `watchAdvert` plays the advert out.
inline bool TapThroughLevelUp(FingerPilot& pilot, std::string_view upgradeButton = "StackingSpeedButton",
                              const std::function<void()>& watchAdvert = {}) {
  if (!LevelUpShows()) return false;
  // The screen is looked up again after every wait: the frames played may close the scene, and it with it.
  pilot.RunUntil([] { return LevelUpShows("UpgradeRoot") || LevelUpShows("BonusCashRoot"); }, 8);
  if (LevelUpShows("UpgradeRoot"))
    if (UiElement* button = LevelUpUI::Instance()->levelUpRoot->Q(upgradeButton)) pilot.Tap(*button);
  pilot.RunUntil([] { return LevelUpShows("BonusCashRoot"); }, 4);
  if (LevelUpUI* ui = LevelUpUI::Instance(); ui && watchAdvert && ui->collectButtonAds) {
    pilot.Tap(*ui->collectButtonAds);
    watchAdvert();
  } else if (ui && ui->collectButton) {
    pilot.Tap(*ui->collectButton);
  }
  pilot.RunUntil([] { return LevelUpShows("TouchToContinue"); }, 4);
  const Screen& screen = pilot.world().Get<Screen>();
  pilot.Tap({static_cast<float>(screen.width) / 2, static_cast<float>(screen.height) / 2});
  pilot.Frames(30);
  return !LevelUpShows();
}

// A pilot that taps through every level-up in its way, as the scene tests play.
inline std::unique_ptr<FingerPilot> LevelUpTappingPilot(World& world) {
  auto pilot = std::make_unique<FingerPilot>(world);
  pilot->screens = [&tapper = *pilot] { return TapThroughLevelUp(tapper); };
  return pilot;
}

}  // namespace ps
