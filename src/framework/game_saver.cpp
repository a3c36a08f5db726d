/*
 * Keeps texts by id in memory and stores each in its own file, beside a list of ids that tells the
 * next load which files to read. SetData changes memory and marks the id; a timed routine writes a
 * batch of marked ids, one per frame, while SaveState writes at once, including what a running
 * batch still holds. Loading also takes in an older single-file save and can rebuild a lost list
 * from the file names.
 */
#include "framework/game_saver.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/files/files.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "framework/data_handler.h"
#include "framework/serializable_json.h"

namespace ps {

namespace {
constexpr const char* kKeyNames = "gameStateKeys.dat";
constexpr const char* kLegacy = "gameStateData.dat";
constexpr float kSaveInterval = 5.0f;  // seconds of game time between periodic passes
}  // namespace

Files& GameSaver::files() const { return world().Get<Files>(); }

bool GameSaver::NoSaving() const {
  const DataHandler* d = DataHandler::Instance();
  return d && d->buildSettings && d->buildSettings->noSavingData;
}

bool GameSaver::IsSafeId(const std::string& id) { return !id.empty() && IsPlainFileName(KeytoPath(id)); }

std::string GameSaver::KeytoPath(const std::string& id) { return "gs-" + id + ".json"; }

std::string GameSaver::GetId(const std::string& prefix, const Vec3& p) {
  // Seven significant digits per coordinate, with nothing between them: prefix "box" at (1.5, 0,
  // -2) gives "box1.50-2". An object placed elsewhere gets another id and no longer finds its old
  // text.
  return fmt::format("{}{:.7g}{:.7g}{:.7g}", prefix, p.x, p.y, p.z);
}

std::string GameSaver::GetId(const std::string& prefix, const Transform& transform) {
  return GetId(prefix, transform.position());
}

void GameSaver::Awake() {
  RegisterInstance();
  const DataHandler* d = DataHandler::Instance();
  if (d && d->resetDataOnAwake)
    ResetState();
  else
    LoadState();
}

void GameSaver::Start() { StartRoutine(HandleDataSaving()); }

void GameSaver::LoadState() {
  bool migrate = false;
  if (const auto legacy = files().Read(kLegacy)) {
    try {
      gameData_ = ReadDictionary<std::string, std::string>(*legacy);
      migrate = true;
    } catch (const std::exception& e) {
      LogError("GameSaver: the legacy save is unreadable ({}); it is kept aside", e.what());
      files().SetAside(kLegacy);
    }
  }
  bool haveKeys = false;
  if (const auto keys = files().Read(kKeyNames)) {
    try {
      const std::vector<std::string> read = ReadList<std::string>(*keys);
      keyNames_.assign(read.begin(), read.end());
      haveKeys = true;
    } catch (const std::exception& e) {
      LogError("GameSaver: the key list is unreadable ({}); its ids are found again", e.what());
      files().SetAside(kKeyNames);
    }
  }
  // A list that reads well but is empty counts as found; recovery runs only when no list could be
  // read.
  if (!haveKeys) RecoverKeysFromFiles();
  SerializableList<std::string> kept;
  for (const std::string& id : keyNames_) {
    if (!IsSafeId(id)) {
      LogError("GameSaver: skipping the unsafe id \"{}\"", id);
      dirtyKeyNames_ = true;
      continue;
    }
    if (kept.Contains(id)) continue;
    kept.push_back(id);
    // Replaces a legacy text under the same id; an id without a file stays listed.
    if (auto text = files().Read(KeytoPath(id))) gameData_.Set(id, std::move(*text));
  }
  keyNames_ = std::move(kept);
  if (!migrate) return;

  LogInfo("Legacy data found, migrating");
  // Walks a copy because Remove below changes gameData_.
  for (const auto& [id, text] : std::vector(gameData_.entries())) {
    if (!IsSafeId(id)) {
      LogError("GameSaver: skipping the unsafe id \"{}\"", id);
      gameData_.Remove(id);
      continue;
    }
    if (!keyNames_.Contains(id)) keyNames_.push_back(id);
    dirtyKeys_.Add(id);
  }
  dirtyKeyNames_ = true;
  // The old file goes only once everything it held is safely in the new files; a build that saves nothing keeps it.
  if (!NoSaving() && SaveState()) {
    LogInfo("Legacy data migration succesful, deleting old file");
    files().Remove(kLegacy);
  }
}

void GameSaver::RecoverKeysFromFiles() {
  const size_t before = keyNames_.size();
  for (const std::string& name : files().List()) {
    // "gs-" and ".json" take 8 characters: "gs-box.json" has 11, so 3 are taken from position 3
    // and the id is "box".
    if (name.size() <= 8 || name.rfind("gs-", 0) != 0 || name.compare(name.size() - 5, 5, ".json") != 0) continue;
    const std::string id = name.substr(3, name.size() - 8);
    if (!keyNames_.Contains(id)) keyNames_.push_back(id);
  }
  if (keyNames_.size() != before) dirtyKeyNames_ = true;
}

void GameSaver::SetData(const std::string& id, const std::string& text) {
  if (std::string* existing = gameData_.Find(id)) {
    *existing = text;
  } else {
    // A load reads only listed ids, so a new id's file would be passed over if the list were not
    // rewritten too.
    keyNames_.push_back(id);
    dirtyKeyNames_ = true;
    gameData_.Set(id, text);
  }
  RequestSaveState(id);
  if (automatedSavingDisabled) SaveState();
}

const std::string* GameSaver::GetData(const std::string& id) const { return gameData_.Find(id); }

// Only the id is marked; the text is looked up when written, so several changes before a pass cost
// one write of the latest text.
void GameSaver::RequestSaveState(const std::string& id) { dirtyKeys_.Add(id); }

bool GameSaver::WriteId(const std::string& id) {
  const std::string* text = gameData_.Find(id);
  if (!text) return true;  // nothing to write
  if (!IsSafeId(id)) {
    // Its file would lie outside the data folder: kept in memory for this scene, never written nor called saved.
    LogError("GameSaver: the id \"{}\" cannot be saved", id);
    return false;
  }
  if (files().WriteAtomic(KeytoPath(id), *text)) return true;
  LogWarning("GameSaver: could not write {}", id);
  dirtyKeys_.Add(id);
  return false;
}

bool GameSaver::WriteKeyNames() {
  if (files().WriteAtomic(kKeyNames, WriteList(std::vector<std::string>(keyNames_.begin(), keyNames_.end())))) {
    dirtyKeyNames_ = false;
    return true;
  }
  LogWarning("GameSaver: could not write the key list");
  return false;
}

bool GameSaver::SaveState() {
  // Reports success though nothing is written, so a caller that deletes data on this result must
  // ask NoSaving itself, as LoadState does.
  if (NoSaving()) return true;
  bool ok = true;
  // Ids the running pass has taken and not yet written are saved now too.
  for (size_t i = copyNext_; passRunning_ && i < copyCount_; ++i) ok = WriteId(copyKeys_[i]) && ok;
  // WriteId stands before ok so that one failure does not skip the remaining ids. The copy is
  // needed because a failed write adds to dirtyKeys_ during the loop.
  for (const std::string& id : std::vector(dirtyKeys_.values())) ok = WriteId(id) && ok;
  if (dirtyKeyNames_) ok = WriteKeyNames() && ok;
  return ok;
}

void GameSaver::ResetState() {
  StopAllRoutines();
  passRunning_ = false;
  copyCount_ = copyNext_ = 0;
  dirtyKeys_.Clear();
  dirtyKeyNames_ = false;
  gameData_.Clear();
  SaveState();
}

Routine GameSaver::HandleDataSaving() {
  for (;;) {
    co_await Seconds(kSaveInterval);
    if (dirtyKeys_.size() > 0 || dirtyKeyNames_) co_await SaveStateAsync();
  }
}

Routine GameSaver::SaveStateAsync() {
  if (NoSaving()) co_return;
  // Take at most a pass's worth; the rest stay marked for the next pass.
  copyCount_ = 0;
  for (const std::string& id : dirtyKeys_.values()) {
    if (copyCount_ == kPassCapacity) break;
    copyKeys_[copyCount_++] = id;
  }
  // Unmarked before the writing, not after it: a Setdata during the pass then marks its id again,
  // and the newer text gets a later write.
  for (size_t i = 0; i < copyCount_; ++i) dirtyKeys_.Remove(copyKeys_[i]);
  passRunning_ = true;
  for (copyNext_ = 0; copyNext_ < copyCount_;) {
    // The index moves on before the routine yields, so SaveState begins at the first unwritten id:
    // after one of three, copyNext_ is 1 and it writes entries 1 and 2.
    WriteId(copyKeys_[copyNext_++]);
    co_await NextFrame();
  }
  passRunning_ = false;
  copyCount_ = copyNext_ = 0;
  if (dirtyKeyNames_) WriteKeyNames();
}

}  // namespace ps
