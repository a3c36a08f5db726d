#pragma once
// Sprite textures drawn in code: white shapes with soft edges, tinted by each particle's colour. Each is
// made once and shared.
#include "engine/render/draw.h"

namespace ps {

inline constexpr int kSpriteTextureSize = 64;  // pixels on a side

// A round dot whose alpha falls smoothly to nothing at its rim.
Texture SoftDotTexture();
// A four-pointed glint with a soft core, for sparkles.
Texture SparkleTexture();
// A bold letter Z with soft edges, for dozing.
Texture SleepTexture();

}  // namespace ps
