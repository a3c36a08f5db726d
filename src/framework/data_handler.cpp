/*
 * Keeps the game's saved values in six tables, one per format, each with its own file. Awake fills
 * them in a fixed order: read the files, add initial values for absent keys, then move old int
 * money to the long table. After that, SetData stores a value, tells the key's listeners and marks
 * the table dirty, and a periodic routine writes the dirty tables. LateStart announces the stored
 * values once, so that listeners start from them.
 */
#include "framework/data_handler.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/files/files.h"
#include "engine/scene/world.h"
#include "framework/serializable_json.h"

namespace ps {

namespace {
constexpr float kSaveInterval = 4.0f;  // seconds of game time between passes of the periodic writer
constexpr DataFormatType kWriteOrder[] = {DataFormatType::Int,  DataFormatType::Float, DataFormatType::String,
                                          DataFormatType::Bool, DataFormatType::Long,  DataFormatType::Vector3};
constexpr DataFormatType kAscending[] = {DataFormatType::String,  DataFormatType::Int,  DataFormatType::Float,
                                         DataFormatType::Vector3, DataFormatType::Bool, DataFormatType::Long};

// Throws rather than inventing a default, so callers unsure of a key ask Has first.
template <class T>
const T& At(const SerializableDictionary<DataType, T>& table, DataType key) {
  if (const T* v = table.Find(key)) return *v;
  throw std::out_of_range("DataHandler: no value for key " + std::to_string(static_cast<int32_t>(key)));
}
}  // namespace

const char* DataHandler::FileName(DataFormatType format) {
  switch (format) {
    case DataFormatType::Int:
      return "dataInt1.dat";
    case DataFormatType::Float:
      return "dataFloat1.dat";
    case DataFormatType::String:
      return "dataString1.dat";
    case DataFormatType::Bool:
      return "dataBool1.dat";
    case DataFormatType::Long:
      return "dataLong1.dat";
    case DataFormatType::Vector3:
      return "dataVector31.dat";
  }
  // Reached only by a value outside the enum.
  return "";
}

// Guards ClearDataFolder: a file in the folder that does not match one of these names survives a
// reset.
bool DataHandler::IsGameFile(const std::string& name) {
  for (DataFormatType f : kWriteOrder)
    if (name == FileName(f)) return true;
  if (name == "gameStateKeys.dat" || name == "gameStateData.dat") return true;
  // The prefix and suffix take 8 characters, so at least one must stand between them: "gs-a.json"
  // passes, "gs-.json" does not.
  return name.size() > 8 && name.rfind("gs-", 0) == 0 && name.compare(name.size() - 5, 5, ".json") == 0;
}

Files& DataHandler::files() const { return world().Get<Files>(); }

void DataHandler::Awake() {
  instance_.Reset(this);
  // Listeners added before this point are lost, so on has to be called after Awake.
  callbacks_.clear();
  for (DataType t : kAllDataTypes) callbacks_[static_cast<int32_t>(t)];
  // Without an int file (the first run) the tables that could not be read simply start from the initial values;
  // nothing else is wiped.
  if (resetDataOnAwake)
    ResetData();
  else
    LoadData();
  // This follows loading because it adds only absent keys; run first, its values would be replaced
  // along with the table when a file is read.
  SetInitialData();
  MigrateMoney();
}

void DataHandler::Start() {
  StartRoutine(LateStart());
  StartRoutine(HandleDataSaving());
}

template <class T>
bool DataHandler::ReadTable(DataFormatType format, SerializableDictionary<DataType, T>& table) {
  const char* name = FileName(format);
  const std::optional<std::string> text = files().Read(name);
  // A missing file leaves the table as it is and is not an error.
  if (!text) return false;
  try {
    table = ReadDictionary<DataType, T>(*text);
    return true;
  } catch (const std::exception& e) {
    LogError("DataHandler: {} is unreadable ({}); it is kept aside and its values start again", name, e.what());
    // Moved away before the next save, which would otherwise write over the unreadable file under
    // the same name.
    files().SetAside(name);
    table.Clear();
    return false;
  }
}

bool DataHandler::LoadData() {
  // The int file alone stands for the presence of a save; the other files may be missing without
  // changing the result.
  const bool hasInt = files().Exists(FileName(DataFormatType::Int));
  if (!hasInt) LogError("There is no save data!");
  ReadTable(DataFormatType::Int, dataInt_);
  ReadTable(DataFormatType::Float, dataFloat_);
  ReadTable(DataFormatType::String, dataString_);
  ReadTable(DataFormatType::Bool, dataBool_);
  ReadTable(DataFormatType::Vector3, dataVector3_);
  ReadTable(DataFormatType::Long, dataLong_);
  return hasInt;
}

// Both memory and disk are emptied: tables left filled would be written back by the next save, and
// files left behind would be loaded at the next start.
void DataHandler::ResetData() {
  dataInt_.Clear();
  dataString_.Clear();
  dataFloat_.Clear();
  dataBool_.Clear();
  dataLong_.Clear();
  dataVector3_.Clear();
  ClearDataFolder();
}

void DataHandler::ClearDataFolder() {
  LogInfo("Cleared {}", files().root());
  for (const std::string& name : files().List())
    if (IsGameFile(name)) files().Remove(name);
}

// TryAdd leaves a key that already has a value alone, so saved progress wins over the initial
// data. Without initial data the method returns early and saves nothing.
void DataHandler::SetInitialData() {
  if (!initialData) return;
  for (const DataItem& item : initialData->items) {
    switch (item.formatType) {
      case DataFormatType::String:
        dataString_.TryAdd(item.type, item.valueString);
        break;
      case DataFormatType::Int:
        dataInt_.TryAdd(item.type, item.valueInt);
        break;
      case DataFormatType::Float:
        dataFloat_.TryAdd(item.type, item.valueFloat);
        break;
      case DataFormatType::Vector3:
        dataVector3_.TryAdd(item.type, item.valueVector3);
        break;
      case DataFormatType::Bool:
        dataBool_.TryAdd(item.type, item.valueBool);
        break;
      case DataFormatType::Long:
        dataLong_.TryAdd(item.type, item.valueLong);
        break;
    }
  }
  SaveAllData();
}

void DataHandler::MigrateMoney() {
  bool moved = false;
  for (DataType key : {DataType::Money, DataType::TotalMoneyCollected, DataType::TotalMoneyCollectedWithExp}) {
    if (const int32_t* old = dataInt_.Find(key)) {
      // Set, not TryAdd, as the initial data may already have put a long value there: an old 500
      // must replace an initial 0.
      dataLong_.Set(key, static_cast<int64_t>(*old));
      dataInt_.Remove(key);
      moved = true;
    }
  }
  // The int file must lose the old values soon: while it holds them, every start would move them again over
  // whatever the long file has gained since (a run that ends without a full save would lose that money).
  if (moved) {
    RequestSaveData(DataFormatType::Int);
    RequestSaveData(DataFormatType::Long);
  }
}

template <class T>
void DataHandler::Put(SerializableDictionary<DataType, T>& table, DataFormatType format, DataType key, T value) {
  // The store changes before the listeners run, so one that reads it back sees the new value.
  // Listeners are called even when the value is the same as before.
  table.Set(key, value);
  // The payload variant has no room for texts, floats and vectors; their listeners read the store.
  if constexpr (std::is_same_v<T, Vec3> || std::is_same_v<T, std::string> || std::is_same_v<T, float>)
    emit(key, HubPayload{});
  else
    emit(key, HubPayload{value});
  RequestSaveData(format);
}

// The C++ type of the argument picks the table in these overloads, so an int32_t and an int64_t
// under one key are two separate values, and a reader must use the matching getter.
void DataHandler::SetData(DataType key, int32_t value) { Put(dataInt_, DataFormatType::Int, key, value); }
void DataHandler::SetData(DataType key, float value) { Put(dataFloat_, DataFormatType::Float, key, value); }
void DataHandler::SetData(DataType key, const std::string& value) {
  Put(dataString_, DataFormatType::String, key, value);
}
void DataHandler::SetData(DataType key, bool value) { Put(dataBool_, DataFormatType::Bool, key, value); }
void DataHandler::SetData(DataType key, int64_t value) { Put(dataLong_, DataFormatType::Long, key, value); }
void DataHandler::SetData(DataType key, const Vec3& value) { Put(dataVector3_, DataFormatType::Vector3, key, value); }

int32_t DataHandler::GetInt(DataType key) const { return At(dataInt_, key); }
float DataHandler::GetFloat(DataType key) const { return At(dataFloat_, key); }
// Returns a reference into the table rather than a copy, so it should not be held across changes
// to the store.
const std::string& DataHandler::GetString(DataType key) const { return At(dataString_, key); }
bool DataHandler::GetBool(DataType key) const { return At(dataBool_, key); }
int64_t DataHandler::GetLong(DataType key) const { return At(dataLong_, key); }
Vec3 DataHandler::GetVector3(DataType key) const { return At(dataVector3_, key); }

// The format is needed as well as the key, because the same key can be present in one table and
// absent from another.
bool DataHandler::Has(DataType key, DataFormatType format) const {
  switch (format) {
    case DataFormatType::String:
      return dataString_.Contains(key);
    case DataFormatType::Int:
      return dataInt_.Contains(key);
    case DataFormatType::Float:
      return dataFloat_.Contains(key);
    case DataFormatType::Vector3:
      return dataVector3_.Contains(key);
    case DataFormatType::Bool:
      return dataBool_.Contains(key);
    case DataFormatType::Long:
      return dataLong_.Contains(key);
  }
  return false;
}

// Only marks the table, so many changes between two passes cost one write. With saving off nothing
// is marked.
void DataHandler::RequestSaveData(DataFormatType format) {
  if (buildSettings && buildSettings->noSavingData) return;
  dirty_[Index(format)] = true;
}

// Writes at once and does not look at noSavingData; its callers here test that switch first.
bool DataHandler::SaveData(DataFormatType format) {
  std::string text;
  switch (format) {
    case DataFormatType::String:
      text = WriteDictionary(dataString_);
      break;
    case DataFormatType::Int:
      text = WriteDictionary(dataInt_);
      break;
    case DataFormatType::Float:
      text = WriteDictionary(dataFloat_);
      break;
    case DataFormatType::Vector3:
      text = WriteDictionary(dataVector3_);
      break;
    case DataFormatType::Bool:
      text = WriteDictionary(dataBool_);
      break;
    case DataFormatType::Long:
      text = WriteDictionary(dataLong_);
      break;
    default:
      LogError("Data format type not found: {}", static_cast<int32_t>(format));
      return false;
  }
  // The whole table is rewritten each time, not just the changed keys.
  if (files().WriteAtomic(FileName(format), text)) return true;
  // Kept marked, so the periodic writer tries again.
  dirty_[Index(format)] = true;
  LogWarning("DataHandler: could not write {}", FileName(format));
  return false;
}

bool DataHandler::SaveAllData() {
  // Saving that is switched off counts as success, so callers do not take it for a failed write.
  if (buildSettings && buildSettings->noSavingData) return true;
  bool all = true;
  // SaveData stands on the left of && so that it runs for every format; the other way round, the
  // first failure would skip the remaining files.
  for (DataFormatType f : kWriteOrder) all = SaveData(f) && all;
  return all;
}

Routine DataHandler::HandleDataSaving() {
  for (;;) {
    co_await Seconds(kSaveInterval);
    // Switched off while the scene runs (a reset of the saved game): changes marked before stay unwritten.
    if (buildSettings && buildSettings->noSavingData) continue;
    for (DataFormatType f : kAscending) {
      if (!dirty_[Index(f)]) continue;
      // Cleared before the write, because a failed SaveData sets the mark again; clearing it
      // afterwards would cancel the retry.
      dirty_[Index(f)] = false;
      SaveData(f);
    }
  }
}

Routine DataHandler::LateStart() {
  // Waiting for the end of the frame lets objects that subscribe in their Start during this frame
  // receive the first values too.
  co_await EndOfFrame();
  for (DataType key : kAllDataTypes) {
    // Each key is announced at most once, from the first table that holds it: a key in both the
    // int and the long table sends its int. Floats, texts and vectors send an empty payload, as in
    // Put.
    if (const int32_t* i = dataInt_.Find(key))
      emit(key, HubPayload{*i});
    else if (dataFloat_.Contains(key) || dataString_.Contains(key))
      emit(key, HubPayload{});
    else if (const bool* b = dataBool_.Find(key))
      emit(key, HubPayload{*b});
    else if (const int64_t* l = dataLong_.Find(key))
      emit(key, HubPayload{*l});
    else if (dataVector3_.Contains(key))
      emit(key, HubPayload{});
  }
}

void DataHandler::on(DataType key, HubListener listener) {
  callbacks_[static_cast<int32_t>(key)].Add(std::move(listener));
}
void DataHandler::off(DataType key, const HubListener& listener) {
  // The listener passed here must compare equal to the one that was added, or nothing matches.
  callbacks_[static_cast<int32_t>(key)].Remove(listener);
}
void DataHandler::emit(DataType key, const HubPayload& payload) { callbacks_[static_cast<int32_t>(key)].Emit(payload); }

}  // namespace ps
