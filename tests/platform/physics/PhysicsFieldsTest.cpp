#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/LoadContext.h"
#include "platform/core/Registry.h"
#include "platform/physics/WheelCollider.h"

using namespace platform;
using namespace platform::physics;

namespace {

struct NoRefs : LoadContext {
  ObjectRef object(std::string_view) override { throw FieldError("no objects"); }
  void checkSprite(std::string_view) override {}
  void checkSound(std::string_view) override {}
  void checkMaterial(std::string_view) override {}
  void checkTemplate(std::string_view) override {}
};

void load(WheelCollider& w, const char* field, const char* json) {
  NoRefs ctx;
  const TypeInfo* t = Registry::instance().find("WheelCollider");
  ASSERT_NE(t, nullptr);
  t->findField(field)->load(w, nlohmann::json::parse(json), ctx);
}

}  // namespace

// Scene files set friction curves and springs as objects; keys left out keep their values and
// unknown keys or non-numbers are refused with the key named.
TEST(PhysicsFields, WheelCurvesAndSpringsLoadFromObjects) {
  WheelCollider w;
  load(w, "sidewaysFriction", R"({"extremumSlip": 0.3, "stiffness": 2.5})");
  EXPECT_FLOAT_EQ(w.sidewaysFriction.extremumSlip, 0.3f);
  EXPECT_FLOAT_EQ(w.sidewaysFriction.stiffness, 2.5f);
  EXPECT_FLOAT_EQ(w.sidewaysFriction.asymptoteValue, 0.75f);
  load(w, "suspensionSpring", R"({"spring": 50000, "damper": 4000, "targetPosition": 0.4})");
  EXPECT_EQ(w.suspensionSpring, (JointSpring{50000, 4000, 0.4f}));
  try {
    load(w, "forwardFriction", R"({"stifness": 1})");
    FAIL() << "unknown key accepted";
  } catch (const FieldError& e) {
    EXPECT_NE(std::string(e.what()).find("stifness"), std::string::npos);
  }
  EXPECT_THROW(load(w, "forwardFriction", R"({"stiffness": "high"})"), FieldError);
  EXPECT_THROW(load(w, "suspensionSpring", "35000"), FieldError);
}

// The curve rises to its extremum, falls to its asymptote and stays there; a gripping tyre
// holds its peak.
TEST(PhysicsFields, FrictionCurveShape) {
  const WheelFrictionCurve c{0.4f, 1, 0.8f, 0.5f, 2};
  EXPECT_FLOAT_EQ(c.evaluate(0), 0);
  EXPECT_FLOAT_EQ(c.evaluate(0.2f), 2 * 0.75f);
  EXPECT_FLOAT_EQ(c.evaluate(0.4f), 2);
  EXPECT_FLOAT_EQ(c.evaluate(-0.6f), 2 * 0.75f);
  EXPECT_FLOAT_EQ(c.evaluate(5), 1);
  EXPECT_FLOAT_EQ(c.holdingGrip(0), 2);
  EXPECT_FLOAT_EQ(c.holdingGrip(5), 1);
}
