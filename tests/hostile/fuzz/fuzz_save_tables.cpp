// Fuzzes the readers of the stores' own files with any text: the six tables of typed values, the key list of
// the per-object store and the single table of older saves. Each reader either reads a table or throws, which
// its store takes as a damaged file (set aside, started again); nothing else may happen.
#include <cstdint>
#include <exception>
#include <string>

#include "engine/core/math.h"
#include "framework/data_type.h"
#include "framework/serializable_json.h"

namespace {

template <class F>
void Read(F read) {
  try {
    read();
  } catch (const std::exception&) {
    // A damaged file: what the store does with it is its own test's matter.
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ps;
  const std::string text(reinterpret_cast<const char*>(data), size);
  Read([&] { ReadDictionary<DataType, int32_t>(text); });
  Read([&] { ReadDictionary<DataType, float>(text); });
  Read([&] { ReadDictionary<DataType, std::string>(text); });
  Read([&] { ReadDictionary<DataType, bool>(text); });
  Read([&] { ReadDictionary<DataType, int64_t>(text); });
  Read([&] { ReadDictionary<DataType, Vec3>(text); });
  Read([&] { ReadList<std::string>(text); });
  Read([&] { ReadDictionary<std::string, std::string>(text); });
  return 0;
}
