// A loaded glTF model drawn off-screen (Mesa's llvmpipe through EGL): its one-sided face shows
// from the side glTF calls its front, on the side of the screen the axes say, in the colour of
// its texture, or of the texture its material is repainted with. Skipped, with the reason, where EGL cannot
// start.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/GlbFixture.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/MaterialTextures.h"
#include "platform/render/Model.h"
#include "platform/render/ModelLibrary.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenCapture.h"

namespace platform::render {
namespace {

namespace fs = std::filesystem;
using testing_support::GlbFixture;

// A 1 m square facing glTF's -z (toward a camera behind the model), one-sided, textured red on
// a white base colour, in a material named as the garage's paint. Its node sits at glTF x = -1: the model's
// right (glTF's +x is a model's left), which is our +x, the right of a camera looking along +z.
std::vector<uint8_t> redSquare() {
  GlbFixture g;
  int pos = g.floats({-0.5f, -0.5f, 0, -0.5f, 0.5f, 0, 0.5f, 0.5f, 0, 0.5f, -0.5f, 0}, 3);
  int nrm = g.floats({0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1}, 3);
  int uv = g.floats({0, 1, 0, 0, 1, 0, 1, 1}, 2);
  int idx = g.indices({0, 1, 2, 0, 2, 3});  // anticlockwise seen from -z
  int tex = g.texture(ImageCodec::encodePng(Picture::filled(2, 2, 255, 0, 0)));
  g.push("materials",
         {{"name", "LimoPaint"},
          {"pbrMetallicRoughness", {{"baseColorTexture", {{"index", tex}}}, {"metallicFactor", 0}}}});
  g.push("meshes", {{"primitives",
                     {{{"attributes", {{"POSITION", pos}, {"NORMAL", nrm}, {"TEXCOORD_0", uv}}},
                       {"indices", idx},
                       {"material", 0}}}}});
  g.push("nodes", {{"name", "Square"}, {"mesh", 0}, {"translation", {-1, 0, 0}}});
  return g.glb();
}

TEST(ModelRender, ALoadedModelShowsItsTexturedFrontWhereItsAxesPutIt) {
  World world;
  world.input().setScreenSize(320, 240);
  std::string why;
  auto offscreen = OffscreenRenderer::start(world, why);
  if (!offscreen) GTEST_SKIP() << "EGL off-screen rendering cannot start here: " << why;

  fs::path root = fs::temp_directory_path() / ("limo-model-render-" + std::to_string(getpid()));
  GlbFixture::write(root / "models/square.glb", redSquare());
  auto asset = ModelLibrary::load(root, "models/square.glb");

  SceneObject& cam = world.createObject("Camera");
  cam.transform().setPosition({0, 0, -5});
  cam.addComponent<Camera>().background = {0, 0, 1, 1};
  SceneObject& holder = world.createObject("Holder");
  holder.addComponent<Model>().show(asset);
  ASSERT_NE(world.findByPath("Holder/Square"), nullptr);

  world.frame(1.0f / 60);
  auto shot = captureScreen(world);
  ASSERT_TRUE(shot);
  auto isRed = [](const uint8_t* p) { return p[0] > 120 && p[1] < 60 && p[2] < 60; };
  auto isBlue = [](const uint8_t* p) { return p[0] < 30 && p[1] < 30 && p[2] > 220; };
  // 5 m away with a 60° view a metre is about 42 pixels: the square spans x ≈ 181 … 223.
  EXPECT_TRUE(isRed(shot->at(202, 120)));
  EXPECT_TRUE(isRed(shot->at(190, 110)));
  EXPECT_TRUE(isBlue(shot->at(118, 120)));  // where it would be with x not mirrored
  EXPECT_TRUE(isBlue(shot->at(160, 120)));
  EXPECT_TRUE(isBlue(shot->at(202, 40)));

  // Many objects showing the file draw in the one call that drew the first.
  const int calls = offscreen->renderer().drawCalls();
  for (int i = 1; i < 48; ++i) {
    SceneObject& more = world.createObject("More");
    more.transform().setPosition({float(i % 8) - 4.5f, float(i / 8) - 3, 10});
    more.addComponent<Model>().show(ModelLibrary::load(root, "models/square.glb"));
  }
  world.frame(1.0f / 60);
  EXPECT_EQ(offscreen->renderer().drawnObjects(), 48);
  EXPECT_EQ(offscreen->renderer().drawCalls(), calls);
  fs::remove_all(root);

  // Repainting the material by its name reaches the model's own.
  MaterialTextures::of(world).set("LimoPaint", "white");
  world.frame(1.0f / 60);
  shot = captureScreen(world);
  EXPECT_GT(shot->at(202, 120)[1], 150) << "the model's paint kept its own texture";

  // Seen from behind, the one-sided square is not drawn.
  cam.transform().setPosition({0, 0, 5});
  cam.transform().setRotation(Quat::euler(0, 180, 0));
  world.frame(1.0f / 60);
  shot = captureScreen(world);
  for (int x : {118, 160, 202}) EXPECT_TRUE(isBlue(shot->at(x, 120))) << x;
}

}  // namespace
}  // namespace platform::render
