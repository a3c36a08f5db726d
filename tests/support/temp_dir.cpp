/*
 * Makes a uniquely named folder on construction and removes it with its contents on destruction.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace ps {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "platestack-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  // A failed removal is ignored, not thrown.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace ps
