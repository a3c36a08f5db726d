#pragma once
// A copy of the shipped asset folder with one build switch turned to its other position, so that a test opens a
// scene the way that build would: the game reads the switch from the folder as it reads the shipped one.
#include <string>

#include "support/temp_dir.h"

namespace ps {

class SwitchedAssets {
 public:
  // `flipped`: the switch's key in the build settings; empty keeps the folder as shipped.
  SwitchedAssets(const std::string& shippedAssets, const std::string& flipped);
  const std::string& path() const { return dir_.path(); }

 private:
  TempDir dir_;
};

}  // namespace ps
