/*
 * Puts the settings panel, its component, its click feedback and the developer menu on the HUD
 * object the caller passes in.
 */
#include "scenes/kit/settings.h"

#include "engine/feedback/feedback_player.h"
#include "engine/scene/world.h"
#include "progression/settings_ui.h"
#include "scenes/kit/developer_menu.h"
#include "ui/hud_panel.h"

namespace ps::kit {

SettingsUI& SettingsScreen(World& world, GameObject& hud) {
  AddHudPanel(hud, "ui/settings.xml");
  auto& settings = hud.AddComponent<SettingsUI>();
  settings.webPages = SettingsWebPages::Load(world);
  GameObject& click = world.CreateObject("SettingsClick", &hud.transform());
  auto& feedback = click.AddComponent<FeedbackPlayer>();
  // The pitch may vary between 1.05 and 1.15, so repeated clicks need not sound the same.
  feedback.entries.push_back({.action = SoundFeedback{.soundId = "button", .minPitch = 1.05f, .maxPitch = 1.15f}});
  feedback.entries.push_back({.action = HapticFeedback{.seconds = 0.03f}});
  settings.toggleClickFeedback = feedback;
  DeveloperMenu(hud);
  return settings;
}

}  // namespace ps::kit
