#pragma once
// The typed store of the game's global values (money, switches, the scene to open, totals). One table per value
// type, each saved whole as JSON in its own file of the data folder, rewritten within 4 s of game time after a
// change. A file that cannot be read is set aside and only its own table starts again from the initial values;
// a file that cannot be written keeps its old content and stays marked, to be tried again.
#include <array>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "framework/build_settings.h"
#include "framework/data_type.h"
#include "framework/hub.h"
#include "framework/initial_data.h"
#include "framework/serializable.h"

namespace ps {

class Files;

class DataHandler : public Component {
 public:
  static DataHandler* Instance() { return instance_.Get(); }

  // Editor values; set before the component is created.
  bool resetDataOnAwake = false;
  std::shared_ptr<BuildSettingsSO> buildSettings = std::make_shared<BuildSettingsSO>();
  std::shared_ptr<InitialData> initialData;

  int ExecutionOrder() const override { return -900; }
  void Awake() override;
  void Start() override;

  void SetData(DataType key, int32_t value);
  void SetData(DataType key, float value);
  void SetData(DataType key, const std::string& value);
  void SetData(DataType key, const char* value) { SetData(key, std::string(value)); }
  void SetData(DataType key, bool value);
  void SetData(DataType key, int64_t value);
  void SetData(DataType key, const Vec3& value);

  // Each throws std::out_of_range when its own table holds no value for the key.
  int32_t GetInt(DataType key) const;
  float GetFloat(DataType key) const;
  const std::string& GetString(DataType key) const;
  bool GetBool(DataType key) const;
  int64_t GetLong(DataType key) const;
  Vec3 GetVector3(DataType key) const;
  bool Has(DataType key, DataFormatType format) const;

  // Writes all six files now; false when any write failed (those files stay marked).
  bool SaveAllData();
  bool SaveData(DataFormatType format);
  void RequestSaveData(DataFormatType format);
  bool IsDirty(DataFormatType format) const { return dirty_[Index(format)]; }
  // Empties every table and deletes the game's own files from the data folder.
  void ResetData();
  void SetInitialData();
  // Reads the six files; a missing or unreadable one leaves only its own table empty. False without an int file.
  bool LoadData();
  void MigrateMoney();
  // Deletes the game's files (never anything else the folder holds).
  void ClearDataFolder();

  void on(DataType key, HubListener listener);
  void off(DataType key, const HubListener& listener);
  void emit(DataType key, const HubPayload& payload);

  static const char* FileName(DataFormatType format);
  // Whether a file of the data folder is one of the game's own saves.
  static bool IsGameFile(const std::string& name);

 private:
  static size_t Index(DataFormatType f) { return static_cast<size_t>(f); }
  template <class T>
  bool ReadTable(DataFormatType format, SerializableDictionary<DataType, T>& table);
  template <class T>
  void Put(SerializableDictionary<DataType, T>& table, DataFormatType format, DataType key, T value);
  Routine HandleDataSaving();
  Routine LateStart();
  Files& files() const;

  static inline Ref<DataHandler> instance_;
  SerializableDictionary<DataType, int32_t> dataInt_;
  SerializableDictionary<DataType, std::string> dataString_;
  SerializableDictionary<DataType, float> dataFloat_;
  SerializableDictionary<DataType, bool> dataBool_;
  SerializableDictionary<DataType, int64_t> dataLong_;
  SerializableDictionary<DataType, Vec3> dataVector3_;
  std::array<bool, 6> dirty_{};
  std::map<int32_t, ListenerList> callbacks_;
};

}  // namespace ps
