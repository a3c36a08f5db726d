#pragma once
// A screen of the HUD kept in its own template: built into the HUD's document when the HUD wakes, above the
// HUD's backdrops and below its loading cover, so that every screen finds it under the HUD's root. Its style
// sheet sits inside its top element and styles nothing else.
#include <string>

#include "engine/scene/component.h"

namespace ps {

class HudPanel : public Component {
 public:
  HudPanel() = default;
  explicit HudPanel(std::string templatePath) : source(std::move(templatePath)) {}

  std::string source;  // a template file under the asset folder

  void Awake() override;
};

// Adds a panel to the HUD's object, after its document.
HudPanel& AddHudPanel(GameObject& hud, const std::string& templatePath);

}  // namespace ps
