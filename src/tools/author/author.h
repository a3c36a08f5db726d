#pragma once
// The authoring program's command line: reads the command and its options, runs it and answers the exit code.
// Every failure is one line on standard error and a non-zero code.
#include "tools/author/headless_scene.h"

namespace ps {

inline constexpr const char* kAuthorName = "platestack-author";

int RunAuthor(int argc, const char* const* argv, const SceneRegistry& registry);

}  // namespace ps
