#pragma once
// A container whose bottom margin keeps room for the advert banner and the screen's safe area. The margin
// grows at once when the banner does not fit and shrinks only when it is half as large again as needed.
#include <optional>

#include "framework/hub.h"
#include "ui/init_ui_element.h"

namespace ps {

class BannerAdSpaceElement : public InitUiElement {
 public:
  static constexpr float extraSpace = 20;           // panel units kept free above the banner
  static constexpr float defaultBannerHeight = 40;  // least banner room, panel units (pixels without a facade)
  static constexpr float kShrinkRatio = 1.5f;       // spare room beyond which a shown banner's margin shrinks

  BannerAdSpaceElement();

  void InitInGame() override;
  void SetBannerHeight(int pixels);
  void SetMargin();
  void LayoutChanged();
  // The panel height of a screen height in pixels; nullopt while no HUD panel can map screen points.
  static std::optional<float> ScreenToPanelHeight(float screenHeight);

  float bannerHeight() const { return bannerHeight_; }
  float safeAreaHeight() const { return safeAreaHeight_; }
  float BottomMargin() const;

 private:
  void SetBottomMargin(float value);

  float bannerHeight_ = 0;    // panel units
  float safeAreaHeight_ = 0;  // panel units
  std::optional<float> bottomMargin_;
};

}  // namespace ps
