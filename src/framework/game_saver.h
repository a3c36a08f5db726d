#pragma once
// The per-object store: a text per id (a JSON record or a number), each id saved in its own small file
// "gs-<id>.json", and a key list naming the ids to read at the next start. Changed ids are written by a
// periodic pass, one file per frame, and all at once by SaveState. A write that fails keeps the old file and the
// id stays marked; an unreadable or missing key list is rebuilt from the per-id files.
#include <array>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "framework/serializable.h"
#include "framework/singleton.h"

namespace ps {

class Files;
class Transform;

class GameSaver : public SingletonBehavior<GameSaver> {
 public:
  static constexpr size_t kPassCapacity = 200;  // ids one periodic pass takes at most

  bool automatedSavingDisabled = false;  // editor value: every SetData writes at once

  int ExecutionOrder() const override { return -800; }
  void Awake() override;
  void Start() override;

  void SetData(const std::string& id, const std::string& text);
  // The text under id, or nothing when it was never stored.
  const std::string* GetData(const std::string& id) const;
  // Writes every changed id and the key list now; false when a write failed (that id stays marked).
  bool SaveState();
  void RequestSaveState(const std::string& id);
  void ResetState();
  void LoadState();
  static std::string KeytoPath(const std::string& id);
  // An id from a prefix and where an object stands: "lr" at (12.5, 0, -3.25) gives "lr12.50-3.25".
  static std::string GetId(const std::string& prefix, const Transform& transform);
  static std::string GetId(const std::string& prefix, const Vec3& position);
  // Whether an id names a file inside the data folder (no separators, nothing leading out of it).
  static bool IsSafeId(const std::string& id);

  const SerializableList<std::string>& keyNames() const { return keyNames_; }
  bool IsDirty(const std::string& id) const { return dirtyKeys_.Contains(id); }

 private:
  Routine HandleDataSaving();
  Routine SaveStateAsync();
  bool WriteId(const std::string& id);
  bool WriteKeyNames();
  void RecoverKeysFromFiles();
  bool NoSaving() const;
  Files& files() const;

  SerializableDictionary<std::string, std::string> gameData_;
  SerializableList<std::string> keyNames_;
  SerializableHashSet<std::string> dirtyKeys_;
  bool dirtyKeyNames_ = false;
  std::array<std::string, kPassCapacity> copyKeys_;
  size_t copyCount_ = 0;  // ids the running pass has taken
  size_t copyNext_ = 0;   // the next of them to write
  bool passRunning_ = false;
};

}  // namespace ps
