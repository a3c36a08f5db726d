#pragma once
// The wallet as the typed store holds it, for the screens and desks that pay or check a price without a
// wallet object of their own at hand. Every change goes out as the new total on HubEvent::MoneyChange, which
// the store, the wallet and the resource bar all hear.
#include <cstdint>

namespace ps {

// The money the store holds; 0 without a store or before the first amount was stored.
int64_t StoredMoney();

// Pays the amount into the wallet at once (the sum saturates); nothing for an amount of 0 or less.
void CreditMoney(int64_t amount);

}  // namespace ps
