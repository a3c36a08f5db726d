#pragma once
// Writing and reading the serialisable containers as JSON text. Include only in .cpp files: it brings in the
// whole JSON library.
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/math.h"
#include "framework/serializable.h"

namespace ps {

using Json = nlohmann::ordered_json;

// A stored record's text as an object, or nothing: no text, text that does not parse, or a value of another
// kind. The reader keeps its defaults then, or turns to an older slot.
inline std::optional<Json> ReadObject(const std::string* text) {
  if (!text) return std::nullopt;
  Json j = Json::parse(*text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  return j;
}

// Element encoding: enumerations as their integers, vectors as {"x","y","z"}, everything else as itself.
// Reads one number field of an object into a whole number, saturating; a missing or malformed field keeps the
// default. Answers whether the field was there.
inline bool ReadInt(const Json& j, const char* key, int32_t& out) {
  if (!j.contains(key) || !j.at(key).is_number()) return false;
  out = SaturateToInt32(j.at(key).get<double>());
  return true;
}
inline bool ReadLong(const Json& j, const char* key, int64_t& out) {
  if (!j.contains(key) || !j.at(key).is_number()) return false;
  out = SaturateToInt64(j.at(key).get<double>());
  return true;
}
// The same for a field of another kind; a field of the wrong kind keeps the default.
inline bool ReadBool(const Json& j, const char* key, bool& out) {
  if (!j.contains(key) || !j.at(key).is_boolean()) return false;
  out = j.at(key).get<bool>();
  return true;
}
inline bool ReadString(const Json& j, const char* key, std::string& out) {
  if (!j.contains(key) || !j.at(key).is_string()) return false;
  out = j.at(key).get<std::string>();
  return true;
}

template <class T>
Json ToJsonValue(const T& v) {
  if constexpr (std::is_enum_v<T>)
    return static_cast<std::underlying_type_t<T>>(v);
  else
    return v;
}
inline Json ToJsonValue(const Vec3& v) { return Json{{"x", v.x}, {"y", v.y}, {"z", v.z}}; }

// A number as a whole number of type T. One outside T's range is a damaged file and throws: converting it
// would be undefined (a float) or wrap (an integer). Anything else converts as the JSON library does.
template <class T>
T WholeNumber(const Json& j) {
  static_assert(std::is_signed_v<T>);
  constexpr auto kMin = std::numeric_limits<T>::min();
  constexpr auto kMax = std::numeric_limits<T>::max();
  bool fits = true;
  if (j.is_number_float()) {
    const double d = j.get<double>();
    fits = d >= static_cast<double>(kMin) && d < -static_cast<double>(kMin);  // false for NaN too
  } else if (j.is_number_unsigned()) {
    fits = j.get<uint64_t>() <= static_cast<uint64_t>(kMax);
  } else if (j.is_number_integer()) {
    const int64_t v = j.get<int64_t>();
    fits = v >= kMin && v <= kMax;
  }
  if (!fits) throw std::out_of_range("a number out of range: " + j.dump());
  return j.get<T>();
}

template <class T>
T FromJsonValue(const Json& j) {
  if constexpr (std::is_enum_v<T>) {
    return static_cast<T>(WholeNumber<std::underlying_type_t<T>>(j));
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    return WholeNumber<T>(j);
  } else if constexpr (std::is_same_v<T, Vec3>) {
    return Vec3{j.at("x").get<float>(), j.at("y").get<float>(), j.at("z").get<float>()};
  } else if constexpr (std::is_same_v<T, std::string>) {
    return j.is_null() ? std::string{} : j.get<std::string>();
  } else {
    return j.get<T>();
  }
}

template <class K, class V>
std::string WriteDictionary(const SerializableDictionary<K, V>& d) {
  Json keys = Json::array(), values = Json::array();
  for (const auto& [k, v] : d.entries()) {
    keys.push_back(ToJsonValue(k));
    values.push_back(ToJsonValue(v));
  }
  Json out;
  out["keys"] = std::move(keys);
  out["values"] = std::move(values);
  return out.dump();
}

// Throws on text that is not such a table (count mismatch, repeated key, wrong element types).
template <class K, class V>
SerializableDictionary<K, V> ReadDictionary(const std::string& text) {
  const Json j = Json::parse(text);
  if (!j.is_object()) throw std::runtime_error("not a JSON object");
  const Json empty = Json::array();
  const Json& keys = j.contains("keys") ? j.at("keys") : empty;
  const Json& values = j.contains("values") ? j.at("values") : empty;
  if (!keys.is_array() || !values.is_array()) throw std::runtime_error("keys and values must be arrays");
  if (keys.size() != values.size())
    throw std::runtime_error(
        "there are " + std::to_string(keys.size()) + " keys and " + std::to_string(values.size()) +
        " values after deserialization. Make sure that both key and value types are serializable.");
  SerializableDictionary<K, V> d;
  for (size_t i = 0; i < keys.size(); ++i)
    if (!d.TryAdd(FromJsonValue<K>(keys[i]), FromJsonValue<V>(values[i])))
      throw std::runtime_error("An item with the same key has already been added.");
  return d;
}

template <class V>
std::string WriteList(const std::vector<V>& list) {
  Json values = Json::array();
  for (const V& v : list) values.push_back(ToJsonValue(v));
  Json out;
  out["values"] = std::move(values);
  return out.dump();
}

template <class V>
std::vector<V> ReadList(const std::string& text) {
  const Json j = Json::parse(text);
  if (!j.is_object()) throw std::runtime_error("not a JSON object");
  std::vector<V> out;
  if (!j.contains("values")) return out;
  const Json& values = j.at("values");
  if (!values.is_array()) throw std::runtime_error("values must be an array");
  for (const Json& v : values) out.push_back(FromJsonValue<V>(v));
  return out;
}

}  // namespace ps
