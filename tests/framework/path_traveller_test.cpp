#include "framework/path_traveller.h"

#include <gtest/gtest.h>

namespace ps {
namespace {

TEST(PathTravellerTest, SamplesByArcLengthAndCachesTheLastQuery) {
  // Lengths 1 and 3: the corner lies at a quarter of the way.
  PathTraveller path({{1, 0, 1}, {2, 0, 1}, {2, 0, 4}});
  EXPECT_EQ(path.GetPosition(-1), Vec3(1, 0, 1));
  EXPECT_NEAR(glm::distance(path.GetPosition(0.25f), Vec3(2, 0, 1)), 0, 1e-5);
  EXPECT_NEAR(glm::distance(path.GetPosition(0.5f), Vec3(2, 0, 2)), 0, 1e-5);
  EXPECT_NEAR(glm::distance(path.GetPosition(0.125f), Vec3(1.5f, 0, 1)), 0, 1e-5);  // going back searches again
  EXPECT_NEAR(glm::distance(path.GetPosition(1), Vec3(2, 0, 4)), 0, 1e-5);
  EXPECT_EQ(path.GetPosition(2), Vec3(2, 0, 4));
  EXPECT_FLOAT_EQ(path.totalLength(), 4);
}

}  // namespace
}  // namespace ps
