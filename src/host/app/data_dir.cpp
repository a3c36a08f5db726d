/*
 * Settles which folders the game uses. The save folder's path comes from environment variables and
 * is then created and tested with a real write, while the asset folder comes from an override or
 * from places relative to the executable.
 */
#include "host/app/data_dir.h"

#include <SDL.h>
#include <fmt/format.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace ps {
namespace fs = std::filesystem;

std::string DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // An empty variable counts as unset. With HOME missing too, the path becomes relative to the
  // current folder: ./.local/share/platestack.
  if (xdg && *xdg) return (fs::path(xdg) / "platestack").string();
  const char* home = std::getenv("HOME");
  return (fs::path(home && *home ? home : ".") / ".local" / "share" / "platestack").string();
}

bool PrepareDataDir(const std::string& dir, std::string* error) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir)) {
    *error = fmt::format("cannot create the data folder {}: {}", dir, ec ? ec.message() : "not a folder");
    return false;
  }
  // Permissions alone do not tell (root, read-only mounts): only a written file proves it.
  const fs::path probe = fs::path(dir) / ".write-test";
  {
    std::ofstream f(probe);
    f << "ok";
    // Closed before the test, because the buffered text may reach the disk only now, and a full
    // disk would show up no earlier.
    f.close();
    if (!f) {
      *error = fmt::format("the data folder {} is not writable", dir);
      return false;
    }
  }
  // A failed removal is ignored; the next run simply truncates the same file.
  fs::remove(probe, ec);
  return true;
}

std::string FindAssetDir() {
  // A non-empty override is final: if it names no folder the result is empty, and the places near
  // the executable are not tried.
  if (const char* env = std::getenv("PLATESTACK_ASSETS"); env && *env) return fs::is_directory(env) ? env : "";
  std::error_code ec;
  char* base = SDL_GetBasePath();  // the executable's folder
  const fs::path exe = base ? fs::path(base) : fs::current_path(ec);
  // SDL hands this string over to the caller; exe already holds its own copy.
  SDL_free(base);
  // Installed: <prefix>/bin and <prefix>/share/platestack/assets; built: build/<preset>/bin in the source tree.
  const std::array<fs::path, 3> candidates{exe / "assets", exe / ".." / "share" / "platestack" / "assets",
                                           exe / ".." / ".." / ".." / "assets"};
  for (const fs::path& p : candidates)
    if (fs::is_directory(p, ec)) return fs::weakly_canonical(p, ec).string();
  return {};
}

}  // namespace ps
