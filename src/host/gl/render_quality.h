#pragma once
// Quality tiers. A software rasteriser draws every pixel on the processor, where multisampling, a large shadow
// map and a wide shadow filter cost whole frames; the light tier trades them for a frame rate that still plays.
#include <string_view>

namespace ps {

enum class RenderQuality {
  Auto,   // light on a software rasteriser, full on a graphics processor
  Full,   // 4x multisampling (or RenderSettings::samples), the full shadow map and its eight-tap filter
  Light,  // no multisampling, a shadow map of at most kLightShadowMapSize texels and a four-tap filter
};

// Texels on a side of the light tier's shadow map at most.
inline constexpr int kLightShadowMapSize = 512;

// Whether GL_RENDERER names one of the drivers that rasterise on the processor.
bool IsSoftwareRasteriser(std::string_view glRenderer);
// The tier to draw with: `wanted` itself unless it is Auto.
RenderQuality ResolveQuality(RenderQuality wanted, std::string_view glRenderer);

}  // namespace ps
