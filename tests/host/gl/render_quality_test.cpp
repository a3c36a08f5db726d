/*
 * Checks how a driver's renderer name and the requested setting together settle the quality tier,
 * working on plain strings with no renderer created. The name is consulted under Auto; an explicit
 * tier wins over it.
 */
#include "host/gl/render_quality.h"

#include <gtest/gtest.h>

namespace ps {
namespace {

TEST(RenderQualityTest, SoftwareRasterisersAreToldFromGraphicsProcessorsByTheirName) {
  struct Case {
    const char* renderer;
    bool software;
  };
  // The empty name counts as hardware, so an unidentified driver resolves to Full.
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.7, 256 bits)", true},
      {"softpipe", true},
      {"Mesa X11 swrast", true},
      {"Software Rasterizer", true},
      {"Google SwiftShader", true},
      // A hardware driver built with LLVM names it too, and must keep the full tier.
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.7, DRM 3.49)", false},
      {"Mali-G78", false},
      {"Adreno (TM) 650", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsSoftwareRasteriser(c.renderer), c.software) << c.renderer;
    EXPECT_EQ(ResolveQuality(RenderQuality::Auto, c.renderer), c.software ? RenderQuality::Light : RenderQuality::Full)
        << c.renderer;
  }
}

TEST(RenderQualityTest, AChosenTierStandsWhateverTheDriver) {
  // Each choice is paired with a name for which Auto would pick the opposite tier, so a resolver
  // that ignored the choice would fail both lines.
  EXPECT_EQ(ResolveQuality(RenderQuality::Full, "llvmpipe (LLVM 15.0.7, 256 bits)"), RenderQuality::Full);
  EXPECT_EQ(ResolveQuality(RenderQuality::Light, "Mali-G78"), RenderQuality::Light);
}

}  // namespace
}  // namespace ps
