#pragma once
// The settings: the gear button on the HUD and the menu it opens, with a soft click on every toggle and the
// developer menu inside. The web pages it links to are read from assets/data/settings_pages.json.
namespace ps {

class GameObject;
class SettingsUI;
class World;

namespace kit {

SettingsUI& SettingsScreen(World& world, GameObject& hud);

}  // namespace kit
}  // namespace ps
