/*
 * Keeps the container's bottom margin large enough for banner, safe area and extra space together.
 * The banner height comes from the advert handler and a hub event, the safe area from layout
 * changes; each is stored in panel units, and SetMargin works out the margin from both.
 */
#include "ui/banner_ad_space_element.h"

#include <algorithm>

#include "ads/pelwick_handler.h"
#include "engine/core/screen.h"
#include "engine/ui/ui_panel.h"
#include "framework/data_handler.h"
#include "ui/ui.h"

namespace ps {

BannerAdSpaceElement::BannerAdSpaceElement() : InitUiElement("BannerAdSpaceElement") {
  OnGeometryChanged([this](const GeometryChange&) { LayoutChanged(); });
}

void BannerAdSpaceElement::InitInGame() {
  const PelwickHandler* pelwick = PelwickHandler::Instance();
  SetBannerHeight(pelwick ? pelwick->GetBannerHeight() : static_cast<int>(defaultBannerHeight));
  auto onHeight = [ref = Ref<UiElement>(*this)](const HubPayload& p) {
    if (auto* self = dynamic_cast<BannerAdSpaceElement*>(ref.Get())) self->SetBannerHeight(PayloadAs<int32_t>(p));
  };
  Hub::on(HubEvent::BannerHeightChanged, HubListener(this, 1, onHeight));
  SetMargin();
}

void BannerAdSpaceElement::SetBannerHeight(int pixels) {
  const DataHandler* data = DataHandler::Instance();
  const bool banners =
      data && data->Has(DataType::BannerAds, DataFormatType::Bool) && data->GetBool(DataType::BannerAds);
  const Ui* ui = Ui::Instance();
  const float panelHeight = ui ? ui->ScreenHeightToPanelHeight(static_cast<float>(pixels)) : static_cast<float>(pixels);
  // With banners switched off no room is kept; with them on, a height of 30 panel units still
  // counts as 40.
  bannerHeight_ = banners ? std::max(defaultBannerHeight, panelHeight) : 0;
  SetMargin();
}

float BannerAdSpaceElement::BottomMargin() const {
  // Once a margin has been set here, the stored value answers instead of the resolved style.
  return bottomMargin_ ? *bottomMargin_ : resolvedStyle().margin.bottom.Resolve(0);
}

void BannerAdSpaceElement::SetBottomMargin(float value) {
  bottomMargin_ = value;
  SetStyleProperty("margin-bottom", [value](Style& s) { s.margin.bottom = Length::Px(value); });
}

void BannerAdSpaceElement::SetMargin() {
  const float bH = bannerHeight_;
  const float sA = safeAreaHeight_;
  const float spare = BottomMargin() - extraSpace - sA;
  // From a margin of 0 and a safe area of 10, a banner of 40 gives 70, and one of 60 then gives
  // 90. Back at 40 the spare room is 60, not above 1.5 * 40, so the margin stays at 90. After a
  // write the spare room equals the banner height, so a layout change caused by it settles.
  if (spare < bH || (bH > 0 && spare > kShrinkRatio * bH)) SetBottomMargin(bH + extraSpace + sA);
  if (BottomMargin() - extraSpace < sA) SetBottomMargin(sA + extraSpace);
}

std::optional<float> BannerAdSpaceElement::ScreenToPanelHeight(float screenHeight) {
  const Ui* ui = Ui::Instance();
  if (!ui) return std::nullopt;
  return ui->world().Get<UiPanel>().ScreenToPanelLength(screenHeight);
}

void BannerAdSpaceElement::LayoutChanged() {
  const Ui* ui = Ui::Instance();
  if (!ui) return;
  const auto inset = ScreenToPanelHeight(ui->world().Get<Screen>().safeArea.y);
  if (!inset) return;
  safeAreaHeight_ = *inset;
  SetMargin();
}

}  // namespace ps
