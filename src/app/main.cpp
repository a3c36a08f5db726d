/*
 * Starts the application and hands it the function that registers the scenes.
 */
#include "app/register_scenes.h"
#include "host/app/application.h"

int main(int argc, char** argv) { return ps::RunApplication(argc, argv, ps::RegisterScenes); }
