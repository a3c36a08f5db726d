/*
 * Reads, replaces, lists and sets aside files in one flat folder. PathOf only joins strings, so
 * the methods that take a name test it with IsPlainFileName before they touch the disk. Failures
 * come back as false or an empty optional.
 */
#include "engine/files/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace ps {

namespace fs = std::filesystem;

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\' || c == '\0'; });
}

Files::Files(World& world) : WorldService(world), root_(world.dataDir()) {}

std::string Files::PathOf(std::string_view name) const { return root_ + "/" + std::string(name); }

bool Files::WriteAtomic(std::string_view name, std::string_view content) {
  if (!IsPlainFileName(name)) {
    LogError("Files: refusing to write {}", name);
    return false;
  }
  // Counts attempts, not successes: a write stopped by failWrite or by the disk is included, a
  // refused name is not.
  ++writes_;
  if (failWrite && failWrite(name)) return false;
  const std::string path = PathOf(name);
  // Kept in the same folder because a rename cannot replace a file across filesystems.
  const std::string temp = path + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  // One write call may take only part of the data, so the loop goes on from what is done; if it
  // ends early, the size check below notices.
  while (done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  // The flush has to precede the rename, or a crash could leave the real name on data that never
  // reached the disk.
  const bool ok = done == content.size() && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

std::optional<std::string> Files::Read(std::string_view name) const {
  if (!IsPlainFileName(name)) return std::nullopt;
  std::ifstream in(PathOf(name), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return s.str();
}

bool Files::Exists(std::string_view name) const {
  std::error_code ec;
  return IsPlainFileName(name) && fs::is_regular_file(PathOf(name), ec);
}

bool Files::Remove(std::string_view name) {
  std::error_code ec;
  return IsPlainFileName(name) && fs::remove(PathOf(name), ec);
}

bool Files::SetAside(std::string_view name) {
  if (!Exists(name)) return false;
  // Takes the first free number: with "save.broken-1" present, "save" becomes "save.broken-2".
  // When 1 to 999 are all taken, the file stays where it is.
  for (int n = 1; n < 1000; ++n) {
    const std::string aside = std::string(name) + ".broken-" + std::to_string(n);
    if (Exists(aside)) continue;
    std::error_code ec;
    fs::rename(PathOf(name), PathOf(aside), ec);
    return !ec;
  }
  return false;
}

std::vector<std::string> Files::List() const {
  std::vector<std::string> names;
  std::error_code ec;
  // Opening a missing folder sets ec and yields no entries, so the list is empty.
  for (const auto& e : fs::directory_iterator(root_, ec))
    if (e.is_regular_file(ec)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool Files::EnsureWritable(std::string* error) {
  std::error_code ec;
  fs::create_directories(root_, ec);
  if (ec || !fs::is_directory(root_, ec)) {
    if (error) *error = "cannot create the data folder " + root_;
    return false;
  }
  // Creating a real file also catches cases that an existing folder does not reveal, such as a
  // read-only mount.
  const std::string probe = PathOf(".write-probe");
  std::FILE* f = std::fopen(probe.c_str(), "w");
  if (!f) {
    if (error) *error = "the data folder " + root_ + " is not writable";
    return false;
  }
  std::fclose(f);
  std::remove(probe.c_str());
  return true;
}

}  // namespace ps
