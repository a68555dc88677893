// The cockpit and bonnet views of the shipped "Level" scene, as the player sees them: the
// cockpit shows a drawn dashboard with no caption over it, and from the bonnet the road ahead
// is clear of the limousine's dressing whatever looks the player chose.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "game/camera/CameraManager.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "tests/game/level/LevelFixture.h"

using game::camera::CameraManager;
using level_test::run;
using platform::SceneObject;
using platform::Vec3;

namespace {

// Whether the segment a-b (world) passes through the box of `size` centred on `o`, in o's own
// space (so its rotation and scale count): the mesh's bounds, a little larger than a round one.
bool segmentCrossesBox(const SceneObject& o, Vec3 size, Vec3 a, Vec3 b) {
  Vec3 p = o.transform().inverseTransformPoint(a), q = o.transform().inverseTransformPoint(b);
  float t0 = 0, t1 = 1;
  float from[3] = {p.x, p.y, p.z}, to[3] = {q.x, q.y, q.z}, half[3] = {size.x / 2, size.y / 2, size.z / 2};
  for (int i = 0; i < 3; ++i) {
    float d = to[i] - from[i];
    if (std::abs(d) < 1e-9f) {
      if (from[i] < -half[i] || from[i] > half[i]) return false;
      continue;
    }
    float u = (-half[i] - from[i]) / d, v = (half[i] - from[i]) / d;
    if (u > v) std::swap(u, v);
    t0 = std::max(t0, u);
    t1 = std::min(t1, v);
    if (t0 > t1) return false;
  }
  return true;
}

struct ShippedViews : level_test::ShippedLevel {
  CameraManager* manager = nullptr;

  void SetUp() override {
    ShippedLevel::SetUp();
    ASSERT_TRUE(loadLevel(1));
    run(world, 0.2f);
    platform::sendMessage(at("Level Manager"), "StartGame");
    run(world, 0.1f);
    manager = at("Main Camera").getComponent<CameraManager>();
    ASSERT_TRUE(manager);
  }
  void toView(int view) {
    while (manager->cameraChangeCount != view) manager->ChangeCamera();
    run(world, 0.1f);
  }
  // Every look of every decoration group shown at once: the worst the garage can make.
  void dressFully() {
    SceneObject& decorations = at("Limousine/Decorations");
    for (int g = 0; g < decorations.transform().childCount(); ++g) {
      platform::Transform& group = decorations.transform().child(g);
      for (int l = 0; l < group.childCount(); ++l) group.child(l).object().setActive(true);
    }
  }
};

}  // namespace

TEST_F(ShippedViews, CockpitShowsTheDashboardWithNoCaptionOverTheRoad) {
  toView(3);
  ASSERT_TRUE(active("Canvas/GamePlay/Car Inside"));
  for (platform::ui::Text* text : at("Canvas").getComponentsInChildren<platform::ui::Text>()) {
    std::string words = text->text;
    EXPECT_TRUE(words != "COCKPIT" && words != "WHEEL")
        << text->object().path() << " reads \"" << words << "\"";
  }
  // The dashboard is drawn under the controls, so that it hides none of them.
  EXPECT_LT(at("Canvas/GamePlay/Car Inside").transform().siblingIndex(),
            at("Canvas/GamePlay/Controls").transform().siblingIndex());
}

// The bonnet camera sits ahead of the bouquet and the nose bow (behind them, at z 2.3, the view
// was all flowers).
TEST_F(ShippedViews, NoDecorationStandsBetweenTheBonnetCameraAndTheRoadAhead) {
  dressFully();
  toView(4);
  platform::Transform& cam = manager->transform();  // riding on the car now
  Vec3 eye = cam.position();
  // The middle of the picture and its lower corners, 10 m out.
  for (auto [across, down] : {std::pair{0.0f, 0.0f}, std::pair{-3.0f, -2.5f}, std::pair{3.0f, -2.5f}}) {
    Vec3 ahead = eye + cam.forward() * 10 + cam.right() * across + cam.up() * down;
    for (platform::render::MeshRenderer* r :
         at("Limousine/Decorations").getComponentsInChildren<platform::render::MeshRenderer>()) {
      auto* mesh = r->object().getComponent<platform::render::MeshFilter>();
      if (!mesh) continue;
      EXPECT_FALSE(segmentCrossesBox(r->object(), mesh->size, eye, ahead))
          << r->object().path() << " is in the bonnet view (ray " << across << ", " << down << ")";
    }
  }
}
