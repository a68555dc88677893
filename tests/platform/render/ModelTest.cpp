// glTF models through scene files: what the loader makes of a file (hierarchy, poses in the
// game's axes, meshes, materials, pictures), what it refuses and how, and what objects showing
// one file share.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/GlbFixture.h"
#include "platform/render/GltfReader.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/Model.h"
#include "platform/render/ModelLibrary.h"
#include "platform/scene/SceneFiles.h"

namespace platform::render {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::GlbFixture;

// An assets folder of its own per test, with scenes written on demand.
class ModelTest : public ::testing::Test {
 protected:
  // The process id keeps test processes running at once apart, and the counter keeps apart the
  // tests within one process. A folder left behind by an earlier process with the same id is
  // cleared first. The scenes folder is made here because an ofstream does not create directories.
  ModelTest() {
    static std::atomic<int> counter{0};
    root_ = fs::temp_directory_path() /
            ("limo-model-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(root_);
    fs::create_directories(root_ / "scenes");
  }
  ~ModelTest() override {
    std::error_code ec;
    // The overload taking an error code reports a failed removal instead of throwing; an exception
    // leaving a destructor would end the whole test program.
    fs::remove_all(root_, ec);
  }

  // Scene `name`: roots named "Car", "Car2", ... each with a child "Body" holding a Model of `file`.
  void scene(const std::string& name, const std::vector<std::string>& files) {
    // The catalogue is rewritten with the names gathered so far, so scenes written earlier in the
    // test stay listed beside the new one.
    scenes_.push_back(name);
    std::ofstream(root_ / "catalogue.json") << json{{"scenes", scenes_}}.dump();
    json objects = json::array();
    // The position in `files` decides the root's name: two files give "Car" and, for i = 1,
    // "Car2". Tests look objects up by these paths.
    for (size_t i = 0; i < files.size(); ++i)
      objects.push_back(
          {{"name", i ? "Car" + std::to_string(i + 1) : "Car"},
           {"children",
            {{{"name", "Body"}, {"components", {{{"type", "Model"}, {"fields", {{"file", files[i]}}}}}}}}}});
    std::ofstream(root_ / "scenes" / (name + ".json")) << json{{"scene", name}, {"objects", objects}}.dump();
  }

  // Turns a refusal into its message so that tests can compare text; an empty string means the
  // scene loaded.
  std::string load(scene::SceneFiles& files, World& world, const std::string& name) {
    try {
      files.loadScene(world, name);
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }

  // Uses EXPECT because gtest's ASSERT macros return without a value and so cannot stand in a
  // function that returns one. A missing object or filter is recorded as a failure and gives null,
  // so callers assert the result before reading through it.
  static std::shared_ptr<MeshData> meshOf(SceneObject* o) {
    EXPECT_NE(o, nullptr);
    auto* f = o ? o->getComponent<MeshFilter>() : nullptr;
    EXPECT_NE(f, nullptr);
    return f ? f->mesh : nullptr;
  }

  // Keeps the order of the children, so comparing the result checks the order as well as the
  // names.
  static std::vector<std::string> childNames(const SceneObject& o) {
    std::vector<std::string> out;
    for (Transform* t : o.transform().children()) out.push_back(t->object().name());
    return out;
  }

  fs::path root_;
  std::vector<std::string> scenes_;
};

// Quarter turns go through sqrt(0.5), and colours through a power function, so results are
// compared with a tolerance rather than exactly.
constexpr float kTol = 1e-4f;

// A failure in here is reported at these lines, not at the caller's, so `what` tells which pose or
// corner was wrong.
void expectNear(Vec3 a, Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, kTol) << what;
  EXPECT_NEAR(a.y, b.y, kTol) << what;
  EXPECT_NEAR(a.z, b.z, kTol) << what;
}

// Whether triangle t of `m` has its corners in the order the engine's own shapes use for a
// front seen from the side its vertex normals point to.
float windingAgainstNormal(const MeshData& m, size_t t) {
  // `t` is the position of a triangle's first index, not the triangle's number, so callers step it
  // by three.
  Vec3 a = m.vertices[size_t(m.triangles[t])], b = m.vertices[size_t(m.triangles[t + 1])],
       c = m.vertices[size_t(m.triangles[t + 2])];
  // The cross product points to one side of the triangle by its corner order, and the dot product
  // is positive when the first corner's normal points to the same side. Swapping two corners flips
  // the sign; a triangle without area gives 0.
  return dot(cross(b - a, c - a), m.normals[size_t(m.triangles[t])]);
}

// A two-node car: "Body" (translated, turned a quarter about y, scaled) showing a textured box,
// its child "WheelMesh_FL" placed by a matrix and showing a mesh of two parts (one see-through,
// both without normals), and an empty "Decorations" anchor.
GlbFixture carModel() {
  GlbFixture g;
  GlbFixture::Box box = GlbFixture::box();
  // One red pixel in a blue picture makes the orientation visible: a flipped or wrongly ordered
  // picture would not have red at (0, 0) and blue at (1, 1).
  Picture tex = Picture::filled(2, 2, 0, 0, 255);
  tex.at(0, 0)[0] = 255, tex.at(0, 0)[2] = 0;  // the top-left pixel red
  int t = g.texture(ImageCodec::encodePng(tex));
  // No alphaMode is given, which in glTF means opaque, so the alpha of 0.5 is there to be ignored.
  // Meshes refer to materials by position: this is 0 and the glass is 1.
  g.push("materials", {{"name", "Paint"},
                       {"pbrMetallicRoughness",
                        {{"baseColorFactor", {0.5, 1.0, 0.0, 0.5}},
                         {"baseColorTexture", {{"index", t}}},
                         {"metallicFactor", 0.25},
                         {"roughnessFactor", 0.75}}}});
  g.push("materials", {{"name", "Glass"},
                       {"alphaMode", "BLEND"},
                       {"doubleSided", true},
                       {"pbrMetallicRoughness", {{"baseColorFactor", {1.0, 1.0, 1.0, 0.4}}}}});
  int pos = g.floats(box.positions, 3), nrm = g.floats(box.normals, 3), uv = g.floats(box.uvs, 2);
  int idx = g.indices(box.indices);
  g.push("meshes", {{"name", "BoxMesh"},
                    {"primitives",
                     {{{"attributes", {{"POSITION", pos}, {"NORMAL", nrm}, {"TEXCOORD_0", uv}}},
                       {"indices", idx},
                       {"material", 0}}}}});
  // Both parts of the wheel's mesh use these three corners, with neither indices nor normals, so
  // the reader has to number the corners and work out the normals itself.
  int tri = g.floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, 3);  // anticlockwise seen from +z
  // The second part names no material, which is what leads to the name "Part 1" and an empty
  // material further down.
  g.push("meshes",
         {{"name", "WheelMesh"},
          {"primitives",
           {{{"attributes", {{"POSITION", tri}}}, {"material", 1}}, {{"attributes", {{"POSITION", tri}}}}}}});
  // A glTF rotation is a quaternion in the order x, y, z, w. Sine and cosine of 45° are both
  // sqrt(0.5), and the half angle of 45° means a turn of 90° about y.
  const double s = std::sqrt(0.5);
  // Children are given by position in the node list, so the wheel must be pushed next as node 1
  // and the anchor after it as node 2.
  g.push("nodes", {{"name", "Body"},
                   {"mesh", 0},
                   {"translation", {1, 2, 3}},
                   {"rotation", {0, s, 0, s}},
                   {"scale", {2, 2, 2}},
                   {"children", {1, 2}}});
  // A quarter turn about y, scaled 3, moved to (0.5, 0, 1): column-major.
  g.push("nodes", {{"name", "WheelMesh_FL"},
                   {"mesh", 1},
                   {"matrix", {0, 0, -3, 0, 0, 3, 0, 0, 3, 0, 0, 0, 0.5, 0, 1, 1}}});
  g.push("nodes", {{"name", "Decorations"}, {"translation", {0, 1, 0}}});
  g.push("scenes", {{"nodes", {0}}});
  g.doc["scene"] = 0;
  return g;
}

// Goes the whole way from disk: a scene file names the model, loading the scene builds the
// objects, and the test finds them by path and compares them with the numbers in carModel().
TEST_F(ModelTest, ANodeTreeBecomesNamedChildObjectsWithPosesMeshesAndMaterialsInTheGamesAxes) {
  GlbFixture::write(root_ / "models/car.glb", carModel().glb());
  scene("Garage", {"models/car.glb"});
  scene::SceneFiles files(root_);
  World world;
  world.setSceneLoader(&files);
  ASSERT_EQ(load(files, world, "Garage"), "");

  SceneObject* holder = world.findByPath("Car/Body");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(childNames(*holder), std::vector<std::string>{"Body"});  // the glTF root node
  // The first "Body" is the scene's object holding the Model; the second is the glTF node of the
  // same name beneath it.
  SceneObject* body = world.findByPath("Car/Body/Body");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(childNames(*body), (std::vector<std::string>{"WheelMesh_FL", "Decorations"}));
  EXPECT_TRUE(body->activeInHierarchy());

  // Poses: x mirrored, so a turn toward glTF's +x (the model's left) turns toward our -x.
  const Transform& bt = body->transform();
  expectNear(bt.localPosition(), {-1, 2, 3}, "body position");
  expectNear(bt.localRotation() * Vec3::forward(), {-1, 0, 0}, "body forward");
  expectNear(bt.localScale(), {2, 2, 2}, "body scale");
  const Transform& wt = world.findByPath("Car/Body/Body/WheelMesh_FL")->transform();
  expectNear(wt.localPosition(), {-0.5f, 0, 1}, "wheel position");
  // The matrix's third column is (3, 0, 0), so forward turns to glTF's +x, which mirrors to -x.
  // Its length of 3 is the scale, and the translation 0.5 becomes -0.5.
  expectNear(wt.localRotation() * Vec3::forward(), {-1, 0, 0}, "wheel forward");
  expectNear(wt.localRotation() * Vec3::up(), {0, 1, 0}, "wheel up");
  expectNear(wt.localScale(), {3, 3, 3}, "wheel scale");
  expectNear(world.findByPath("Car/Body/Body/Decorations")->transform().localPosition(), {0, 1, 0}, "anchor");

  // The box: mirrored corners and normals, v flipped, fronts wound as the engine's own shapes.
  std::shared_ptr<MeshData> m = meshOf(body);
  ASSERT_TRUE(m);
  GlbFixture::Box box = GlbFixture::box();
  ASSERT_EQ(m->vertices.size(), 24u);
  ASSERT_EQ(m->triangles.size(), 36u);
  ASSERT_EQ(m->uv.size(), 24u);
  for (size_t i = 0; i < 24; ++i) {
    // Corners are compared one by one at the same index, so the loader must keep the file's corner
    // order; only the triangles may list them differently.
    expectNear(m->vertices[i], {-box.positions[3 * i], box.positions[3 * i + 1], box.positions[3 * i + 2]},
               "corner");
    expectNear(m->normals[i], {-box.normals[3 * i], box.normals[3 * i + 1], box.normals[3 * i + 2]},
               "normal");
    EXPECT_NEAR(m->uv[i].x, box.uvs[2 * i], kTol);
    // glTF measures v from the top of the picture and the engine from the bottom, so a v of 0
    // becomes 1.
    EXPECT_NEAR(m->uv[i].y, 1 - box.uvs[2 * i + 1], kTol);
  }
  MeshData own = MeshShapes::box({1, 1, 1});
  // The sign is taken from a box the engine makes itself, so the test does not fix which corner
  // order counts as front. A product above 0 below means the loaded triangle is wound the same
  // way.
  const float ownSign = windingAgainstNormal(own, 0) > 0 ? 1.0f : -1.0f;
  for (size_t t = 0; t < m->triangles.size(); t += 3)
    EXPECT_GT(windingAgainstNormal(*m, t) * ownSign, 0) << t;

  // Its material: linear factors as sRGB colours, alpha dropped (opaque), the picture by key.
  MeshRenderer* r = body->getComponent<MeshRenderer>();
  ASSERT_NE(r, nullptr);
  std::optional<Material> paint = ModelLibrary::material(r->material.name);
  ASSERT_TRUE(paint);
  // A linear 0.5 in sRGB is 1.055 · 0.5^(1/2.4) − 0.055 ≈ 0.7354, while a linear 1.0 stays 1.0.
  EXPECT_NEAR(paint->color.r, 0.7354f, 1e-3f);
  EXPECT_NEAR(paint->color.g, 1.0f, kTol);
  EXPECT_NEAR(paint->color.a, 1.0f, kTol);
  EXPECT_NEAR(paint->metallic, 0.25f, kTol);
  EXPECT_NEAR(paint->roughness, 0.75f, kTol);
  EXPECT_FALSE(paint->transparent);
  auto picture = ModelLibrary::picture(paint->texture);
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->width, 2);
  EXPECT_EQ(picture->at(0, 0)[0], 255);
  EXPECT_EQ(picture->at(1, 1)[2], 255);

  // The wheel's mesh has two parts: one child each, named by material or "Part k", flat
  // normals computed for them.
  SceneObject* wheel = world.findByPath("Car/Body/Body/WheelMesh_FL");
  // With two parts the node's own object holds no mesh; the parts hang below it as children.
  EXPECT_EQ(wheel->getComponent<MeshFilter>(), nullptr);
  EXPECT_EQ(childNames(*wheel), (std::vector<std::string>{"Glass", "Part 1"}));
  std::shared_ptr<MeshData> glassMesh = meshOf(world.findByPath("Car/Body/Body/WheelMesh_FL/Glass"));
  ASSERT_TRUE(glassMesh);
  ASSERT_EQ(glassMesh->vertices.size(), 3u);
  // The corners lie in the plane z = 0, so mirroring x leaves the normal at +z. Mirroring alone
  // would reverse the winding, which the next check would catch.
  for (const Vec3& n : glassMesh->normals) expectNear(n, {0, 0, 1}, "computed normal");
  EXPECT_GT(windingAgainstNormal(*glassMesh, 0) * ownSign, 0);
  auto* glassRenderer = world.findByPath("Car/Body/Body/WheelMesh_FL/Glass")->getComponent<MeshRenderer>();
  std::optional<Material> glass = ModelLibrary::material(glassRenderer->material.name);
  ASSERT_TRUE(glass);
  EXPECT_TRUE(glass->transparent);
  EXPECT_TRUE(glass->doubleSided);
  // Blended materials keep their alpha, unlike the opaque paint above.
  EXPECT_NEAR(glass->color.a, 0.4f, kTol);
  EXPECT_TRUE(
      world.findByPath("Car/Body/Body/WheelMesh_FL/Part 1")->getComponent<MeshRenderer>()->material.empty());
}

TEST_F(ModelTest, ObjectsShowingOneFileShareItsMeshesUntilTheFileChanges) {
  GlbFixture::write(root_ / "models/car.glb", carModel().glb());
  // The second path spells the same file differently, so sharing must not depend on the text of
  // the field.
  scene("Traffic", {"models/car.glb", "models/./car.glb"});
  scene::SceneFiles files(root_);
  World world;
  world.setSceneLoader(&files);
  ASSERT_EQ(load(files, world, "Traffic"), "");
  auto first = meshOf(world.findByPath("Car/Body/Body")), second = meshOf(world.findByPath("Car2/Body/Body"));
  ASSERT_TRUE(first);
  // Compares pointers: both objects must hold the very same mesh, not two equal ones.
  EXPECT_EQ(first, second);
  EXPECT_EQ(world.findByPath("Car/Body/Body")->getComponent<MeshRenderer>()->material,
            world.findByPath("Car2/Body/Body")->getComponent<MeshRenderer>()->material);

  // A changed file is read again; the objects already made keep what they show.
  GlbFixture changed = carModel();
  changed.doc["nodes"][0]["name"] = "Chassis";
  GlbFixture::write(root_ / "models/car.glb", changed.glb());
  ASSERT_EQ(load(files, world, "Traffic"), "");
  SceneObject* chassis = world.findByPath("Car/Body/Chassis");
  ASSERT_NE(chassis, nullptr);
  // `first` still holds the old mesh, so its address cannot have been reused, and a different
  // pointer means the file was really read anew.
  EXPECT_NE(meshOf(chassis), first);
}

// Mode is glTF's primitive type: 0 is points, 1 lines, 4 triangles. The rest of the file is well
// formed, so the mode is what gets it refused.
GlbFixture oneTriangle(int mode) {
  GlbFixture g;
  int pos = g.floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, 3);
  g.push("meshes", {{"primitives", {{{"attributes", {{"POSITION", pos}}}, {"mode", mode}}}}});
  g.push("nodes", {{"name", "Thing"}, {"mesh", 0}});
  return g;
}

TEST_F(ModelTest, AMissingOrDamagedModelRefusesTheSceneNamingFileObjectAndReason) {
  struct Case {
    std::string name;
    std::vector<uint8_t> bytes;  // written to models/<name>.glb; empty: no file
    std::vector<std::string> parts;
    // Three forms are told apart when the scenes are written: empty stands for models/<name>.glb,
    // a single space for an empty field, and anything else is used as it is.
    std::string file = "";  // the field's value, when not models/<name>.glb
  };
  const std::vector<uint8_t> good = carModel().glb();
  GlbFixture pastBuffer = carModel();
  // The bytes stay as they were and only the claimed count grows, so reading 1000 elements would
  // run past the data. The next fixture does the same with a view's length.
  pastBuffer.doc["accessors"][0]["count"] = 1000;
  GlbFixture pastView = carModel();
  pastView.doc["bufferViews"][1]["byteLength"] = 100000;
  GlbFixture badIndex = carModel();
  // The model has nodes 0 to 2, so child 1 is valid and 7 is not.
  badIndex.doc["nodes"][0]["children"] = {1, 7};
  GlbFixture empty;
  empty.push("nodes", {{"name", "Nothing"}});
  const std::string text = "just some words, not a model";
  // Each part must appear somewhere in the message. "Truncated" keeps the first half of a good
  // file, header included, so it must be recognised as glTF and then called damaged.
  const std::vector<Case> cases = {
      {"Missing", {}, {"no such file"}},
      {"NotGltf", {text.begin(), text.end()}, {"not a glTF file"}},
      {"Truncated", {good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2)}, {"damaged glTF"}},
      {"BadJson",
       GlbFixture::glbOf("{\"asset\": {\"version\": \"2.0\"}, \"nodes\": [", {}),
       {"damaged glTF", "syntax error"}},
      {"PastBuffer", pastBuffer.glb(), {"accessor 0", "out of range"}},
      {"PastView", pastView.glb(), {"buffer view 1", "out of range"}},
      {"BadNode", badIndex.glb(), {"node 0 has a child 7 that is not there"}},
      {"Lines", oneTriangle(1).glb(), {"mesh 0", "lines", "only triangles"}},
      {"Points", oneTriangle(0).glb(), {"points", "only triangles"}},
      {"NoMesh", empty.glb(), {"no mesh"}},
      {"Outside", {}, {"outside the assets folder"}, "../car.glb"},
      {"Unnamed", {}, {"no model file is named"}, " "},
  };
  GlbFixture::write(root_ / "models/car.glb", good);
  scene("Good", {"models/car.glb"});
  for (const Case& c : cases) {
    std::string file = c.file.empty() ? "models/" + c.name + ".glb" : c.file == " " ? "" : c.file;
    if (!c.bytes.empty()) GlbFixture::write(root_ / file, c.bytes);
    // The good car comes first, so the refusal strikes when part of the scene has already been
    // read, and the test can see whether anything of it stays behind.
    scene(c.name, {"models/car.glb", file});
  }
  scene::SceneFiles files(root_);
  World world;
  world.setSceneLoader(&files);
  // A scene that loads gives the refusals something to leave untouched: its object count and its
  // car are checked again after each case.
  ASSERT_EQ(load(files, world, "Good"), "");
  world.frame(1.0f / 60);
  const size_t objects = world.objectCount();
  // Messages are expected to show paths from the assets folder's own name on, such as
  // <folder>/scenes/Missing.json.
  const std::string shown = root_.filename().string() + "/";

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string message = load(files, world, c.name);
    ASSERT_NE(message, "") << "loaded";
    std::vector<std::string> parts = {shown + "scenes/" + c.name + ".json", "object \"Car2/Body\"",
                                      "component Model", "field \"file\""};
    // Cases with a file value of their own point outside the folder or at nothing, so no path
    // under models/ is expected in their message.
    if (c.file.empty()) parts.push_back(shown + "models/" + c.name + ".glb: ");
    parts.insert(parts.end(), c.parts.begin(), c.parts.end());
    for (const std::string& part : parts) EXPECT_NE(message.find(part), std::string::npos) << message;
    EXPECT_EQ(world.objectCount(), objects);  // the first car, read fine, went with the refusal
    EXPECT_NE(world.findByPath("Car/Body/Body"), nullptr);
  }
}

TEST_F(ModelTest, AGltfReadsItsOwnFilesFromInsideTheAssetsFolderOnly) {
  GlbFixture g = carModel();
  // Writes the car as a .gltf whose single buffer lives in a separate file. The document is
  // copied, so the accessors and views stay valid and only the place of the bytes differs.
  auto write = [&](const std::string& file, const std::string& uri) {
    json doc = g.doc;
    doc["buffers"] = json::array({{{"uri", uri}, {"byteLength", g.bin.size()}}});
    std::ofstream(root_ / file) << doc.dump();
  };
  fs::create_directories(root_ / "models");
  GlbFixture::write(root_ / "models/car.bin", g.bin);
  // The outside file exists and holds good bytes, so a refusal must come from where it lies, not
  // from its being missing.
  GlbFixture::write(root_.parent_path() / (root_.filename().string() + "-outside.bin"), g.bin);
  write("models/beside.gltf", "car.bin");
  // The address is relative to the .gltf in models/: one step up reaches the assets folder, the
  // second leaves it.
  write("models/outside.gltf", "../../" + root_.filename().string() + "-outside.bin");
  auto asset = ModelLibrary::load(root_, "models/beside.gltf");
  EXPECT_EQ(asset->nodes[0].name, "Body");
  EXPECT_EQ(asset->nodes[0].parts.at(0).mesh->vertices.size(), 24u);
  try {
    ModelLibrary::load(root_, "models/outside.gltf");
    ADD_FAILURE() << "read a file outside the assets folder";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("outside the assets folder"), std::string::npos) << e.what();
  }
  // This file lies beside the test's folder, so the destructor's removal does not reach it.
  fs::remove(root_.parent_path() / (root_.filename().string() + "-outside.bin"));
}

// Cuts the file at each length from 0 to one byte short, so the cut falls inside the header, the
// JSON and the binary data in turn.
TEST_F(ModelTest, EveryTruncationOfAFileIsRefusedWithoutHarm) {
  const std::vector<uint8_t> good = carModel().glb();
  for (size_t n = 0; n < good.size(); ++n) {
    GlbFixture::write(root_ / "cut.glb", {good.begin(), good.begin() + std::ptrdiff_t(n)});
    // Calls the reader directly, so no asset that ModelLibrary shares between loads can answer for
    // the cut file. An exception of another type would fail too.
    EXPECT_THROW(GltfReader::read(root_ / "cut.glb", root_, "cut.glb", "cut"), std::runtime_error) << n;
  }
  // The uncut file must be read with the same arguments, which shows that the refusals above came
  // from the cutting.
  GlbFixture::write(root_ / "cut.glb", good);
  EXPECT_NO_THROW(GltfReader::read(root_ / "cut.glb", root_, "cut.glb", "cut"));
}

}  // namespace
}  // namespace platform::render
