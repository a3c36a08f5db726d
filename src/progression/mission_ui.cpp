/*
 * Shows the day's missions as list rows, copies the first uncollected one into a HUD panel and
 * pays the rewards. Start binds the elements by name, SetMissionTrackers builds one row per
 * tracker, and UpdateMissionTracker moves a row's progress on. A row keeps only an index into the
 * manager's tracker vector, so rows and trackers must stay in the same order. The collect buttons
 * lead through CollectRow or CollectTop to CollectReward, which marks the tracker and saves before
 * it pays. The advert buttons pass through CollectWatched first, with an offer object that can
 * outlive its row.
 */
#include "progression/mission_ui.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "ads/ads_handler.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_template.h"
#include "framework/focus_handler.h"
#include "framework/game_saver.h"
#include "framework/hub.h"
#include "framework/menu_focus.h"
#include "framework/util.h"
#include "progression/mission_manager.h"
#include "ui/ads_button.h"
#include "ui/money_spawner_ui.h"
#include "ui/progress_bar.h"
#include "ui/resource_ui.h"
#include "ui/ui.h"
#include "ui/view_handler.h"

namespace ps {
namespace {

void Show(UiElement* element, bool shown) {
  if (element) element->SetDisplayed(shown);
}
// An empty Ref is passed on as null, which the overload above ignores, so optional elements need
// no test at the call.
template <class T>
void Show(const Ref<T>& element, bool shown) {
  Show(static_cast<UiElement*>(element.Get()), shown);
}

// A missing element is logged and comes back as an empty Ref, so binding goes on. A null root
// gives an empty Ref without a log line.
template <class T = UiElement>
Ref<T> Find(UiElement* root, const char* name) {
  T* found = root ? root->Q<T>(name) : nullptr;
  if (!found && root) LogError("MissionUI: \"{}\" has no \"{}\"", root->name(), name);
  return found ? Ref<T>(*found) : Ref<T>();
}

// The first button of a kind inside a holder (or the holder itself when it is one).
template <class T>
T* ButtonIn(UiElement* holder) {
  if (!holder) return nullptr;
  if (auto* button = dynamic_cast<T*>(holder)) return button;
  return holder->Q<T>();
}

bool HideForAds() { return Ui::Instance() && Ui::Instance()->hideForAds; }

// The parts of a row or of the HUD panel, found by name under its root.
MissionObject Bind(UiElement& root, bool row) {
  MissionObject o;
  o.root = Ref<UiElement>(root);
  o.collectButtonRoot = Find(&root, "CollectButton");
  o.collectButtonAdsRoot = Find(&root, "CollectButtonAds");
  if (AdsButton* ads = ButtonIn<AdsButton>(o.collectButtonAdsRoot.Get())) o.collectButtonAds = Ref<AdsButton>(*ads);
  o.checkmark = Find(&root, "CheckMark");
  // The HUD panel is not asked for these two; RefreshItem skips them when they are empty, so it
  // can serve rows and panel alike.
  if (row) {
    o.layoutRoot = Find(&root, "LayoutRoot");
    o.textRoot = Find(&root, "TextRoot");
  }
  o.progressBar = Find<ProgressBar>(&root, "");
  o.verbLabel = Find<Label>(&root, "Verb");
  o.rewardLabel = Find<Label>(&root, "Reward");
  return o;
}

}  // namespace

// ---------------------------------------------------------------- set-up

void MissionUI::FindElements() {
  UiElement* document = Ui::Instance() ? Ui::Instance()->rootElement() : nullptr;
  if (!document) {
    LogError("MissionUI: there is no HUD document");
    return;
  }
  if (Button* open = document->Q<Button>("MissionButton")) openButton = Ref<Button>(*open);
  if (!openButton) LogError("MissionUI: the HUD has no \"MissionButton\"");
  // openButton may be empty here; the two lookups then return empty references without logging a
  // second error.
  openButtonContent = Find(openButton.Get(), "ContentRoot");
  notificationDot = Find(openButton.Get(), "NotificationDot");
  missionRoot = Find(document, kViewName);
  if (ScrollView* list = missionRoot ? missionRoot->Q<ScrollView>() : nullptr) scrollView = Ref<ScrollView>(*list);
  if (!scrollView) LogError("MissionUI: the view has no list");
  timerLabel = Find<Label>(missionRoot.Get(), "Timer");
  if (UiElement* top = Find(document, "TopMission").Get()) {
    topMissionObject = Bind(*top, false);
    topMissionPriceRoot = Find(top, "PriceRoot");
  }
}

void MissionUI::Start() {
  FindElements();
  Show(missionRoot, false);
  // Only the exact text "False" clears the flag. Without saved data it keeps its default of true,
  // and the HUD panel stays hidden until the first opening.
  if (const GameSaver* saver = GameSaver::Instance())
    if (const std::string* saved = saver->GetData(saveDataID)) firstTimeOpening = *saved != "False";
  Hub::on(HubEvent::SaveData, HubListener(this, &MissionUI::OnSaveData));
  // Tells OnDestroy that there is a listener to remove, as Start may not have run.
  subscribed_ = true;

  if (ScrollView* list = scrollView.Get()) {
    list->contentContainer().SetStyleProperty("min-height", "100%");
    auto space = std::make_unique<VisualElement>();
    space->SetName(kExtraSpaceName);
    space->SetStyleProperty("min-height", fmt::format("{}px", kExtraSpace));
    space->pickingMode = PickingMode::Ignore;
    extraSpace_ = Ref<UiElement>(list->Add(std::move(space)));
  }

  // The click handlers capture a Ref and resolve it at each click, so a click that arrives after
  // this component is gone does nothing.
  const Ref<MissionUI> self(this);
  if (Button* close = ButtonIn<Button>(Find(missionRoot.Get(), "CloseButton").Get()))
    close->clicked = [self] {
      if (MissionUI* ui = self.Get(); ui && ui->IsOpen()) {
        ui->HideMenu();
        if (Ui* hud = Ui::Instance()) hud->PlayButtonCloseFeedback();
      }
    };
  if (Button* open = openButton.Get()) {
    open->clicked = [self] {
      if (MissionUI* ui = self.Get()) ui->OpenFromHud();
    };
    // Hidden once here; RefreshOpenButton returns early in this mode, so nothing there shows the
    // button again.
    if (HideForAds()) open->SetDisplayed(false);
  }
  WireTopMission();
  // The flag is inverted on the way: when entering is not allowed, a focus is running and viewOpen
  // becomes true. When it is allowed again the view is hidden as well, even if the focus ended
  // without HideMenu.
  if (FocusHandler* focus = FocusHandler::Instance())
    focus->OnEnterChanged.Add(this, [this](bool enterAble) {
      OnFocusChange(!enterAble, {});
      if (enterAble) Show(missionRoot, false);
    });
  RefreshAll();
  StartRoutine(CollectWiggle());
}

void MissionUI::OnDestroy() {
  if (subscribed_) Hub::off(HubEvent::SaveData, HubListener(this, &MissionUI::OnSaveData));
  // A view open when the scene ends must not leave its focus held for ever.
  if (IsOpen()) FocusHandler::ReleaseFocus(focusId);
}

void MissionUI::WireTopMission() {
  const Ref<MissionUI> self(this);
  if (auto* panel = dynamic_cast<Button*>(topMissionObject.root.Get()))
    panel->clicked = [self] {
      if (MissionUI* ui = self.Get()) ui->OpenFromHud();
    };
  if (Button* collect = ButtonIn<Button>(topMissionObject.collectButtonRoot.Get()))
    collect->clicked = [self] {
      if (MissionUI* ui = self.Get()) ui->CollectTop(1);
    };
  if (AdsButton* ads = topMissionObject.collectButtonAds.Get()) {
    ads->InitInGame();
    ads->clicked = [self] {
      MissionUI* shown = self.Get();
      // The offer is taken at the press and held by the callback, so it still exists if the day's
      // missions are replaced while the advert plays.
      std::shared_ptr<MissionOffer> offer = shown ? shown->topMissionObject.offer : nullptr;
      if (!offer) return;  // the panel shows no mission
      auto reward = [self, offer](bool success) {
        if (MissionUI* ui = self.Get(); ui && success) ui->CollectWatched(*offer, -1, 2);
      };
      if (AdsHandler* handler = AdsHandler::Instance())
        handler->UseRewarded(kTopPlacement, reward);
      else
        LogError("MissionUI: no advert entry for {}", kTopPlacement);
    };
  }
}

void MissionUI::OnSaveData() {
  if (GameSaver* saver = GameSaver::Instance()) saver->SetData(saveDataID, firstTimeOpening ? "True" : "False");
}

void MissionUI::OpenFromHud() {
  if (IsOpen()) return;
  // Cleared by the first opening from the HUD: this lets RefreshTopMission show the panel later
  // and ends the loop in OpenButtonWiggle at its next check.
  firstTimeOpening = false;
  ShowMenu();
  if (Ui* hud = Ui::Instance()) hud->PlayButtonOpenFeedback();
}

// ---------------------------------------------------------------- rows

MissionTracker* MissionUI::TrackerOf(const MissionObject& missionObject) const {
  // The index is checked against the manager's vector at each call, so a row without a tracker, or
  // one past the end, gives null. Use the pointer at once and do not keep it, because replacing
  // the missions invalidates it.
  MissionManager* manager = MissionManager::Instance();
  if (!manager || missionObject.trackerIndex < 0) return nullptr;
  const auto i = static_cast<size_t>(missionObject.trackerIndex);
  return i < manager->missionTrackers.size() ? &manager->missionTrackers[i] : nullptr;
}

float MissionUI::ProgressOf(const MissionTracker& tracker) {
  const MissionItem& m = tracker.missionItem;
  // Levels count from zero, so one is added on both sides: with toLevel 4, a currentValue of 2
  // gives 3 / 5 = 0.6 and a currentValue of 4 gives 1.
  if (m.UseToLevel())
    return static_cast<float>((static_cast<double>(tracker.currentValue) + 1) / (static_cast<double>(m.toLevel) + 1));
  // The divisor is at least 1, so an amount of zero does not divide by zero. The result is not
  // capped: 30 of 20 gives 1.5, which still counts as complete.
  return static_cast<float>(static_cast<double>(tracker.currentValue) / std::max<double>(m.amount, 1));
}

// Progress is the row's own copy, while the collected flag is read from the live tracker. Without
// a tracker a row is not ready.
bool MissionUI::IsReady(const MissionObject& missionObject, const MissionTracker* tracker) {
  return missionObject.progress >= 1 && tracker && !tracker->collected;
}

MissionObject MissionUI::MakeRow(const MissionTracker& tracker, int index) {
  ScrollView* list = scrollView.Get();
  // The empty object returned on failure is still stored by SetMissionTrackers, which keeps the
  // later rows at the index of their tracker. Its trackerIndex of -1 makes TrackerOf return null.
  if (!list || !missionItem) return {};
  const std::vector<UiElement*> built = missionItem->Instantiate(*list);
  if (built.empty()) return {};
  MissionObject row = Bind(*built.front(), true);
  row.trackerIndex = index;

  const MissionItem& m = tracker.missionItem;
  const MissionManager* manager = MissionManager::Instance();
  std::string verb = manager ? manager->GetVerb(m) : MissionTypeName(m.missionType);
  // A level goal is stored from zero but shown from one, so toLevel 4 reads "to LVL 5". The value
  // is widened to 64 bits before the one is added.
  if (m.UseAmount())
    verb += " <b>" + (m.IsMoneyMission() ? ResourceUI::MoneyToString(m.amount) : std::to_string(m.amount)) + "</b>";
  else
    verb += " to <b>LVL " + std::to_string(static_cast<int64_t>(m.toLevel) + 1) + "</b>";
  const std::string target = manager ? manager->GetTarget(m) : std::string{};
  if (Label* label = row.verbLabel.Get()) label->SetText(target.empty() ? verb : verb + " " + target);
  row.rewardValue = m.rewardValue2;  // an income-based reward follows today's income
  if (Label* label = row.rewardLabel.Get()) label->SetText(ResourceUI::MoneyToString(row.rewardValue));
  // Stays zero until UpdateMissionTracker is called for this tracker, so a finished mission offers
  // its reward only after that call.
  row.progress = 0;

  const Ref<MissionUI> self(this);
  // The handler keeps the index and not the row's address, because missionObjects moves its
  // elements as it grows.
  if (Button* collect = ButtonIn<Button>(row.collectButtonRoot.Get()))
    collect->clicked = [self, index] {
      if (MissionUI* ui = self.Get()) ui->CollectRow(index, 1);
    };
  // Starts with the tracker's collected flag, so a mission already collected cannot be paid again
  // through its offer once the day has changed.
  row.offer = std::make_shared<MissionOffer>(
      MissionOffer{.rewardValue = row.rewardValue, .collected = tracker.collected, .replaced = false});
  if (AdsButton* ads = row.collectButtonAds.Get()) {
    ads->InitInGame();
    ads->clicked = [self, index, offer = row.offer] {
      auto reward = [self, index, offer](bool success) {
        if (MissionUI* ui = self.Get(); ui && success) ui->CollectWatched(*offer, index, 2);
      };
      if (AdsHandler* handler = AdsHandler::Instance())
        handler->UseRewarded(kRowPlacement, reward);
      else
        LogError("MissionUI: no advert entry for {}", kRowPlacement);
    };
  }
  return row;
}

void MissionUI::SetMissionTrackers(const std::vector<MissionTracker>& trackers) {
  for (MissionObject& row : missionObjects) {
    // An advert still playing shares this offer and reads the flag when it ends, so it must be set
    // before the rows are cleared.
    if (row.offer) row.offer->replaced = true;
    if (UiElement* root = row.root.Get()) root->Destroy();
  }
  missionObjects.clear();
  // The old index pointed into the list just cleared; RefreshTopMission searches again once the
  // new rows exist.
  firstNotCompletedMissionObject = -1;
  for (size_t i = 0; i < trackers.size(); ++i) missionObjects.push_back(MakeRow(trackers[i], static_cast<int>(i)));
  if (UiElement* space = extraSpace_.Get(); space && scrollView)
    scrollView->Add(space->RemoveFromParent());  // the spacer stays below the rows
  RefreshAll();
}

void MissionUI::UpdateMissionTracker(const MissionTracker& tracker) {
  const MissionManager* manager = MissionManager::Instance();
  if (!manager) return;
  const auto& trackers = manager->missionTrackers;
  for (size_t i = 0; i < trackers.size(); ++i) {
    // The tracker is recognised by its address, so the caller must pass an element of the
    // manager's own vector. A copy, even with equal values, would update no row.
    if (&trackers[i] != &tracker || i >= missionObjects.size()) continue;
    missionObjects[i].progress = ProgressOf(tracker);
    RefreshItem(missionObjects[i]);
  }
  // Comes after the row's update, because the HUD panel takes its progress from the row.
  RefreshTopMission();
  RefreshNotificationDot();
}

void MissionUI::RefreshItem(MissionObject& o) {
  const MissionTracker* tracker = TrackerOf(o);
  // A row is in one of three states: in progress with its bar, ready with the collect buttons, or
  // collected with the check mark and no reward.
  const bool ready = IsReady(o, tracker);
  const bool collected = tracker && tracker->collected;
  Show(o.collectButtonRoot, ready);
  Show(o.collectButtonAdsRoot, ready);
  if (UiElement* layout = o.layoutRoot.Get()) layout->SetStyleProperty("flex-direction", ready ? "column" : "row");
  if (UiElement* text = o.textRoot.Get()) text->SetStyleProperty("align-items", ready ? "center" : "flex-start");
  // The label's parent is hidden and not just the label, so what stands beside the number goes
  // with it.
  if (Label* reward = o.rewardLabel.Get())
    if (UiElement* parent = reward->parent()) parent->SetDisplayed(!collected);
  Show(o.checkmark, collected);
  if (AdsButton* ads = o.collectButtonAds.Get()) ads->Refresh();
  if (ProgressBar* bar = o.progressBar.Get()) {
    // The bar disappears from 1 upwards, so progress above 1 is not seen on it.
    bar->SetDisplayed(o.progress < 1);
    bar->SetValue(o.progress);
  }
}

void MissionUI::RefreshAll() {
  for (MissionObject& row : missionObjects) RefreshItem(row);
  RefreshTopMission();
  RefreshOpenButton();
  RefreshNotificationDot();
}

// ---------------------------------------------------------------- the HUD

void MissionUI::RefreshOpenButton() {
  if (HideForAds()) return;
  Show(openButton, showMissions && !missionObjects.empty() && !viewOpen);
}

void MissionUI::RefreshNotificationDot() {
  // Looks at the whole list, so the dot also appears for a finished mission further down than the
  // one on the HUD panel.
  const bool anyReady = std::any_of(missionObjects.begin(), missionObjects.end(),
                                    [this](const MissionObject& row) { return IsReady(row, TrackerOf(row)); });
  Show(notificationDot, anyReady);
}

void MissionUI::RefreshTopMission() {
  MissionObject& top = topMissionObject;
  if (!showMissions || firstTimeOpening) {
    Show(top.root, false);
    return;
  }
  // Searched anew at each refresh, which moves the panel on after a collection: with the first two
  // missions collected the index becomes 2. The index is brought up to date even when the open
  // view keeps the panel hidden.
  firstNotCompletedMissionObject = -1;
  for (size_t i = 0; i < missionObjects.size(); ++i)
    if (const MissionTracker* t = TrackerOf(missionObjects[i]); t && !t->collected) {
      firstNotCompletedMissionObject = static_cast<int>(i);
      break;
    }
  if (viewOpen || firstNotCompletedMissionObject < 0) {
    Show(top.root, false);
    return;
  }
  const MissionObject& row = missionObjects[static_cast<size_t>(firstNotCompletedMissionObject)];
  // The panel takes over the row's state and shares its offer, so a collection through either one
  // marks the same offer.
  top.progress = row.progress;
  top.rewardValue = row.rewardValue;
  top.trackerIndex = row.trackerIndex;
  top.offer = row.offer;
  if (Label* to = top.verbLabel.Get(); to && row.verbLabel) to->SetText(row.verbLabel->text());
  if (Label* to = top.rewardLabel.Get(); to && row.rewardLabel) to->SetText(row.rewardLabel->text());
  RefreshItem(top);
  // RefreshItem knows nothing of this holder, so it is switched here, visible only once the
  // mission is complete.
  Show(topMissionPriceRoot, top.progress >= 1);
  Show(top.root, true);
}

void MissionUI::OnFocusChange(bool open, const std::string& /*id*/) {
  // Set first, because RefreshOpenButton and RefreshTopMission both read it to decide what may
  // appear.
  viewOpen = open;
  if (open) {
    Show(openButton, false);
    Show(topMissionObject.root, false);
    return;
  }
  // Returning here leaves the button and the panel hidden, as the start of the focus left them.
  if (HideForAds()) return;
  RefreshOpenButton();
  RefreshTopMission();
  if (firstNotCompletedMissionObject >= 0 && showMissions)
    if (const MissionTracker* t = TrackerOf(missionObjects[static_cast<size_t>(firstNotCompletedMissionObject)]);
        t && t->collected)
      Show(topMissionObject.root, false);
}

void MissionUI::ShowMissions() {
  showMissions = true;
  RefreshAll();
  // The flag keeps a repeated call from starting a second loop over the same button.
  if (!openWiggleRunning_) StartRoutine(OpenButtonWiggle());
}

void MissionUI::RefreshDailyTimer(int64_t secondsLeft) {
  if (Label* label = timerLabel.Get()) label->SetText(FormatTime(secondsLeft));
}

// Negative time counts as zero, and hours do not wrap at a day: 3725 gives "01:02:05" and 90000
// gives "25:00:00".
std::string MissionUI::FormatTime(int64_t seconds) {
  const int64_t v = std::max<int64_t>(seconds, 0);
  return fmt::format("{:02}:{:02}:{:02}", v / 3600, (v % 3600) / 60, v % 60);
}

// ---------------------------------------------------------------- collecting

void MissionUI::CollectReward(MissionObject& missionObject, int multiplier, bool topMission) {
  MissionTracker* tracker = TrackerOf(missionObject);
  if (!tracker) return;
  if (tracker->collected) {
    LogWarning("Already collected");
    return;
  }
  // The flag is set and saved before the money is paid, so a second press, on the row or on the
  // panel, finds the mission collected.
  tracker->collected = true;
  if (missionObject.offer) missionObject.offer->collected = true;
  if (MissionManager* manager = MissionManager::Instance()) manager->SaveTrackers();
  PayReward(missionObject.rewardValue, multiplier);
  if (!topMission) {
    const int index = missionObject.trackerIndex;
    // CollectRow refreshes the row only after this method returns, so scrolling waits for the end
    // of the frame. The index is captured by value, since the rows may have been replaced by then.
    StartRoutine(Util::EndOfFrame([self = Ref<MissionUI>(this), index] {
      if (MissionUI* ui = self.Get()) ui->ScrollToFollowing(index);
    }));
  }
}

void MissionUI::PayReward(int64_t rewardValue, int multiplier) {
  if (Ui* hud = Ui::Instance()) hud->PlayButtonOpenFeedback();
  // Multiplied as a double and then clamped, so doubling a huge reward cannot overflow the 64-bit
  // amount.
  const int64_t paid = SaturateToInt64(static_cast<double>(rewardValue) * multiplier);
  if (MoneySpawnerUI* spawner = MoneySpawnerUI::Instance())
    spawner->SpawnMoney(kRewardPieces, paid);
  else
    LogError("MissionUI: no money spawner to pay {}", paid);
  // Listeners get the reward without the multiplier: a doubled 500 pays 1000 but is reported as
  // 500.
  Hub::emit(HubEvent::MissionCollected, rewardValue);
}

void MissionUI::CollectWatched(MissionOffer& offer, int rowIndex, int multiplier) {
  // While the offer's day is still current the usual path is taken, with a negative rowIndex
  // standing for the HUD panel.
  if (!offer.replaced) {
    if (rowIndex < 0)
      CollectTop(multiplier);
    else
      CollectRow(rowIndex, multiplier);
    return;
  }
  // A new day came while the advert played: the row went with its day, and today's missions stay untouched.
  if (offer.collected) {
    LogWarning("Already collected");
    return;
  }
  // Marked before paying, so a second advert that shares this offer pays nothing.
  offer.collected = true;
  PayReward(offer.rewardValue, multiplier);
}

void MissionUI::CollectRow(int index, int multiplier) {
  if (index < 0 || static_cast<size_t>(index) >= missionObjects.size()) return;
  CollectReward(missionObjects[static_cast<size_t>(index)], multiplier, false);
  // The tracker is marked by now, so the row changes to its check mark, the panel moves on to the
  // next mission and the dot is worked out again, in that order.
  RefreshItem(missionObjects[static_cast<size_t>(index)]);
  RefreshTopMission();
  RefreshNotificationDot();
}

void MissionUI::CollectTop(int multiplier) {
  CollectReward(topMissionObject, multiplier, true);
  // The index still names the row of the mission just collected. RefreshTopMission moves it on, so
  // this row has to be refreshed before that call.
  if (firstNotCompletedMissionObject >= 0 &&
      static_cast<size_t>(firstNotCompletedMissionObject) < missionObjects.size())
    RefreshItem(missionObjects[static_cast<size_t>(firstNotCompletedMissionObject)]);
  RefreshTopMission();
  RefreshNotificationDot();
}

// Brings the element after the collected row into the list's view: the next mission, or the spacer.
void MissionUI::ScrollToFollowing(int index) {
  ScrollView* list = scrollView.Get();
  if (!list) return;
  const size_t next = static_cast<size_t>(index) + 1;
  UiElement* target = next < missionObjects.size() ? missionObjects[next].root.Get() : extraSpace_.Get();
  if (!target) return;
  const Rect box = target->layout();
  const float view = list->contentRect().height;
  float offset = list->scrollOffset();
  // Scrolls only as far as needed: with a view of 300 at offset 100, a target from 380 to 450
  // moves the offset to 150. A target already in sight changes nothing. The top edge is tested
  // last, so a target taller than the view shows its start.
  if (box.yMax() > offset + view) offset = box.yMax() - view;
  if (box.y < offset) offset = box.y;
  list->SetScrollOffset(offset);
}

// ---------------------------------------------------------------- the view

void MissionUI::ShowMenu() {
  if (IsOpen()) return;
  // The view itself opens in OnMenuFocusStart, run by the focus request. focusId is handed over
  // with it, and IsOpen is true while that id is not negative.
  RequestMenuFocus(
      *this, [this] { OnMenuFocusStart(); }, focusId);
}

void MissionUI::OnMenuFocusStart() {
  for (MissionObject& row : missionObjects) RefreshItem(row);
  if (ViewHandler* views = ViewHandler::Instance()) views->OpenView(kViewName, OverlayType::Transparent, false);
  Show(missionRoot, true);
}

void MissionUI::HideMenu() {
  // The id is needed for the release, so it is reset only afterwards; from then on IsOpen is false
  // and the view can be opened again.
  FocusHandler::ReleaseFocus(focusId);
  focusId = -1;
  for (MissionObject& row : missionObjects)
    if (AdsButton* ads = row.collectButtonAds.Get()) ads->StopTweens();
  if (ViewHandler* views = ViewHandler::Instance()) views->CloseView(kViewName);
  Show(missionRoot, false);
}

// ---------------------------------------------------------------- wiggles

void MissionUI::Wiggle(UiElement* element) {
  if (!element) return;
  Tweens& tweens = world().Get<Tweens>();
  // The tween holds a Ref, so steps that run after a row was destroyed are skipped.
  const Ref<UiElement> target(*element);
  auto scale = [target](float s) {
    if (target) target->SetScale(Vec2{s});
  };
  Sequence& wiggle = tweens.NewSequence();
  wiggle.Append(tweens.Float(1, kWiggleScale, kWiggleIn, scale).SetEase(Ease::OutSine));
  wiggle.Append(tweens.Float(kWiggleScale, 1, kWiggleOut, scale).SetEase(Ease::InCirc));
  wiggle.AppendInterval(kWigglePause);
  // Two passes of 0.06 + 0.1 + 0.1 seconds take 0.52 seconds, so a wiggle is over well before the
  // next one starts 2 seconds later.
  wiggle.SetLoops(2);
  wiggle.SetTarget(*element);
}

Routine MissionUI::CollectWiggle() {
  while (true) {
    if (missionRoot && missionRoot->displayed())
      for (const MissionObject& row : missionObjects)
        if (IsReady(row, TrackerOf(row))) {
          Wiggle(row.collectButtonRoot.Get());
          Wiggle(row.collectButtonAdsRoot.Get());
        }
    // Readiness is not tested here: RefreshItem hides both buttons while the mission is
    // incomplete, so a wiggle is not seen then.
    if (topMissionObject.root && topMissionObject.root->displayed()) {
      Wiggle(topMissionObject.collectButtonRoot.Get());
      Wiggle(topMissionObject.collectButtonAdsRoot.Get());
    }
    co_await Seconds(kWiggleEvery);
  }
}

Routine MissionUI::OpenButtonWiggle() {
  openWiggleRunning_ = true;
  // The flag is read once per round, so the loop can run on for up to 2 seconds after the first
  // opening.
  while (firstTimeOpening) {
    Wiggle(openButtonContent.Get());
    co_await Seconds(kWiggleEvery);
  }
  openWiggleRunning_ = false;
}

}  // namespace ps
