#pragma once
// The values a new game starts with, from assets/data/initial_data.json. Applied only where nothing is saved.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "framework/data_type.h"

namespace ps {

class World;

struct DataItem {
  DataType type = DataType::Money;
  DataFormatType formatType = DataFormatType::Int;
  std::string valueString;
  int32_t valueInt = 0;
  float valueFloat = 0;
  bool valueBool = false;
  int64_t valueLong = 0;
  Vec3 valueVector3{0};
};

struct InitialData {
  std::vector<DataItem> items;
  // Errors name the file and the item.
  static InitialData Parse(const std::string& text, const std::string& fileName);
  static std::shared_ptr<InitialData> Load(const World& world);
};

}  // namespace ps
