#pragma once
// A one-time gift of money placed in the scene: shortly after the scene starts its pieces fly into the block, and
// the player can take it once, ever. The tutorial can listen for that.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "floor/money_block.h"
#include "progression/tutorial_event_source.h"

namespace ps {

class CollectableMoneyPile : public MoneyBlock, public ITutorialEventSource {
 public:
  struct SavedData {
    bool collected = false;
    std::string ToJson() const;
    static std::optional<SavedData> Parse(const std::string& text);
  };
  static constexpr float kFillDelaySeconds = 2.1f;

  int64_t value = 0;  // the gift's fixed worth
  SavedData savedData;
  int64_t currentValue = 0;
  int32_t currentPieces = 0;
  std::vector<std::function<void()>> onCollected;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void AddTutorialEventListener(std::function<void()> listener) override { onCollected.push_back(std::move(listener)); }

  void ThrowMoney(const Vec3& fromPosition, int64_t amount);
  void AddValue(int64_t amount);
  bool IsMaxed() const { return currentPieces >= maxPieces; }
  void Take();
  void Save() const;

 protected:
  void OnHandOverStarted() override;

 private:
  void Fill();
  void OnSaveData();
};

}  // namespace ps
