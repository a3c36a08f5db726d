/*
 * Runs the level-up screen as a chain of timed steps and taps. The start finds the elements, wires
 * the buttons and subscribes to the level-up event, whose handler launches a routine that plays
 * the intro and then offers either the upgrades or the bonus. Picking an upgrade leads to the
 * bonus, collecting the bonus unlocks the continue tap, and that tap closes the view and announces
 * the end. The flags open_, collectedBonus, adsPending_ and canContinue decide which taps count at
 * each stage.
 */
#include "ui/level_up_ui.h"

#include <fmt/format.h>

#include <cmath>

#include "ads/ads_handler.h"
#include "ads/pelwick_handler.h"
#include "engine/core/log.h"
#include "engine/effects/particle_system.h"
#include "engine/feedback/feedback_player.h"
#include "engine/scene/game_object.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "floor/experience_manager.h"
#include "floor/player_clothes.h"
#include "floor/player_upgrade_manager.h"
#include "framework/util.h"
#include "ui/ads_button.h"
#include "ui/money_spawner_ui.h"
#include "ui/resource_ui.h"
#include "ui/ui.h"
#include "ui/ui_util.h"
#include "ui/view_handler.h"

namespace ps {

namespace {

constexpr const char* kScreen = "LevelUpUI";  // names the screen in its log lines
// The index is the row number that CanOffer and PickUpgrade take: 0 speed, 1 stack size, 2
// stacking speed. The button arrays further down keep the same order.
constexpr const char* kUpgradeRows[] = {"SpeedUpgrade", "StackSizeUpgrade", "StackingSpeedUpgrade"};

// An element that was not found is skipped, so a template without it still runs the rest of the
// screen.
void Show(const Ref<UiElement>& element, bool shown) {
  if (UiElement* e = element.Get()) e->SetDisplayed(shown);
}

}  // namespace

// ---------------------------------------------------------------- start

void LevelUpUI::Start() {
  // The pose is read before any level-up moves the character, because ResetCharacterPose and
  // Continue return it to these values.
  if (Transform* character = Character()) {
    startCharacterPosition = character->localPosition();
    startCharacterRotation = character->localRotation();
  }
  FindElements();
  if (AdsButton* ads = collectButtonAds.Get()) ads->InitInGame();
  // Kept because the first level-up may replace the label's text, and later level-ups have to put
  // the designed text back.
  if (levelUpLabel) originalLevelUpLabelText = levelUpLabel->text();
  HideScreen();
  StartRoutine(Util::Schedule(kHideViewSeconds, [self = Ref<LevelUpUI>(this)] {
    // A level-up that began meanwhile keeps its view.
    if (LevelUpUI* ui = self.Get(); ui && !ui->open_)
      if (GameObject* root = ui->renderingRoot.Get()) root->SetActive(false);
  }));
  WireButtons();
  // Subscribes last, when the elements, the designed text and the start pose are already in place
  // for the handler.
  Hub::on(HubEvent::LevelUpStart, HubListener(this, &LevelUpUI::OnLevelUpStart));
  subscribed_ = true;
}

void LevelUpUI::OnDestroy() {
  // An object destroyed before its start ran has no listener to remove.
  if (subscribed_) Hub::off(HubEvent::LevelUpStart, HubListener(this, &LevelUpUI::OnLevelUpStart));
}

// Looks up the containers before their contents, since each later search begins inside an element
// found earlier. Without a Ui the root is null, and the users of these references all test them
// first.
void LevelUpUI::FindElements() {
  const Ui* ui = Ui::Instance();
  UiElement* root = ui ? ui->rootElement() : nullptr;
  levelUpOverlayRoot = UiUtil::Find<UiElement>(root, "LevelUpOverlayScreen", kScreen);
  levelUpRoot = UiUtil::Find<UiElement>(root, "LevelUp", kScreen);
  UiElement* screen = levelUpRoot.Get();
  titleLable = UiUtil::Find<Label>(screen, "Title", kScreen);
  touchToContinueLabel = UiUtil::Find<Label>(screen, "TouchToContinue", kScreen);
  continueButton = UiUtil::FindButtonIn<Button>(levelUpOverlayRoot.Get(), "ContinueRootButton", kScreen);
  collectButton = UiUtil::FindButtonIn<Button>(screen, "CollectButton", kScreen);
  collectButtonAds = UiUtil::FindButtonIn<AdsButton>(screen, "CollectButtonAds", kScreen);
  upgradeRoot = UiUtil::Find<UiElement>(screen, "UpgradeRoot", kScreen);
  bonusCashRoot = UiUtil::Find<UiElement>(screen, "BonusCashRoot", kScreen);
  banner = UiUtil::Find<UiElement>(screen, "Banner", kScreen);
  levelUpLabelRoot = UiUtil::Find<UiElement>(screen, "LevelUpLabelRoot", kScreen);
  levelUpLabel = UiUtil::Find<Label>(screen, "LevelUpLabel", kScreen);
  bonusCashLabel = UiUtil::Find<Label>(bonusCashRoot.Get(), "BonusCashValue", kScreen);
  upgradeButtonSpeed = UiUtil::FindButtonIn<Button>(upgradeRoot.Get(), kUpgradeRows[0], kScreen);
  upgradeButtonStackSize = UiUtil::FindButtonIn<Button>(upgradeRoot.Get(), kUpgradeRows[1], kScreen);
  upgradeButtonStackingSpeed = UiUtil::FindButtonIn<Button>(upgradeRoot.Get(), kUpgradeRows[2], kScreen);
}

void LevelUpUI::WireButtons() {
  // The buttons may outlive this component, so each handler holds a Ref and tests it at the click
  // instead of capturing this.
  const Ref<LevelUpUI> self(this);
  const Ref<Button> rows[] = {upgradeButtonSpeed, upgradeButtonStackSize, upgradeButtonStackingSpeed};
  for (int row = 0; row < 3; ++row)
    if (Button* button = rows[row].Get())
      button->clicked = [self, row] {
        if (LevelUpUI* ui = self.Get()) ui->PickUpgrade(row);
      };
  if (Button* collect = collectButton.Get())
    collect->clicked = [self] {
      if (LevelUpUI* ui = self.Get()) ui->HandleCollectMoneyClicked(1);
    };
  if (AdsButton* ads = collectButtonAds.Get())
    ads->clicked = [self] {
      if (LevelUpUI* ui = self.Get()) ui->CollectWithAdvert();
    };
  if (Button* next = continueButton.Get())
    next->clicked = [self] {
      if (LevelUpUI* ui = self.Get()) ui->Continue();
    };
}

// Null when no clothes are assigned; the callers then leave the pose alone.
Transform* LevelUpUI::Character() const {
  const PlayerClothes* clothes = playerClothes.Get();
  return clothes ? &clothes->transform() : nullptr;
}

// ---------------------------------------------------------------- the level-up

void LevelUpUI::OnLevelUpStart(const HubPayload& payload) {
  StartRoutine(HandleLevelUpBegin(PayloadAs<int32_t>(payload)));
}

Routine LevelUpUI::HandleLevelUpBegin(int32_t newLevel) {
  // Set ahead of the waits, so that the delayed hiding scheduled in Start leaves the character's
  // view on and the buttons are accepted.
  open_ = true;
  if (ViewHandler* views = ViewHandler::Instance()) views->OpenView(kViewName, OverlayType::Transparent, false);
  if (Label* label = levelUpLabel.Get())
    label->SetText(newLevel == 1 && !firstLevelUpLabelText.empty() ? firstLevelUpLabelText : originalLevelUpLabelText);
  // A duration of 0 snaps the character back at once, undoing whatever the last level-up left of
  // its jump or turn.
  ResetCharacterPose(0);
  const Ref<Button> rows[] = {upgradeButtonSpeed, upgradeButtonStackSize, upgradeButtonStackingSpeed};
  const PlayerUpgradeManager* upgrades = PlayerUpgradeManager::Instance();
  for (int row = 0; row < 3; ++row) {
    if (!upgrades || static_cast<size_t>(row) >= upgrades->buttonDatas.size()) {
      // A level of 0 out of 0 counts as fully bought, so a row without data hides its card.
      SetButtonDynamic(rows[row].Get(), 0, 0);
      continue;
    }
    const ButtonStateData& data = upgrades->buttonDatas[static_cast<size_t>(row)];
    SetButtonDynamic(rows[row].Get(), data.levelIndex, static_cast<int32_t>(data.levels.size()));
  }
  if (AdsButton* ads = collectButtonAds.Get()) ads->Refresh();
  ShowButtons();

  Show(levelUpRoot, true);
  Show(levelUpOverlayRoot, true);
  if (GameObject* root = renderingRoot.Get()) root->SetActive(true);
  if (FeedbackPlayer* feedback = levelUpStartFeedback.Get()) feedback->Play();
  Show(touchToContinueLabel, false);
  // Hidden through visibility and not through display, so the title keeps its place in the layout
  // until SetClothes reveals it.
  if (Label* title = titleLable.Get()) title->SetStyleProperty("visibility", "hidden");
  canContinue = false;

  const ExperienceManager* experience = ExperienceManager::Instance();
  const int32_t points = experience ? experience->GetExperience() : 0;
  if (Label* title = titleLable.Get()) title->SetText(experience ? experience->GetTitle(points) : std::string{});
  // The amount is fixed here for the whole level-up: the label shows it and
  // HandleCollectMoneyClicked later pays from it.
  bonusCashValue = experience ? experience->GetBonusCash(points) : 0;
  if (Label* value = bonusCashLabel.Get()) value->SetText(ResourceUI::MoneyToString(bonusCashValue));

  if (PlayerClothes* clothes = playerClothes.Get()) clothes->PlayAnimations("Idle");
  // Hidden until their turn comes, so that nothing shows at full size for a frame.
  for (const Ref<UiElement>& e : {banner, levelUpLabelRoot})
    if (UiElement* element = e.Get()) element->SetScale(Vec2{kScaleInFrom});
  // The intro runs beside this routine and is not awaited. The banner grows from 0.5 to 0.8
  // seconds and the label from 0.8 to 1.1, so with the default delay the jump starts while the
  // banner is still growing.
  Sequence& intro = world().Get<Tweens>().NewSequence();
  intro.AppendInterval(kBannerDelay);
  if (UiElement* b = banner.Get()) intro.Append(ScaleIn(*b, kScaleInSeconds));
  if (UiElement* l = levelUpLabelRoot.Get()) intro.Append(ScaleIn(*l, kScaleInSeconds));

  co_await Seconds(delayToJump);
  for (const Ref<ParticleSystem>& particles : particles1)
    if (ParticleSystem* p = particles.Get()) p->Play();
  if (PlayerClothes* clothes = playerClothes.Get()) clothes->SetTrigger("Jump");

  co_await Seconds(delayToShowUpgrades);
  // With every row bought there is nothing to choose, and the level-up goes on to its bonus.
  if (skipUpgrades || !(CanOffer(0) || CanOffer(1) || CanOffer(2)))
    ShowBonusCash();
  else
    ShowUpgrades();
}

// The level index counts the steps already bought: with 5 levels, index 4 still offers the last
// one and index 5 offers nothing. A missing manager or a row out of range also gives false.
bool LevelUpUI::CanOffer(int row) {
  const PlayerUpgradeManager* upgrades = PlayerUpgradeManager::Instance();
  if (!upgrades || row < 0 || static_cast<size_t>(row) >= upgrades->buttonDatas.size()) return false;
  const ButtonStateData& data = upgrades->buttonDatas[static_cast<size_t>(row)];
  return data.levelIndex < static_cast<int32_t>(data.levels.size());
}

void LevelUpUI::SetButtonDynamic(Button* button, int32_t level, int32_t maxLevel) {
  if (!button) return;
  // A button placed directly in UpgradeRoot is its own card. Hiding its parent there would take
  // the other rows away with it.
  UiElement* holder = button->parent();
  // The whole card of the upgrade goes when there is nothing left to buy.
  UiElement* card = holder && holder->name() != "UpgradeRoot" ? holder : button;
  if (level >= maxLevel) {
    card->SetDisplayed(false);
    return;
  }
  card->SetDisplayed(true);
  // With 2 of 5 steps bought the label reads "Level 3"; with 5 of 5 the card was already hidden
  // above.
  if (Label* label = card->Q<Label>("Level")) label->SetText(fmt::format("Level {}", level + 1));
}

void LevelUpUI::ShowUpgrades() {
  UiElement* root = upgradeRoot.Get();
  if (!root) return;
  root->SetDisplayed(true);
  const Ref<UiElement> target(*root);
  world()
      .Get<Tweens>()
      .Float(kShowFromScale, 1, kShowSeconds,
             [target](float s) {
               if (target) target->SetScale(Vec2{s});
             })
      .SetTarget(*root);
}

void LevelUpUI::ShowBonusCash() {
  UiElement* root = bonusCashRoot.Get();
  if (!root) return;
  root->SetDisplayed(true);
  const Vec2 scale = root->resolvedStyle().scale;
  const Ref<UiElement> target(*root);
  world()
      .Get<Tweens>()
      .To([scale] { return scale * kShowFromScale; },
          [target](Vec2 s) {
            if (target) target->SetScale(s);
          },
          scale, kShowSeconds)
      .SetTarget(*root);
}

void LevelUpUI::ShowButtons() {
  if (Button* b = collectButton.Get()) b->SetDisplayed(true);
  if (AdsButton* b = collectButtonAds.Get()) b->SetDisplayed(true);
}

// Besides hiding both buttons, stops the advert button's own tweens, which would otherwise go on
// running unseen.
void LevelUpUI::HideButtons() {
  if (Button* b = collectButton.Get()) b->SetDisplayed(false);
  if (AdsButton* b = collectButtonAds.Get()) {
    b->SetDisplayed(false);
    b->StopTweens();
  }
}

void LevelUpUI::PickUpgrade(int row) {
  // One pick per level-up: the choice is gone once a card was tapped.
  UiElement* root = upgradeRoot.Get();
  // The displayed test is what limits the pick to one: HandleUpgradeClicked hides the root, so a
  // second tap on a card ends here. CanOffer keeps a fully bought row from being upgraded again.
  if (!open_ || !root || !root->displayed() || !CanOffer(row)) return;
  if (PlayerUpgradeManager* upgrades = PlayerUpgradeManager::Instance()) {
    if (row == 0) upgrades->UpgradeSpeedAction(true);
    if (row == 1) upgrades->UpgradeStackSizeAction(true);
    if (row == 2) upgrades->UpgradeStackingSpeedAction(true);
  }
  StartRoutine(HandleUpgradeClicked());
}

// Turns the character back and plays the upgrade animation while the choice disappears, then waits
// two seconds before the bonus takes its place.
Routine LevelUpUI::HandleUpgradeClicked() {
  ResetCharacterPose(kUpgradePoseSeconds);
  if (FeedbackPlayer* feedback = upgradeFeedback.Get()) feedback->Play();
  if (PlayerClothes* clothes = playerClothes.Get()) clothes->PlayAnimations("Upgrade");
  Show(upgradeRoot, false);
  co_await Seconds(kUpgradeToBonusSeconds);
  ShowBonusCash();
}

void LevelUpUI::CollectWithAdvert() {
  if (!open_ || collectedBonus || adsPending_) return;
  // Set before the advert is asked for, so that further taps are ignored until the result arrives.
  // The callback clears it on failure too, which lets the player try again.
  adsPending_ = true;
  const Ref<LevelUpUI> self(this);
  auto reward = [self](bool success) {
    LevelUpUI* ui = self.Get();
    if (!ui) return;
    ui->adsPending_ = false;
    // The plain collect button stays usable while the advert is pending, so the bonus may already
    // have been paid when the result comes.
    if (!success || ui->collectedBonus) return;
    // The buttons go before the label counts up; otherwise a tap on plain collect in that time
    // would pay the single bonus and block the doubled one.
    ui->HideButtons();
    ui->StartRoutine(UiUtil::IncreaseRewardLabel(ui->world().Get<Tweens>(), 2, ui->bonusCashLabel, [self] {
      if (LevelUpUI* u = self.Get()) u->HandleCollectMoneyClicked(2);
    }));
  };
  AdsHandler::UseRewardedOrGrant(kRewardedLocation, reward);
}

void LevelUpUI::HandleCollectMoneyClicked(float multiplier) {
  // The bonus of a level-up is paid once, whichever button or advert asks.
  if (!open_ || collectedBonus) return;
  // Cuts any fraction toward zero and clamps to the 64-bit range: a bonus of 150 pays 150 for
  // multiplier 1 and 300 for multiplier 2.
  const int64_t amount = SaturateToInt64(std::trunc(static_cast<double>(bonusCashValue) * multiplier));
  if (MoneySpawnerUI* spawner = MoneySpawnerUI::Instance())
    spawner->SpawnMoney(kBonusPieces, amount);
  else
    LogError("LevelUpUI: no money spawner to pay {}", amount);
  collectedBonus = true;
  HideButtons();
  Show(bonusCashRoot, false);
  StartRoutine(ShowContinueAfter(kCollectToContinue));
}

// The one place that allows the continue tap, reached only by collecting the bonus. The wait is
// 1.5 seconds, or 2.5 when the rate-us step applies.
Routine LevelUpUI::ShowContinueAfter(float seconds) {
  co_await Seconds(seconds);
  if (HandleRateUsPopUp()) co_await Seconds(kRateUsExtraSeconds);
  Show(touchToContinueLabel, true);
  canContinue = true;
}

// The answer depends on the level alone: at kRateUsLevel it is true, and the longer wait follows,
// even when no handler exists to show the prompt.
bool LevelUpUI::HandleRateUsPopUp() {
  const ExperienceManager* experience = ExperienceManager::Instance();
  if (!experience || experience->GetLevel() != kRateUsLevel) return false;
  if (PelwickHandler* publisher = PelwickHandler::Instance()) publisher->ShowRateUsPopup();
  return true;
}

void LevelUpUI::Continue() {
  if (!canContinue) return;
  // Cleared first, so a second tap cannot raise LevelUpEnd twice for one level-up.
  canContinue = false;
  open_ = false;
  if (ViewHandler* views = ViewHandler::Instance()) views->CloseView(kViewName);
  Hub::emit(HubEvent::LevelUpEnd);
  HideScreen();
  if (GameObject* root = renderingRoot.Get()) root->SetActive(false);
  for (const Ref<ParticleSystem>& particles : particles1)
    if (ParticleSystem* p = particles.Get()) p->Stop();
  if (Transform* character = Character()) character->SetLocalRotation(startCharacterRotation);
  if (FeedbackPlayer* feedback = levelUpEndFeedback.Get()) feedback->Play();
  if (Ui* ui = Ui::Instance()) ui->PlayButtonOpenFeedback();
  // Makes the next bonus payable. Until the next level-up opens, open_ is false and still blocks
  // collecting.
  collectedBonus = false;
}

// Also hides the upgrade choice and the bonus, because the next level-up shows the outer roots at
// once and must not bring the old panels up with them.
void LevelUpUI::HideScreen() {
  Show(levelUpRoot, false);
  Show(levelUpOverlayRoot, false);
  Show(upgradeRoot, false);
  Show(bonusCashRoot, false);
}

// ---------------------------------------------------------------- the character and the title

void LevelUpUI::ResetCharacterPose(float duration) {
  Transform* character = Character();
  if (!character) return;
  Tweens& tweens = world().Get<Tweens>();
  // A move or turn still running would keep writing the transform and override the pose set below.
  tweens.Kill(*character);
  if (duration <= 0) {
    character->SetLocalPosition(startCharacterPosition);
    character->SetLocalRotation(startCharacterRotation);
    return;
  }
  tweens.LocalMove(*character, startCharacterPosition, duration);
  tweens.LocalRotate(*character, ToEulerDegrees(startCharacterRotation), duration);
}

// Sets the tiny scale at once, so the element stays unseen while its tween waits in a sequence.
// The OutBack ease grows it slightly past full size before it settles at 1. The caller may append
// the returned tween or let it run by itself, as SetClothes does.
Tween& LevelUpUI::ScaleIn(UiElement& element, float duration) {
  element.SetScale(Vec2{kScaleInFrom});
  const Ref<UiElement> target(element);
  return world()
      .Get<Tweens>()
      .Float(0, 1, duration,
             [target](float s) {
               if (target) target->SetScale(Vec2{s});
             })
      .SetEase(Ease::OutBack)
      .SetTarget(element);
}

// The title stays invisible for the whole level-up until this is called.
void LevelUpUI::SetClothes() {
  if (Label* title = titleLable.Get()) {
    title->SetStyleProperty("visibility", "visible");
    ScaleIn(*title, kScaleInSeconds);
  }
  if (PlayerClothes* clothes = playerClothes.Get()) clothes->SetClothes();
}

}  // namespace ps
