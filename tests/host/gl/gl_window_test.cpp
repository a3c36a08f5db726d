#include "host/gl/gl_window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "gl_fixture.h"

namespace ps::test {
namespace {

class GlWindowTest : public GlTest {};

TEST_F(GlWindowTest, ReportsItsSizeAndAtLeastAsManyPixels) {
  int w = 0, h = 0, pw = 0, ph = 0;
  window_->GetSize(w, h);
  window_->GetDrawableSize(pw, ph);
  EXPECT_EQ(w, kWidth);
  EXPECT_EQ(h, kHeight);
  EXPECT_GE(pw, w);
  EXPECT_GE(ph, h);
}

// Runs in a fresh process so that no earlier window has set the video driver up.
TEST(GlWindowWithoutDisplay, FailsWithOneClearMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
        std::string error;
        auto window = GlWindow::Create(GlWindowOptions{}, &error);
        std::cerr << error;
        std::exit(window == nullptr && !error.empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "no display available for the game window");
}

}  // namespace
}  // namespace ps::test
