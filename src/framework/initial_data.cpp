/*
 * Turns the JSON text of the starting values into DataItem records. Load fetches the asset text
 * and hands it to Parse, which throws at the first bad item, so a caller never receives a partly
 * filled result.
 */
#include "framework/initial_data.h"

#include <stdexcept>

#include "engine/files/assets.h"
#include "framework/serializable_json.h"

namespace ps {

namespace {
constexpr const char* kFile = "data/initial_data.json";

// Both type fields are required, as at() throws without them. Value fields are optional and keep
// the defaults of DataItem, but one that is present with an unconvertible kind throws.
DataItem ParseItem(const Json& j) {
  DataItem item;
  item.type = static_cast<DataType>(j.at("type").get<int32_t>());
  item.formatType = static_cast<DataFormatType>(j.at("formatType").get<int32_t>());
  if (j.contains("valueString")) item.valueString = j.at("valueString").get<std::string>();
  if (j.contains("valueInt")) item.valueInt = j.at("valueInt").get<int32_t>();
  if (j.contains("valueFloat")) item.valueFloat = j.at("valueFloat").get<float>();
  if (j.contains("valueBool")) item.valueBool = j.at("valueBool").get<bool>();
  if (j.contains("valueLong")) item.valueLong = j.at("valueLong").get<int64_t>();
  if (j.contains("valueVector3")) item.valueVector3 = FromJsonValue<Vec3>(j.at("valueVector3"));
  return item;
}
}  // namespace

InitialData InitialData::Parse(const std::string& text, const std::string& fileName) {
  // With exceptions turned off, malformed text yields a discarded value, which is not an object
  // and so meets the error below.
  const Json j = Json::parse(text, nullptr, false);
  if (!j.is_object() || !j.contains("items") || !j.at("items").is_array())
    throw std::runtime_error(fileName + ": expected an object with an \"items\" array");
  InitialData data;
  const Json& items = j.at("items");
  for (size_t i = 0; i < items.size(); ++i) {
    try {
      data.items.push_back(ParseItem(items[i]));
    } catch (const std::exception& e) {
      // The index counts from 0, so items[2] is the third item.
      throw std::runtime_error(fileName + ": items[" + std::to_string(i) + "]: " + e.what());
    }
  }
  return data;
}

std::shared_ptr<InitialData> InitialData::Load(const World& world) {
  return std::make_shared<InitialData>(Parse(RequireAssetText(world, kFile), kFile));
}

}  // namespace ps
