/*
 * Links each element name used in templates to the class the factory builds for it. The strings
 * must match the templates, so renaming a class need not change them.
 */
#include "ui/ui_elements.h"

#include "engine/ui/ui_factory.h"
#include "ui/ads_button.h"
#include "ui/animated_button.h"
#include "ui/banner_ad_space_element.h"
#include "ui/progress_bar.h"
#include "ui/safe_area_element.h"

namespace ps {

void RegisterGameUiElements() {
  UiFactory::Register<AdsButton>("AdsButton");
  UiFactory::Register<AnimatedButton>("AnimatedButton");
  UiFactory::Register<BannerAdSpaceElement>("BannerAdSpaceElement");
  UiFactory::Register<ProgressBar>("ProgressBar");
  UiFactory::Register<SafeAreaElement>("SafeAreaElement");
}

}  // namespace ps
