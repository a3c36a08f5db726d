/*
 * Turns the time since the stored timestamp into an offer and pays it once. Regained focus leads
 * to CheckForIdleIncome at the end of the frame, which works out the income, asks for the modal
 * and keeps the sum in payAmount_ until CollectMoney or PayOnTheWayOut takes it. Whether an offer
 * is open is read from focusId, and together with absenceChecked_ this decides whether Update and
 * OnSaveData may move the stored time. Both ways of paying write a new timestamp, so the same
 * absence is not offered again.
 */
#include "progression/idle_earnings_ui.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "ads/ads_handler.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "floor/common_level_stats.h"
#include "floor/tip_jar.h"
#include "framework/data_handler.h"
#include "framework/focus_handler.h"
#include "framework/game_handler.h"
#include "framework/hub.h"
#include "framework/menu_focus.h"
#include "framework/stored_money.h"
#include "framework/util.h"
#include "ui/ads_button.h"
#include "ui/money_spawner_ui.h"
#include "ui/resource_ui.h"
#include "ui/ui.h"
#include "ui/ui_util.h"
#include "ui/view_handler.h"

namespace ps {
namespace {

constexpr const char* kScreen = "IdleEarningsUI";  // names the screen in its log lines
constexpr double kSecondsPerMinute = 60;
constexpr double kIncomeStep = 10;  // amounts are paid in whole tens
constexpr int64_t kTipJarShareStep = 10;

// The amount a money label shows, read back as the player reads it.
int64_t AsShown(int64_t amount) { return ResourceUI::MoneyStringToLong(ResourceUI::MoneyToString(amount)); }

}  // namespace

// ---------------------------------------------------------------- the measure of income

double IdleEarningsUI::GetIncomeFromStats(const CommonLevelStats& stats) {
  const std::vector<Reward>& rows = stats.GetIncomePerMinute();
  if (stats.GetExperience() <= 0 || rows.empty()) return 0;
  const size_t last = rows.size() - 1;
  // A level past the table stays on its last row: with 5 rows, level 9 reads row 4. A negative
  // level reads row 0.
  const size_t row = stats.GetLevel() < 0 ? 0 : std::min(static_cast<size_t>(stats.GetLevel()), last);
  // The rows are absolute or relative amounts, resolved when the stats were initialized; an unresolved row
  // counts as nothing. Refreshing an income-based row would ask this very measure again.
  const int64_t perMinute = rows[row].resolvedValue;
  if (perMinute <= 0) return 0;
  return static_cast<double>(stats.GetIdleIncomeMultiplier()) * static_cast<double>(perMinute);
}

double IdleEarningsUI::GetIdleIncomePerMinute() const {
  double income = 0;
  if (const GameHandler* game = GameHandler::Instance(); game && game->commonLevelStats)
    income += GetIncomeFromStats(*game->commonLevelStats);
  // Added to the running restaurant's stats, so listing that one here as well would count it
  // twice.
  for (const std::shared_ptr<CommonLevelStats>& other : otherCommonLevelStats)
    if (other) income += GetIncomeFromStats(*other);
  return income;
}

// 1234.5 becomes 123.45, is cut to 123 and gives 1230. Conversion and product saturate, so a huge
// income stops at the integer limits and does not overflow.
int64_t IdleEarningsUI::RoundIncome(double income) {
  return SaturatingMul(SaturateToInt64(std::trunc(income / kIncomeStep)), static_cast<int64_t>(kIncomeStep));
}

int64_t IdleEarningsUI::IdleIncomeFor(double perMinute, int64_t awaySeconds, float minMinutes, float maxMinutes) {
  if (static_cast<float>(minMinutes * kSecondsPerMinute) > static_cast<float>(awaySeconds)) return 0;
  if (!std::isfinite(perMinute) || perMinute <= 0) return 0;
  const double cap = RoundIncome(perMinute * static_cast<double>(maxMinutes));
  const double earned = RoundIncome(perMinute * static_cast<double>(awaySeconds) / kSecondsPerMinute);
  return SaturateToInt64(std::min(cap, earned));
}

// ---------------------------------------------------------------- the stored time

std::optional<int64_t> IdleEarningsUI::ParseStoredTime(std::string_view text) {
  int64_t seconds = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, seconds);
  // from_chars stops at the first character that is not part of the number, so at != end rejects
  // text such as "12.5" or "120s"; a number too large for 64 bits sets error.
  if (error != std::errc() || at != end || seconds <= 0) return std::nullopt;
  return seconds;
}

int64_t IdleEarningsUI::GetTimeInSeconds() const { return Util::GetTimeInSeconds(world()); }

int64_t IdleEarningsUI::StoredTime() const {
  const DataHandler* data = DataHandler::Instance();
  if (!data || !data->Has(DataType::LastPauseTime, DataFormatType::String)) return 0;
  const std::string& text = data->GetString(DataType::LastPauseTime);
  const std::optional<int64_t> seconds = ParseStoredTime(text);
  // A stored "0" also means never, but is expected and so not logged.
  if (!seconds && text != "0")
    LogWarning("IdleEarningsUI: the stored time \"{}\" is not a time; it counts as never", text);
  return seconds.value_or(0);
}

void IdleEarningsUI::SaveTimestamp() {
  if (DataHandler* data = DataHandler::Instance())
    data->SetData(DataType::LastPauseTime, std::to_string(GetTimeInSeconds()));
}

// ---------------------------------------------------------------- moments

void IdleEarningsUI::Awake() {
  RegisterInstance();
  FindElements();
  // Hidden until an offer gets its focus; the elements must have been found by then, hence
  // FindElements first.
  if (UiElement* root = idleEarningsRoot.Get()) root->SetDisplayed(false);
  if (AdsButton* ads = collectButtonAds.Get()) ads->InitInGame();
}

void IdleEarningsUI::FindElements() {
  if (const Ui* ui = Ui::Instance()) uiDocument = ui->rootElement();
  idleEarningsRoot = UiUtil::Find<UiElement>(uiDocument.Get(), kRootName, kScreen);
  UiElement* modal = idleEarningsRoot.Get();
  incomeLabel = UiUtil::Find<Label>(modal, "Income", kScreen);
  collectButton = UiUtil::FindButtonIn<Button>(modal, "CollectButton", kScreen);
  collectButtonAds = UiUtil::FindButtonIn<AdsButton>(modal, "CollectButtonAds", kScreen);
  doneButton = UiUtil::FindButtonIn<Button>(modal, "Done", kScreen);
}

void IdleEarningsUI::Start() {
  WireButtons();
  // Their income rows are resolved by this; unresolved rows would add nothing to the measure.
  for (const std::shared_ptr<CommonLevelStats>& other : otherCommonLevelStats)
    if (other) other->Initialize();
  Hub::on(HubEvent::SaveData, HubListener(this, &IdleEarningsUI::OnSaveData));
  // Lets OnDestroy skip the unsubscribing when Start never ran.
  subscribed_ = true;
}

void IdleEarningsUI::WireButtons() {
  const Ref<IdleEarningsUI> self(this);
  if (Button* collect = collectButton.Get())
    collect->clicked = [self] {
      IdleEarningsUI* s = self.Get();
      // A click that comes after the offer was paid gets neither sound nor money.
      if (!s || !s->IsOpen()) return;
      if (Ui* ui = Ui::Instance()) ui->PlayButtonOpenFeedback();
      s->CollectMoney();
    };
  if (Button* done = doneButton.Get())
    done->clicked = [self] {
      IdleEarningsUI* s = self.Get();
      if (!s || !s->IsOpen()) return;
      if (Ui* ui = Ui::Instance()) ui->PlayButtonCloseFeedback();
      s->CollectMoney();
    };
  if (AdsButton* ads = collectButtonAds.Get())
    ads->clicked = [self] {
      if (IdleEarningsUI* s = self.Get()) s->CollectWithAdvert();
    };
}

void IdleEarningsUI::Update() {
  // Not before the absence has been checked, nor while its offer waits: the stored time is the time away.
  if (!absenceChecked_ || IsOpen()) return;
  const double now = world().time().time;
  // Only this beat moves lastSavedTime; a timestamp written by a save or a payment does not delay
  // the next one.
  if (now - lastSavedTime <= kSaveInterval) return;
  lastSavedTime = now;
  SaveTimestamp();
}

void IdleEarningsUI::OnSaveData() {
  if (absenceChecked_ && !IsOpen()) SaveTimestamp();
}

void IdleEarningsUI::OnApplicationFocus(bool focused) {
  if (!focused) return;
  // Holds back Update and OnSaveData until the check at the end of the frame has read the stored
  // time. Otherwise a save in between would replace it with the present and the absence would
  // shrink to nothing.
  absenceChecked_ = false;
  const Ref<IdleEarningsUI> self(this);
  StartRoutine(Util::EndOfFrame([self] {
    if (IdleEarningsUI* s = self.Get()) s->CheckForIdleIncome();
  }));
}

void IdleEarningsUI::OnApplicationQuit() { PayOnTheWayOut(); }

// The scene goes: an offer still open is paid before the game object's last save, which closes after this.
void IdleEarningsUI::OnSceneClosing() { PayOnTheWayOut(); }

// The screen's object switched off with the scene going on.
void IdleEarningsUI::OnDisable() { PayOnTheWayOut(); }

void IdleEarningsUI::OnDestroy() {
  if (subscribed_) Hub::off(HubEvent::SaveData, HubListener(this, &IdleEarningsUI::OnSaveData));
}

// ---------------------------------------------------------------- the offer

void IdleEarningsUI::CheckForIdleIncome() {
  // Set before the early returns, so that timestamps resume even when there is nothing to offer.
  absenceChecked_ = true;
  // An offer still waiting is kept as it is; a second absence neither replaces it nor adds to it.
  if (IsOpen()) return;
  const int64_t last = StoredTime();
  if (last == 0) return;
  const int64_t amount =
      IdleIncomeFor(GetIdleIncomePerMinute(), GetTimeInSeconds() - last, minimumTimeAwayMinutes, maxMinutesForIncome);
  if (amount <= 0) return;

  ShowModal();
  ShowButtons();
  if (Label* label = incomeLabel.Get()) label->SetText(ResourceUI::MoneyToString(amount));
  // The player is paid exactly what the label says, so whatever the short money format drops is
  // not paid.
  payAmount_ = AsShown(amount);
  doubled_ = false;
  if (AdsButton* ads = collectButtonAds.Get()) ads->Refresh();
  // Whole division comes first: 1000 / 30 is 33, so the jar gets 330, and amounts below 30 give it
  // 0. The share comes on top of the offer and is not taken from payAmount_; doubling by advert
  // does not raise it.
  if (TipJar* jar = tipJar.Get()) jar->AddValue(kTipJarShareStep * (amount / kTipJarShareDivisor), false);
  Hub::emit(HubEvent::IdleIncome);
}

void IdleEarningsUI::ShowModal() {
  RequestMenuFocus(
      *this, [this] { OnModalFocusStart(); }, focusId);
}

void IdleEarningsUI::OnModalFocusStart() {
  if (!IsOpen()) return;  // collected, or paid on the way out, before its turn came
  if (UiElement* root = idleEarningsRoot.Get()) root->SetDisplayed(true);
  if (ViewHandler* views = ViewHandler::Instance()) views->OpenView(kViewName, OverlayType::Transparent, false);
}

void IdleEarningsUI::HideModal() {
  FocusHandler::ReleaseFocus(focusId);
  // From here IsOpen is false, which stops further payments and lets the timestamps run again.
  focusId = -1;
  if (AdsButton* ads = collectButtonAds.Get()) ads->StopTweens();
  if (UiElement* root = idleEarningsRoot.Get()) root->SetDisplayed(false);
  if (ViewHandler* views = ViewHandler::Instance()) views->CloseView(kViewName);
}

// Needed for each offer, since a doubled one leaves both buttons hidden.
void IdleEarningsUI::ShowButtons() {
  if (Button* b = collectButton.Get()) b->SetDisplayed(true);
  if (AdsButton* b = collectButtonAds.Get()) b->SetDisplayed(true);
}

void IdleEarningsUI::HideButtons() {
  if (Button* b = collectButton.Get()) b->SetDisplayed(false);
  if (AdsButton* b = collectButtonAds.Get()) {
    b->SetDisplayed(false);
    b->StopTweens();
  }
}

void IdleEarningsUI::CollectWithAdvert() {
  // advertPending_ keeps a second tap from asking for another advert while one is running; the
  // callback clears it on failure too, so the player can try again.
  if (!IsOpen() || doubled_ || advertPending_) return;
  advertPending_ = true;
  const Ref<IdleEarningsUI> self(this);
  auto reward = [self](bool success) {
    IdleEarningsUI* s = self.Get();
    if (!s) return;
    s->advertPending_ = false;
    // The offer may have been paid while the advert ran, for instance when the scene closed; then
    // there is nothing left to double.
    if (!success || !s->IsOpen() || s->doubled_) return;
    s->doubled_ = true;
    s->HideButtons();
    // What the label counts up to; a way out during the count pays it already.
    const float doubled = static_cast<float>(s->payAmount_) * 2;
    s->payAmount_ = AsShown(SaturateToInt64(std::trunc(static_cast<double>(doubled))));
    // The count's end collects the doubled sum. If a way out has paid it meanwhile, CollectMoney
    // finds the modal closed and returns.
    s->StartRoutine(UiUtil::IncreaseRewardLabel(s->world().Get<Tweens>(), 2, s->incomeLabel, [self] {
      if (IdleEarningsUI* u = self.Get()) u->CollectMoney();
    }));
  };
  AdsHandler::UseRewardedOrGrant(kRewardedLocation, reward);
}

void IdleEarningsUI::CollectMoney() {
  if (!IsOpen()) return;  // paid already
  // Takes the sum out of payAmount_ before handing it on, so it can't be paid from there again.
  const int64_t value = std::exchange(payAmount_, 0);
  if (MoneySpawnerUI* spawner = MoneySpawnerUI::Instance())
    spawner->SpawnMoney(kPieces, value);
  else
    CreditMoney(value);
  // Starts the next absence from now; with the old time left in place, the next focus would offer
  // the paid absence again.
  SaveTimestamp();
  HideModal();
}

// Reached from quit, scene closing and disabling, which may follow one another; the first call
// closes the offer and the later ones return at once. The money is credited directly, without the
// flying pieces CollectMoney uses.
void IdleEarningsUI::PayOnTheWayOut() {
  if (!IsOpen()) return;
  CreditMoney(std::exchange(payAmount_, 0));
  SaveTimestamp();
  HideModal();
}

}  // namespace ps
