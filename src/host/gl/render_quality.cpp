/*
 * Picks the drawing tier from the driver's name, but only when the caller left the choice to Auto.
 */
#include "host/gl/render_quality.h"

#include <array>
#include <cctype>
#include <string>

namespace ps {

bool IsSoftwareRasteriser(std::string_view glRenderer) {
  std::string lower(glRenderer);
  // The names searched for are lower case, so "SwiftShader" has to be folded first; the unsigned
  // cast keeps bytes above 127 valid for tolower.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  constexpr std::array<std::string_view, 5> kSoftware{"llvmpipe", "softpipe", "swrast", "software rasterizer",
                                                      "swiftshader"};
  for (std::string_view name : kSoftware)
    if (lower.find(name) != std::string::npos) return true;
  return false;
}

RenderQuality ResolveQuality(RenderQuality wanted, std::string_view glRenderer) {
  if (wanted != RenderQuality::Auto) return wanted;
  return IsSoftwareRasteriser(glRenderer) ? RenderQuality::Light : RenderQuality::Full;
}

}  // namespace ps
