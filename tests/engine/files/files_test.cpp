/*
 * Checks a file store against a fresh temporary folder per test: a write replaces a file whole or
 * leaves it as it was, names with path parts are refused, and a broken file can be moved aside.
 * The TempDir is declared before the World that uses its path, so the folder outlives the world.
 */
#include "engine/files/files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace ps {
namespace {

TEST(FilesTest, AFailedWriteKeepsTheOldFileWhole) {
  TempDir dir;
  World world({.dataDir = dir.path()});
  Files& files = world.Get<Files>();
  ASSERT_TRUE(files.WriteAtomic("a.dat", "first"));
  files.failWrite = [](std::string_view) { return true; };
  EXPECT_FALSE(files.WriteAtomic("a.dat", "second"));
  EXPECT_EQ(files.Read("a.dat"), "first");
  files.failWrite = nullptr;
  EXPECT_TRUE(files.WriteAtomic("a.dat", "third"));
  EXPECT_EQ(files.Read("a.dat"), "third");
  EXPECT_EQ(files.List(), std::vector<std::string>{"a.dat"});  // no temporary left behind
}

TEST(FilesTest, NamesCannotLeadOutOfTheFolder) {
  TempDir dir;
  // The data folder sits one level down, so "../escape" would land in dir itself, where the last
  // check looks.
  World world({.dataDir = dir.path() + "/inner"});
  Files& files = world.Get<Files>();
  ASSERT_TRUE(files.EnsureWritable(nullptr));
  for (const char* bad : {"../escape", "a/b", "..", "", "/etc/passwd"}) {
    EXPECT_FALSE(files.WriteAtomic(bad, "x")) << bad;
    EXPECT_FALSE(files.Read(bad).has_value()) << bad;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/escape"));
}

TEST(FilesTest, SetAsideKeepsTheBrokenFileUnderAnotherName) {
  TempDir dir;
  World world({.dataDir = dir.path()});
  Files& files = world.Get<Files>();
  files.WriteAtomic("k.dat", "garbled");
  EXPECT_TRUE(files.SetAside("k.dat"));
  EXPECT_FALSE(files.Exists("k.dat"));
  EXPECT_EQ(files.Read("k.dat.broken-1"), "garbled");
}

}  // namespace
}  // namespace ps
