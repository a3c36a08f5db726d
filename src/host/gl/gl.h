#pragma once
// The one place that includes OpenGL ES 3.0. Everything in src/host/gl keeps to the 3.0 feature set even when
// the driver offers more, so that the game runs on every phone that has ES 3.0.
#include <GLES3/gl3.h>
