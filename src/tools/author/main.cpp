/*
 * Runs the authoring program on the scenes that RegisterScenes provides.
 */
#include "app/register_scenes.h"
#include "tools/author/author.h"

int main(int argc, char** argv) { return ps::RunAuthor(argc, argv, ps::RegisterScenes); }
