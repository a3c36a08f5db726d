#pragma once
// The data folder. Every file the game saves lives directly in it and is replaced atomically: written to a
// temporary file, flushed, then renamed over the old one, so a failed write keeps the old file whole.
// Writes can be made to fail on purpose (tests of full disks and broken saves).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/world.h"

namespace ps {

class Files final : public WorldService {
 public:
  explicit Files(World& world);

  // The folder; the world's data folder unless set.
  const std::string& root() const { return root_; }
  void SetRoot(std::string root) { root_ = std::move(root); }
  std::string PathOf(std::string_view name) const;

  // Replaces the file whole, or leaves the old one as it was and returns false.
  bool WriteAtomic(std::string_view name, std::string_view content);
  std::optional<std::string> Read(std::string_view name) const;
  bool Exists(std::string_view name) const;
  bool Remove(std::string_view name);
  // Moves an unreadable file out of the way under "<name>.broken-<n>", keeping it for inspection.
  bool SetAside(std::string_view name);
  // Names of the regular files directly in the folder, sorted.
  std::vector<std::string> List() const;
  // Creates the folder if needed and checks that a file can be written there.
  bool EnsureWritable(std::string* error);

  // Answers true for a name whose next write must fail.
  std::function<bool(std::string_view name)> failWrite;
  int writeCount() const { return writes_; }

 private:
  std::string root_;
  int writes_ = 0;
};

// A file name is one plain component: no separators, no "..", nothing that leads out of the folder.
bool IsPlainFileName(std::string_view name);

}  // namespace ps
