/*
 * Runs two kinds of pop-up that share TilePopUp's grow and shrink: TileInfo opens when it is told
 * to, PopupUi also when the player comes near. In both, Show starts a routine that polls the
 * player's distance and calls Hide once the player is far enough, and Hide stops that routine.
 * TileInfo also reports to the shared manager, whose event closes the tile shown before.
 */
#include "floor/tile_info.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "floor/player_resources.h"
#include "floor/tile_info_manager.h"

namespace ps {

// On false the distance is left untouched, so the watch loops keep their last value and a pop-up
// stays up while there is no player.
bool DistanceToPlayer(const Vec3& point, float& distance) {
  const PlayerResources* player = PlayerResources::Instance();
  if (!player) return false;
  distance = glm::length(player->transform().position() - point);
  return true;
}

void TilePopUp::Up(GameObject& model) {
  // Ends the tween still running, or a shrink and a growth would both drive the model's scale.
  if (tween_) tween_->Kill();
  shrinking_ = false;
  model.SetActive(true);
  model.transform().SetLocalScale(Vec3{kFromScale});
  tween_ = model.world().Get<Tweens>().Scale(model.transform(), 1.0f, kUpSeconds);
}

void TilePopUp::Down(GameObject& model, bool now) {
  if (tween_) tween_->Kill();
  shrinking_ = false;
  // An inactive model has nothing to shrink, so it takes the immediate path too.
  if (now || !model.activeSelf()) {
    model.SetActive(false);
    return;
  }
  shrinking_ = true;
  tween_ = model.world()
               .Get<Tweens>()
               .Scale(model.transform(), kDownScale, kDownSeconds)
               .OnComplete([target = Ref<GameObject>(model)] {
                 if (GameObject* m = target.Get()) m->SetActive(false);
               });
}

// The end of a shrink does not clear shrinking_, so the flag counts only together with a live
// tween_.
bool TilePopUp::IsUp(const GameObject* model) const { return model && model->activeSelf() && !(shrinking_ && tween_); }

// ----- TileInfo

void TileInfo::Start() { Hide(false); }

void TileInfo::OnDestroy() {
  // The listener captures a bare this, so it must be gone from the event before the tile is.
  if (TileInfoManager* manager = subscribedTo_.Get()) manager->onShow.Remove(listenerKey_);
}

bool TileInfo::IsShown() const { return popUp_.IsUp(model.Get()); }

void TileInfo::Show() {
  if (!model || IsShown()) return;
  popUp_.Up(*model);
  StopWatch();
  showingRoutine = StartRoutine(HandleShowing());
  TileInfoManager* manager = TileInfoManager::Instance();
  if (!manager) return;
  // Makes this tile the current one, which the manager requires before it accepts upgrade figures.
  // The event also reaches this tile once it is subscribed; StopShowing ignores it by address.
  manager->Show(*this);
  // One subscription for the tile's life: a listener that removed itself while the event is being raised
  // would make the event skip the next one.
  if (subscribedTo_.Get() != manager) {
    if (TileInfoManager* old = subscribedTo_.Get()) old->onShow.Remove(listenerKey_);
    listenerKey_ = manager->onShow.Add(this, [this](TileInfo& shown) { StopShowing(shown); });
    subscribedTo_.Reset(manager);
  }
  // The subscription outlives a hide, so this flag decides whether another tile's show matters;
  // Hide clears it.
  listening_ = true;
}

void TileInfo::StopWatch() {
  if (showingRoutine) StopRoutine(showingRoutine);
  showingRoutine.Reset();
}

void TileInfo::Hide(bool now) {
  StopWatch();
  if (model) popUp_.Down(*model, now);
  listening_ = false;
}

void TileInfo::StopShowing(TileInfo& shown) {
  if (&shown == this || !listening_) return;
  Hide(true);
}

// Distance starts at 0, so at least one check is made before hiding. At the default limit of 3.2,
// a reading of 3.5 ends the loop and the tile shrinks one more interval later.
Routine TileInfo::HandleShowing() {
  float distance = 0;
  while (distance < showDistanceToPlayer) {
    co_await Seconds(kWatchSeconds);
    DistanceToPlayer(transform().position(), distance);
  }
  co_await Seconds(kWatchSeconds);
  showingRoutine.Reset();  // the watch ends here; Hide must not stop the routine it is called from
  Hide(false);
}

void TileInfo::SetUpgradeInfo(TileInfoUpgradeData data) {
  // With three rows and two renderers, the third row gets defaultIcon, as does a row whose
  // renderer is gone.
  for (size_t i = 0; i < data.rows.size(); ++i) {
    const MeshRenderer* renderer = i < iconRenderers.size() ? iconRenderers[i].Get() : nullptr;
    data.rows[i].icon = renderer ? renderer->material.texture : defaultIcon;
  }
  if (TileInfoManager* manager = TileInfoManager::Instance()) manager->SetUpgradeData(*this, data);
}

void TileInfo::SetUnlockInfo(int64_t price) {
  if (TileInfoManager* manager = TileInfoManager::Instance()) manager->SetUnlockData(price, unlockIcon);
}

// ----- PopupUi

void PopupUi::Start() { Hide(false); }

void PopupUi::OnEnable() {
  if (showIfPlayerIsClose) showRoutine = StartRoutine(HandleShowing());
}

void PopupUi::OnDisable() {
  if (showRoutine) StopRoutine(showRoutine);
  showRoutine.Reset();
}

bool PopupUi::IsShown() const { return popUp_.IsUp(model.Get()); }

void PopupUi::Show() {
  if (!model || IsShown()) return;
  popUp_.Up(*model);
  StopWatch();
  showingRoutine = StartRoutine(HandleHiding());
}

void PopupUi::StopWatch() {
  if (showingRoutine) StopRoutine(showingRoutine);
  showingRoutine.Reset();
}

void PopupUi::Hide(bool now) {
  StopWatch();
  if (model) popUp_.Down(*model, now);
}

void PopupUi::StopShowing(PopupUi& shown) {
  if (&shown == this) return;
  Hide(true);
}

Routine PopupUi::HandleShowing() {
  co_await NextFrame();
  while (true) {
    co_await Seconds(kApproachPollSeconds);
    float distance = 0;
    if (DistanceToPlayer(transform().position(), distance) && distance < showDistanceToPlayer) {
      Show();
      // The wait also follows a Show that did nothing because the model was already up. With the
      // defaults, the next check comes 1 + 0.5 seconds later.
      co_await Seconds(cooldownToShowAgain);
    }
  }
}

Routine PopupUi::HandleHiding() {
  float distance = 0;
  while (distance < hideDistanceToPlayer) {
    co_await Seconds(TileInfo::kWatchSeconds);
    DistanceToPlayer(transform().position(), distance);
  }
  co_await Seconds(TileInfo::kWatchSeconds);
  showingRoutine.Reset();
  Hide(false);
}

}  // namespace ps
