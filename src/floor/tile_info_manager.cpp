#include "floor/tile_info_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_document_component.h"
#include "floor/tile_info.h"
#include "framework/build_settings.h"
#include "framework/data_handler.h"
#include "ui/money_text.h"
#include "ui/ui_elements.h"

namespace ps {
namespace {

constexpr int kPanelOrder = 3;  // above the world's labels (0), below the joystick (5) and the HUD (10)

void ShowElement(UiElement* element, bool shown) {
  if (element) element->SetDisplayed(shown);
}

void Write(Label* label, std::string text) {
  if (label) label->SetText(std::move(text));
}

}  // namespace

void TileInfoManager::Awake() { RegisterInstance(); }

bool TileInfoManager::UseSeconds() {
  const DataHandler* data = DataHandler::Instance();
  return data && data->buildSettings && data->buildSettings->useTileInfoSeconds;
}

void TileInfoManager::Start() {
  auto* document = gameObject().GetComponent<UiDocumentComponent>();
  if (!document || !document->document()) return;
  root_ = document->root();
  UiElement& root = *root_;
  card_ = root.Q("TilePanel");
  tail_ = root.Q("Tail");
  title = root.Q<Label>("Title");
  upgradeRoot = root.Q("UpgradeRoot");
  upgradeProgressBar = root.Q<ProgressBar>("LevelProgress");
  timeFrom = root.Q<Label>("TimeFrom");
  timeTo = root.Q<Label>("TimeTo");
  timeFromRoot = root.Q("TimeFromRoot");
  timeToRoot = root.Q("TimeToRoot");
  unlockRoot = root.Q("UnlockRoot");
  unlockPrice = root.Q<Label>("UnlockPrice");
  unlockIcon = root.Q("UnlockIcon");
  if (!UseSeconds() && timeFromRoot) timeFromRoot->SetWidth(Length::Percent(kPercentModeTimeWidth));
  customRows.clear();
  for (int i = 1; i <= kCustomRowCount; ++i) {
    UiElement* row = root.Q("CustomRow" + std::to_string(i));
    if (!row) continue;
    customRows.push_back({row, row->Q("Icon"), row->Q<Label>("From"), row->Q<Label>("To"), row->Q("ToRoot")});
  }
  ShowElement(card_.Get(), false);
}

void TileInfoManager::Show(TileInfo& tileInfo) {
  currentTileInfo = tileInfo;
  onShow.Invoke(tileInfo);
}

std::string TileInfoManager::LevelText(int32_t currentLevel) {
  return fmt::format("Level {}", static_cast<int64_t>(currentLevel) + 1);
}

std::string TileInfoManager::SecondsText(float seconds) { return fmt::format("{:.1f}s", seconds); }

// The next level's speed against that of level 0; a table without a level-0 time gains nothing.
std::string TileInfoManager::PercentText(float speedTo, float speedOriginal) {
  const double share = speedOriginal > 0 ? static_cast<double>(speedTo) * 100 / speedOriginal : 0.0;
  return fmt::format("+{:03d}%", SaturateToInt32(std::round(share)));
}

bool TileInfoManager::SetUpgradeData(TileInfo& caller, const TileInfoUpgradeData& data) {
  if (!currentTileInfo.Is(&caller) || !currentTileInfo) return false;
  ShowElement(upgradeRoot.Get(), true);
  ShowElement(upgradeProgressBar.Get(), true);
  ShowElement(unlockRoot.Get(), false);
  Write(title.Get(), LevelText(data.currenLevel));
  // A table with a single level reads as full; a negative count from broken data must not divide by zero.
  const float levels = static_cast<float>(std::max(data.maxLevel, 0)) + 1;
  const float progress = (static_cast<float>(data.currenLevel) + 1) / levels;
  if (ProgressBar* bar = upgradeProgressBar.Get()) bar->SetValue(std::min(progress, 1.0f));
  const bool maxed = progress >= 1;
  if (UseSeconds()) {
    Write(timeFrom.Get(), SecondsText(data.speedFrom));
    ShowElement(timeToRoot.Get(), !maxed);
    if (!maxed) Write(timeTo.Get(), SecondsText(data.speedTo));
  } else {
    ShowElement(timeToRoot.Get(), false);
    Write(timeFrom.Get(), PercentText(data.speedTo, data.speedOriginal));
  }
  // A station with more rows than the panel has shows its first three.
  const size_t shown = std::min(data.rows.size(), customRows.size());
  for (size_t i = 0; i < shown; ++i) {
    const TileInfoUpgradeRow& row = data.rows[i];
    CustomRow& view = customRows[i];
    ShowElement(view.root.Get(), true);
    if (UiElement* icon = view.icon.Get()) icon->SetBackgroundImage(row.icon);
    Write(view.from.Get(), std::to_string(row.from));
    ShowElement(view.toRoot.Get(), !maxed);
    if (!maxed) Write(view.to.Get(), std::to_string(row.to));
  }
  for (size_t i = shown; i < customRows.size(); ++i) ShowElement(customRows[i].root.Get(), false);
  return true;
}

void TileInfoManager::SetUnlockData(int64_t price, const Texture& icon) {
  ShowElement(upgradeRoot.Get(), false);
  ShowElement(upgradeProgressBar.Get(), false);
  ShowElement(unlockRoot.Get(), true);
  Write(title.Get(), "Buy");
  Write(unlockPrice.Get(), MoneyToString(price));
  if (UiElement* element = unlockIcon.Get()) element->SetBackgroundImage(icon);
}

void TileInfoManager::LateUpdate() { PlaceCard(); }

const Camera* TileInfoManager::MainCamera() {
  const Camera* camera = camera_.Get();
  if (!camera || !camera->isMain || !camera->enabled() || !camera->gameObject().activeInHierarchy())
    camera_ = Camera::Main(world());
  return camera_.Get();
}

// The card stands on the current tile's model and opens away from the pad, so that it never hides the player
// standing there; it grows with the model and is kept on the panel.
void TileInfoManager::PlaceCard() {
  UiElement* card = card_.Get();
  if (!card || !root_) return;
  const TileInfo* tile = currentTileInfo.Get();
  const GameObject* model = tile ? tile->model.Get() : nullptr;
  // The camera is needed only under a card: finding it walks every object of the scene.
  const Camera* camera = model && model->activeInHierarchy() ? MainCamera() : nullptr;
  const bool shown = camera != nullptr;
  card->SetDisplayed(shown);
  if (!shown) return;
  const Screen& screen = world().Get<Screen>();
  const float sw = static_cast<float>(std::max(screen.width, 1)), sh = static_cast<float>(std::max(screen.height, 1));
  const float w = root_->layout().width, h = root_->layout().height;
  const Vec3 s = camera->WorldToScreenPoint(model->transform().position());
  const Rect& size = card->layout();
  const float x = w * (s.x / sw), y = h * (1 - s.y / sh);
  const float left = std::clamp(x - kPointerShare * size.width, kScreenMargin,
                                std::max(kScreenMargin, w - size.width - kScreenMargin));
  const float top =
      std::clamp(y - size.height - kCardLift, kScreenMargin, std::max(kScreenMargin, h - size.height - kScreenMargin));
  card->SetLeft(Length::Px(left));
  card->SetTop(Length::Px(top));
  // A card held inside the screen still points at its tile, as far as its rounded corners allow.
  if (UiElement* tail = tail_.Get()) {
    const float half = 0.5f * tail->layout().width;
    const float at =
        std::clamp(x - left, kTailInset + half, std::max(kTailInset + half, size.width - kTailInset - half));
    tail->SetLeft(Length::Px(at - half));
  }
  // Grows from its foot, as the model does from the floor.
  const float scale = std::max(model->transform().localScale().x, 0.0f);
  card->SetScale(Vec2{scale});
  card->SetTranslate(Length::Px(0), Length::Px(0.5f * size.height * (1 - scale)));
}

GameObject& BuildTileInfoPanel(World& world) {
  RegisterGameUiElements();  // the level bar
  GameObject& panel = world.CreateObject("TileInfoPanel");
  panel.AddComponent<UiDocumentComponent>("ui/tile_info.xml", kPanelOrder);
  panel.AddComponent<TileInfoManager>();
  return panel;
}

}  // namespace ps
