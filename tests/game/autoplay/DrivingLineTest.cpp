// The driving line at a junction: corners become arcs, and a sharp right turn keeps to the
// kerb side of both lanes so that the car does not run wide into the road it turns into.
#include <gtest/gtest.h>

#include "game/autoplay/DrivingLine.h"

namespace game::autoplay {
namespace {

using platform::Vec3;

// A crossing at the origin with lanes 2 m right of the centre lines: in from the west on the
// east-bound lane (z = -2), out on the south-bound (x = -2, a right turn) or the north-bound
// (x = 2, a left turn) lane, as the traffic network's nodes give them.
std::vector<Vec3> turn(bool right) {
  float x = right ? -2.0f : 2.0f, z = right ? -1.0f : 1.0f;
  return {{-40, 0, -2}, {-20, 0, -2}, {-5, 0, -2}, {x, 0, z * 5}, {x, 0, z * 20}, {x, 0, z * 40}};
}

// Where the line crosses z (going south), by straight pieces between its points.
float xAt(const std::vector<Vec3>& line, float z) {
  for (size_t i = 1; i < line.size(); ++i)
    if (line[i - 1].z >= z && line[i].z < z) {
      float t = (line[i - 1].z - z) / (line[i - 1].z - line[i].z);
      return line[i - 1].x + (line[i].x - line[i - 1].x) * t;
    }
  return 1e9f;
}

TEST(DrivingLine, ARightTurnKeepsToTheKerbSideOfTheLaneItTurnsInto) {
  // Past the stop line of the road it turns into (12 m from the centre), where that road's
  // other lane has its cars waiting, the line is a metre nearer the kerb with the inset.
  struct Case {
    float inset, xAtStopLine;
  };
  for (Case c : {Case{0, -2.0f}, Case{1, -2.9f}}) {
    std::vector<Vec3> line = drivingLine({-60, 0, -2}, turn(true), 7.5f, 1.5f, c.inset);
    EXPECT_NEAR(xAt(line, -12), c.xAtStopLine, 0.15f) << "inset " << c.inset;
    EXPECT_FLOAT_EQ(line.back().x, -2) << "the line ends where the route does";
  }
}

TEST(DrivingLine, ALeftTurnIsTheSameWithOrWithoutTheInset) {
  std::vector<Vec3> plain = drivingLine({-60, 0, -2}, turn(false), 7.5f, 1.5f, 0);
  std::vector<Vec3> inset = drivingLine({-60, 0, -2}, turn(false), 7.5f, 1.5f, 1);
  ASSERT_EQ(plain.size(), inset.size());
  for (size_t i = 0; i < plain.size(); ++i) {
    EXPECT_FLOAT_EQ(plain[i].x, inset[i].x);
    EXPECT_FLOAT_EQ(plain[i].z, inset[i].z);
  }
}

}  // namespace
}  // namespace game::autoplay
