/*
 * Reads the total on demand; CreditMoney only announces a new sum and writes nothing itself, so a
 * credit counts through the event's listeners.
 */
#include "framework/stored_money.h"

#include "engine/core/math.h"
#include "framework/data_handler.h"
#include "framework/hub.h"

namespace ps {

int64_t StoredMoney() {
  const DataHandler* data = DataHandler::Instance();
  return data && data->Has(DataType::Money, DataFormatType::Long) ? data->GetLong(DataType::Money) : 0;
}

void CreditMoney(int64_t amount) {
  if (amount <= 0) return;
  Hub::emit(HubEvent::MoneyChange, SaturatingAdd(StoredMoney(), amount));
}

}  // namespace ps
