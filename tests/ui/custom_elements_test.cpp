/*
 * Builds custom UI elements from small XML templates inside a headless world, steps frames so that
 * styles and layout resolve, and reads back resolved styles, layout sizes, CSS-like classes and
 * running tweens. ElementsTest adds template loading and a one-to-one screen to HudTest, and
 * AdsButtonTest adds a scripted advert backend on top of that. A test sets the screen and stored
 * data first, then loads the template, changes the element and steps a frame before reading
 * resolved values. Values that an element computes itself, such as the banner's margin, can be
 * read without that frame.
 */
#include <gtest/gtest.h>

#include "ads/pelwick_handler.h"
#include "ads/scripted_ads_backend.h"
#include "ads/sdk_bridge.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_template.h"
#include "ui/ads_button.h"
#include "ui/animated_button.h"
#include "ui/banner_ad_space_element.h"
#include "ui/element_manager.h"
#include "ui/hud_fixture.h"
#include "ui/progress_bar.h"
#include "ui/safe_area_element.h"

namespace ps::test {
namespace {

class ElementsTest : public HudTest {
 protected:
  // Builds a template into a fresh document and lays it out once.
  UiElement& Load(const std::string& xml) {
    // The counter gives each load its own document name, test1, test2 and so on, because the
    // table-driven tests load several times into one world.
    UiDocument& doc = world.Get<UiPanel>().CreateDocument("test" + std::to_string(++documents_), 50);
    UiTemplate::Parse("<UI>" + xml + "</UI>", "test.xml", ".")->Instantiate(doc.root());
    // Without this frame the returned root would still have no resolved styles or layout for the
    // caller to read.
    Frames(1);
    return doc.root();
  }
  // One panel unit a pixel, and the given safe area (y from the bottom).
  void OneToOneScreen(PixelRect safeArea = {0, 0, 360, 640}) {
    // With 360 by 640 pixels mapped one to one, the pixel values in the tests can be compared
    // directly with panel units in the styles.
    world.Get<Screen>().Resize(360, 640);
    world.Get<Screen>().safeArea = safeArea;
  }
  int documents_ = 0;
};

TEST_F(ElementsTest, AProgressBarDrawsItsValueAsTheBarsShareOfTheFrame) {
  struct Case {
    ProgressBarDirection direction;
    float value, width, height;  // percent
  };
  // The value fills one axis as a percentage and the other stays at 100, so 0.6 vertical means 100
  // wide and 60 high. It is not clamped: 1.3 gives 130 percent, which is 260 units in the 200-unit
  // frame.
  const Case cases[] = {{ProgressBarDirection::Horizontal, 0.25f, 25, 100},
                        {ProgressBarDirection::Vertical, 0.6f, 100, 60},
                        {ProgressBarDirection::Horizontal, 1.3f, 130, 100},
                        {ProgressBarDirection::Horizontal, 0, 0, 100}};
  UiElement& root =
      Load(R"(<ProgressBar name="P" style="width: 200px; height: 20px"><VisualElement name="Bar"/></ProgressBar>)");
  auto& bar = *root.Q<ProgressBar>("P");
  // One bar goes through all the cases, so the step from vertical back to horizontal also proves
  // that the height returns to 100 percent instead of keeping the earlier 60.
  for (const Case& c : cases) {
    bar.SetDirection(c.direction);
    bar.SetValue(c.value);
    Frames(1);
    EXPECT_EQ(bar.GetValue(), c.value);
    const Style& st = bar.GetBar()->resolvedStyle();
    EXPECT_EQ(st.width.unit, Length::Unit::Percent);
    EXPECT_EQ(st.height.unit, Length::Unit::Percent);
    EXPECT_NEAR(st.width.value, c.width, 1e-3f);
    EXPECT_NEAR(st.height.value, c.height, 1e-3f);
    EXPECT_NEAR(bar.GetBar()->layout().width, 200 * c.width / 100, 1e-3f);
  }
}

TEST_F(ElementsTest, TheBannerMarginGrowsAtOnceAndShrinksOnlyWhenFarTooLarge) {
  OneToOneScreen();
  struct Case {
    const char* what;
    bool bannerAds;
    int bannerPixels;
    float safeBottom;  // pixels
    float margin, expected;
  };
  // With banners the wanted margin is the safe area plus the banner, at least 40, plus 20: a
  // 50-pixel banner over a 30-pixel home bar gives 30 + 50 + 20 = 100. The spare is the present
  // margin less the safe area and 20, so a margin of 95 has 75 to spare and stays, while 100 has
  // 80 and drops to 70.
  const Case cases[] = {
      {"no banners: the floor of safe area + 20", false, 50, 0, 0, 20},
      {"no banners: a larger margin stays", false, 50, 0, 100, 100},
      {"no banners with a home bar", false, 50, 30, 0, 50},
      {"a 30-pixel banner still reserves 40", true, 30, 0, 0, 60},
      {"spare 180 > 75 shrinks", true, 50, 0, 200, 70},
      {"spare 80 > 75 shrinks", true, 50, 0, 100, 70},
      {"spare 75 stays", true, 50, 0, 95, 95},
      {"a banner over a home bar", true, 50, 30, 0, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Raising the bottom edge also shortens the height, so the top inset stays zero: a 30-pixel
    // home bar leaves a height of 610.
    world.Get<Screen>().safeArea = {0, c.safeBottom, 360, 640 - c.safeBottom};
    data().SetData(DataType::BannerAds, c.bannerAds);
    UiElement& root =
        Load("<BannerAdSpaceElement name=\"B\" style=\"margin-bottom: " + std::to_string(c.margin) + "px\"/>");
    auto& banner = *root.Q<BannerAdSpaceElement>("B");
    banner.SetBannerHeight(c.bannerPixels);
    // The margin is right as soon as the height is set; the style read below follows only after a
    // frame.
    EXPECT_NEAR(banner.BottomMargin(), c.expected, 1e-3f);
    Frames(1);
    EXPECT_NEAR(banner.resolvedStyle().margin.bottom.Resolve(0), c.expected, 1e-3f);
  }
}

TEST_F(ElementsTest, ElementManagerInitialisesNamedElementsAtTheEndOfTheFirstFrame) {
  OneToOneScreen();
  data().SetData(DataType::BannerAds, true);
  GameObject& go = world.CreateObject("screen");
  go.AddComponent<UiDocumentComponent>();
  auto& manager = go.AddComponent<ElementManager>();
  manager.initElementNames = {"Missing", "Banner"};
  // Only the difference from this count is tested, so listeners that other objects registered
  // earlier do not matter.
  const size_t before = Hub::ListenerCount(HubEvent::BannerHeightChanged);
  UiElement& root = go.GetComponent<UiDocumentComponent>()->root();
  UiTemplate::Parse(R"(<UI><BannerAdSpaceElement name="Banner"/></UI>)", "b.xml", ".")->Instantiate(root);
  // The names are looked up at the end of this frame, so the banner is found although its template
  // was added after the manager was given its names.
  Frames(1);
  ASSERT_EQ(manager.initElements().size(), 2u);
  EXPECT_FALSE(manager.initElements()[0]) << "a name that matches nothing leaves its slot empty";
  // Slot 0 found nothing, yet the banner in slot 1 still registered its one listener, so a missing
  // name does not stop those after it.
  EXPECT_EQ(Hub::ListenerCount(HubEvent::BannerHeightChanged), before + 1);
  auto& banner = *root.Q<BannerAdSpaceElement>("Banner");
  EXPECT_NEAR(banner.bannerHeight(), 40, 1e-3f) << "no facade: a banner of 40 pixels";
  Hub::emit(HubEvent::BannerHeightChanged, HubPayload{int32_t{90}});
  EXPECT_NEAR(banner.bannerHeight(), 90, 1e-3f);
  // The event's 90 pixels plus the fixed 20 give 110, with no safe area to add.
  EXPECT_NEAR(banner.BottomMargin(), 110, 1e-3f);
}

TEST_F(ElementsTest, SafeAreaMarginsGrowToFourFifthsOfTheInsetsAndNeverShrink) {
  // The insets follow from the rectangle: 640 - 40 - 500 = 100 at the top and 360 - 10 - 340 = 10
  // on the right. Four fifths of them are 80, 32 and 8; the left would also get 8, but its 30 is
  // already larger.
  OneToOneScreen({10, 40, 340, 500});  // notch 100 at the top, 40 at the bottom, 10 left and right
  UiElement& root = Load(R"(<SafeAreaElement name="S" style="margin-left: 30px"/>)");
  Frames(1);
  const Sides<Length>& m = root.Q("S")->resolvedStyle().margin;
  EXPECT_NEAR(m.top.Resolve(0), 80, 1e-3f);
  EXPECT_NEAR(m.bottom.Resolve(0), 32, 1e-3f);
  EXPECT_NEAR(m.right.Resolve(0), 8, 1e-3f);
  EXPECT_NEAR(m.left.Resolve(0), 30, 1e-3f) << "a larger margin stays";
}

class AdsButtonTest : public ElementsTest {
 protected:
  // Installing in the constructor puts the backend in place before SetUp builds the HUD. The
  // destructor removes it while the member still exists, so the bridge is not left pointing at a
  // destroyed backend.
  AdsButtonTest() { RXPBridge::Install(&backend); }
  ~AdsButtonTest() override { RXPBridge::Uninstall(&backend); }
  // Tickets and readiness are both set before the button refreshes, since they decide its look.
  // The handler is created only if there is none yet, because one test calls this several times in
  // the same world.
  AdsButton& Make(int tickets, bool ready) {
    data().SetData(DataType::AdsTickets, tickets);
    if (!PelwickHandler::Instance()) world.CreateObject("pelwick").AddComponent<PelwickHandler>();
    backend.rewardedReady = ready;
    UiElement& root = Load(R"(<AdsButton name="Ad">
        <Label name="Text" text="Free"/><Label name="SpinnerAdsButton" text="o"/>
        <VisualElement name="TicketRoot"/><VisualElement name="VideoRoot"/></AdsButton>)");
    auto& button = *root.Q<AdsButton>("Ad");
    button.Refresh();
    Frames(1);
    return button;
  }
  // The name must exist below the button, as the query's result is used without a check.
  static bool Shown(AdsButton& b, const char* name) { return b.Q(name)->displayed(); }
  ScriptedAdsBackend backend;
};

TEST_F(AdsButtonTest, TicketsBeatAReadyAdvertAndNeitherShowsTheSpinner) {
  struct Case {
    int tickets;
    bool ready;
    bool label, ticket, video, spinner;
  };
  // The third row decides the order of precedence: with 2 tickets and a ready advert, the ticket
  // icon shows and the video icon does not.
  const Case cases[] = {{3, false, true, true, false, false},
                        {0, true, true, false, true, false},
                        {2, true, true, true, false, false},
                        {0, false, false, false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tickets << " tickets, ready " << c.ready);
    AdsButton& b = Make(c.tickets, c.ready);
    EXPECT_EQ(Shown(b, "Text"), c.label);
    EXPECT_EQ(Shown(b, "TicketRoot"), c.ticket);
    EXPECT_EQ(Shown(b, "VideoRoot"), c.video);
    EXPECT_EQ(Shown(b, "SpinnerAdsButton"), c.spinner);
    // Each case loads a new button, so the count belongs to this spinner alone: one tween while it
    // shows, none otherwise.
    EXPECT_EQ(world.Get<Tweens>().CountOf(*b.Q("SpinnerAdsButton")), c.spinner ? 1 : 0);
  }
}

TEST_F(AdsButtonTest, ARewardedReadyEventReplacesTheSpinnerWithTheVideoIcon) {
  AdsButton& b = Make(0, false);
  ASSERT_TRUE(Shown(b, "SpinnerAdsButton"));
  // Tickets stay at 0, so readiness is the only thing that can change the button's look here.
  backend.rewardedReady = true;
  Hub::emit(HubEvent::RewardedReady, HubPayload{true});
  Frames(1);
  EXPECT_FALSE(Shown(b, "SpinnerAdsButton"));
  EXPECT_TRUE(Shown(b, "Text"));
  EXPECT_TRUE(Shown(b, "VideoRoot"));
  b.StopTweens();
  EXPECT_EQ(world.Get<Tweens>().CountOf(*b.Q("SpinnerAdsButton")), 0);
}

TEST_F(ElementsTest, AnAnimatedButtonSpinsItsLoadingIconUntilItHasAPrice) {
  UiElement& root = Load(R"(<AnimatedButton name="A" animation-type="StripeHighlight" loop-duration="3">
      <Label name="Price" text="$10"/><Label name="LoadingIcon" text="o"/></AnimatedButton>)");
  auto& button = *root.Q<AnimatedButton>("A");
  EXPECT_EQ(button.loopDuration(), 3);
  // Initialising clears the template's "$10", which leaves the button without a price and so in
  // its loading state.
  button.InitInGame();
  EXPECT_EQ(button.ChildAt(button.childCount() - 1), button.stripeHighlight()) << "the stripe draws on top";
  EXPECT_EQ(button.label()->text(), "");
  EXPECT_FALSE(button.loadingIcon()->HasClass(AnimatedButton::kDisplayNone));
  EXPECT_TRUE(button.label()->HasClass(AnimatedButton::kDisplayNone));
  EXPECT_EQ(world.Get<Tweens>().CountOf(*button.loadingIcon()), 1);
  // Setting the text alone is not enough; the classes are swapped by the Refresh that follows.
  button.label()->SetText("$25");
  button.Refresh();
  EXPECT_FALSE(button.label()->HasClass(AnimatedButton::kDisplayNone));
  EXPECT_TRUE(button.loadingIcon()->HasClass(AnimatedButton::kDisplayNone));
  // Being disabled outranks having a price: the label still holds "$25", yet both it and the icon
  // are hidden.
  button.AddClass(AnimatedButton::kDisabled);
  button.Refresh();
  EXPECT_TRUE(button.label()->HasClass(AnimatedButton::kDisplayNone));
  EXPECT_TRUE(button.loadingIcon()->HasClass(AnimatedButton::kDisplayNone));
  button.StartAnimation();
  EXPECT_EQ(world.Get<Tweens>().CountOf(*button.stripeHighlight()), 1);
  button.StopAnimation();
  EXPECT_EQ(world.Get<Tweens>().CountOf(*button.stripeHighlight()), 0);
}

TEST_F(AdsButtonTest, TheGameTemplatesBuildWorkingButtons) {
  UiDocument& doc = world.Get<UiPanel>().CreateDocument("templates", 50);
  for (const char* file : {"ads_button.xml", "animated_button.xml"})
    UiTemplate::LoadFile(std::string(PLATESTACK_SOURCE_DIR "/assets/ui/") + file)->Instantiate(doc.root());
  // Two stored tickets put the advert button in its ticket state, so the spinner must stay hidden.
  data().SetData(DataType::AdsTickets, 2);
  auto& ads = *doc.root().Q<AdsButton>("AdsButton");
  ads.Refresh();
  auto& priced = *doc.root().Q<AnimatedButton>("AnimatedButton");
  priced.InitInGame();
  Frames(1);
  EXPECT_TRUE(Shown(ads, "AdsButtonLabel")) << "the label is the first one, not an icon";
  EXPECT_TRUE(Shown(ads, "TicketRoot"));
  EXPECT_FALSE(Shown(ads, "SpinnerAdsButton"));
  EXPECT_GE(ads.layout().height, 44) << "a chunky button";
  EXPECT_TRUE(priced.loadingIcon()->displayed());
  EXPECT_FALSE(priced.label()->displayed());
  EXPECT_TRUE(priced.stripeHighlight());
}

TEST_F(ElementsTest, AnAnimatedButtonWithoutALoadingIconWarns) {
  UiElement& root = Load(R"(<AnimatedButton name="A"><Label name="Price"/></AnimatedButton>)");
  // The warning counter is shared, so the test compares it with its value just before the call.
  const int warnings = Log::WarningCount();
  root.Q<AnimatedButton>("A")->RefreshLoadingIcon();
  EXPECT_EQ(Log::WarningCount(), warnings + 1);
}

}  // namespace
}  // namespace ps::test
