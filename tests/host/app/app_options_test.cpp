/*
 * Feeds command lines to ParseAppOptions and checks the three ways it can end: options to run
 * with, a text with exit code 0, or an error with a non-zero code. Nothing is started, since the
 * parser hands back its text and code instead of printing or exiting.
 */
#include "host/app/app_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace ps {
namespace {

ParsedOptions Parse(std::vector<const char*> args) {
  // The program name goes first, as in a real argv. No null pointer follows the last argument, so
  // the parser has only the count to stop at.
  args.insert(args.begin(), "platestack");
  return ParseAppOptions(static_cast<int>(args.size()), args.data());
}

TEST(AppOptions, GoodCommandLines) {
  const ParsedOptions none = Parse({});
  ASSERT_TRUE(none.options);
  EXPECT_EQ(none.options->width, 540);
  EXPECT_EQ(none.options->height, 960);
  // An absent seed is kept apart from a seed of 0.
  EXPECT_FALSE(none.options->seed);
  EXPECT_TRUE(none.options->dataDir.empty());

  const ParsedOptions all = Parse({"--data-dir", "saves", "--size", "720x1280", "--seed", "42", "--log"});
  ASSERT_TRUE(all.options) << all.text;
  EXPECT_EQ(all.options->dataDir, "saves");
  EXPECT_EQ(all.options->width, 720);
  EXPECT_EQ(all.options->height, 1280);
  EXPECT_EQ(all.options->seed, 42u);
  EXPECT_TRUE(all.options->log);
}

TEST(AppOptions, HelpAndVersionExitCleanly) {
  const ParsedOptions help = Parse({"--help"});
  // Empty options with code 0 mean there is nothing to run, so a caller must test options and not
  // the exit code.
  EXPECT_FALSE(help.options);
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.text.find("--data-dir"), std::string::npos);
  const ParsedOptions version = Parse({"--version"});
  EXPECT_FALSE(version.options);
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.text, std::string("platestack ") + kAppVersion + "\n");
}

TEST(AppOptions, BadCommandLinesGiveOneLineAndAnError) {
  // Sizes that are incomplete, malformed, too small or too large, seeds that are not unsigned
  // numbers, options without their value, and a stray word.
  const std::vector<std::vector<const char*>> cases = {
      {"--bogus"},       {"--size", "540"}, {"--size", "540x"}, {"--size", "10x10"}, {"--size", "9000x960"},
      {"--seed", "abc"}, {"--seed", "-3"},  {"--seed"},         {"--data-dir"},      {"stray"},
  };
  for (const auto& args : cases) {
    const ParsedOptions p = Parse(args);
    const std::string shown = args[0];
    EXPECT_FALSE(p.options) << shown;
    EXPECT_NE(p.exitCode, 0) << shown;
    EXPECT_EQ(std::count(p.text.begin(), p.text.end(), '\n'), 1) << shown << ": " << p.text;
    EXPECT_EQ(p.text.rfind("platestack: ", 0), 0u) << p.text;
  }
}

}  // namespace
}  // namespace ps
