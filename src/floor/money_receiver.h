#pragma once
// Everything the player pays into while standing on it: a locked room, an upgrade pad. The wallet sends the
// price piece by piece and the receiver counts its remaining price down as the pieces arrive.
#include <cstdint>

namespace ps {

class Transform;

class IMoneyReceiver {
 public:
  virtual ~IMoneyReceiver() = default;
  // The full price of what is being bought.
  virtual int64_t GetOriginalPrice() = 0;
  // What is still to pay; 0 or less means nothing is to be paid now.
  virtual int64_t GetCurrentPrice() = 0;
  // Where the paid pieces fly.
  virtual Transform& GetPaymentTarget() = 0;
  // Lowers the remaining price by amount and acts once it reaches 0 or less.
  virtual void Pay(int64_t amount) = 0;
  // Whether payments are accepted at this moment.
  virtual bool CanPay() = 0;
};

}  // namespace ps
