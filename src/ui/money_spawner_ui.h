#pragma once
// Pays a reward out visibly: money models burst out in a 3D layer drawn over the HUD, fly into the money
// display and credit their share of the reward as each one arrives. Whatever is still in flight when the game
// saves (a quit, a scene change, a pause, an advert) is credited at that moment, once, so no payout is lost.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/feedback/feedback_player.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_element.h"
#include "framework/singleton.h"

namespace ps {

class MoneySpawnerUI : public SingletonBehavior<MoneySpawnerUI> {
 public:
  Ref<GameObject> renderingRoot;  // active only while pieces fly
  Ref<Transform> spawnLocation;
  Template moneyTemplate;
  Ref<FeedbackPlayer> spawningFeedback, receivedFeedback;
  Ref<Camera> renderingCamera;

  static constexpr int kFirstBatch = 11;         // pieces spawned at once
  static constexpr int kBatch = 10;              // pieces per later batch
  static constexpr float kBatchSeconds = 0.01f;  // between batches
  static constexpr float kSpread = 0.2f;         // random offset of a new piece, each axis
  static constexpr float kStartDelay = 0.05f;
  static constexpr float kBurstSeconds = 0.3f;
  static constexpr Vec3 kBurst{1.2f, 1.92f, 0.72f};  // scales a random point of the unit ball
  static constexpr float kHoldMin = 0.3f, kHoldMax = 0.4f;
  static constexpr float kFlyMin = 0.3f, kFlyMax = 0.4f;
  static constexpr float kEndScale = 0.3f;  // of the piece's own scale, on arrival
  static constexpr float kLinger = 1.1f;    // the layer stays after the last batch
  static constexpr float kCameraDepth = 2;  // world units in front of the layer's camera

  void Awake() override;
  void Start() override;

  void SpawnMoney(int pieces, int64_t value);
  // The centre of an element as a share of the panel, y from the bottom.
  static Vec2 GetUiPosition(const UiElement& element, Vec2 panelSize);
  static Tween& MoveObjectToUi(Transform& model, Vec2 screenShare, float endScale, float duration);

  int spawningHappening() const { return spawningHappening_; }
  UiElement* moneySpawnerRoot() const { return moneySpawnerRoot_.Get(); }

 private:
  struct Payout {
    int64_t uncredited = 0;
    bool open = true;  // false once a save has credited what was left
  };
  Routine SpawnMoneyRoutine(int pieces, int64_t value);
  void SpawnPiece(const std::shared_ptr<Payout>& payout, int64_t share);
  void Arrive(const std::shared_ptr<Payout>& payout, int64_t share);
  void Credit(int64_t amount);
  void CreditInFlight();
  void ShowLayer(bool shown);

  static inline Ref<Camera> targetCamera_;
  Ref<UiElement> moneySpawnerRoot_;
  Ref<UiElement> moneyRoot_;
  int spawningHappening_ = 0;
  int uiLayer_ = 0;
  std::vector<std::shared_ptr<Payout>> payouts_;
};

}  // namespace ps
