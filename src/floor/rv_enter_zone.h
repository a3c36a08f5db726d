#pragma once
// An enter zone in front of a rewarded offer: it opens only while an advert can be shown or the player holds
// ads tickets, and its icons say which of the two will pay for it.
#include "engine/core/ref.h"
#include "floor/enter_zone.h"

namespace ps {

class RVEnterZone : public EnterZone {
 public:
  static constexpr float kSpinSeconds = 1.0f;  // one turn of the waiting spinner

  Ref<Transform> spinnerIcon;
  Ref<Transform> rvIcon;
  Ref<Transform> ticketIcon;
  Ref<MeshRenderer> modelRenderer;  // shows this pad's fill

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  bool IsEnabled() override;
  void Enter() override;

  static bool AdsReady();
  static bool HasTickets();
  void RefreshIcons();

 private:
  static void Show(const Ref<Transform>& icon, bool shown);
  bool subscribed_ = false;
};

}  // namespace ps
