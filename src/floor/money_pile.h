#pragma once
// The persistent money pile that a hired money collector fills: pieces thrown in land in the block and the
// pile's value grows; the player takes it all by walking in. The value, its part that still earns experience and
// the number of pieces survive from one run of the game to the next.
#include <cstdint>
#include <optional>
#include <string>

#include "floor/money_block.h"

namespace ps {

class MoneyPile : public MoneyBlock {
 public:
  struct SavedData {
    int64_t currentValueWithExp = 0;  // the part of the value that still earns experience
    int64_t currentValue = 0;         // the pile's money
    int32_t currentPieces = 0;        // pieces in the block or on their way to a slot

    std::string ToJson() const;
    // Nothing for a text that is not such a record.
    static std::optional<SavedData> Parse(const std::string& text);
  };
  SavedData savedData;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  // Sends one pooled piece from the point into the next slot; the value arrives when it lands.
  void ThrowMoney(const Vec3& fromPosition, int64_t value, int64_t expValue);
  void AddValue(int64_t amount, int64_t expValue);
  bool IsMaxed() const { return savedData.currentPieces >= maxPieces; }
  // Hands the whole pile to the player's wallet; nothing when it holds no money.
  void Take();
  void Save() const;

 private:
  void OnSaveData();
  int generation_ = 0;  // grows with every take: restored pieces still flying then are not the new pile's
};

}  // namespace ps
