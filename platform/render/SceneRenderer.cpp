/*
 * Turns the world into a picture in two stages. collect() walks the object tree once a frame and
 * flattens it into lists of cameras, mesh items and emitters; drawCamera() then culls those shared
 * lists for one view and passes what is left to drawItems() and drawParticles(). draw() ties them
 * together, with lightScene() between the walk and the first camera. The frame number, the
 * counters, the mesh cache and the queue of fences are shared by these steps, and a current OpenGL
 * context is needed from construction to destruction.
 */
#include "platform/render/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <tuple>
#include <typeinfo>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/GlShader.h"
#include "platform/render/Light.h"
#include "platform/render/MaterialTextures.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/SceneItems.h"
#include "platform/render/ShaderSources.h"

namespace platform::render {

namespace {

// Floats in one particle vertex: centre 3, corner 2, size 1, colour 4. The attribute sizes in the
// constructor and the insertion order in drawParticles() must both add up to this.
constexpr int kParticleFloats = 10;

Mat4 multiply(const Mat4& a, const Mat4& b) { return a * b; }

// The columns start at elements 0, 4 and 8, and the length of each is the scale along that axis.
// Scales of 1, 3 and 2 give 3, so a bounding radius grows by the most stretched axis.
float maxScale(const Mat4& m) {
  auto len = [&](int c) {
    return std::sqrt(m.m[c] * m.m[c] + m.m[c + 1] * m.m[c + 1] + m.m[c + 2] * m.m[c + 2]);
  };
  return std::max({len(0), len(4), len(8)});
}

// The six planes of a view-projection matrix, each (a, b, c, d) with inside ≥ 0.
std::array<std::array<float, 4>, 6> frustum(const Mat4& vp) {
  // The matrix is stored by columns, so the elements of one row lie four apart.
  auto row = [&](int i) { return std::array<float, 4>{vp.m[i], vp.m[4 + i], vp.m[8 + i], vp.m[12 + i]}; };
  auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  std::array<std::array<float, 4>, 6> p{};
  for (int k = 0; k < 4; ++k) {
    // Clip space keeps -w ≤ x ≤ w, so row 3 plus row 0 is the left plane and row 3 minus row 0 the
    // right. The next pairs give bottom and top, then near and far.
    p[0][size_t(k)] = r3[size_t(k)] + r0[size_t(k)];
    p[1][size_t(k)] = r3[size_t(k)] - r0[size_t(k)];
    p[2][size_t(k)] = r3[size_t(k)] + r1[size_t(k)];
    p[3][size_t(k)] = r3[size_t(k)] - r1[size_t(k)];
    p[4][size_t(k)] = r3[size_t(k)] + r2[size_t(k)];
    p[5][size_t(k)] = r3[size_t(k)] - r2[size_t(k)];
  }
  // Unit normals, so that a point's value is its distance.
  for (auto& plane : p) {
    float n = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
    // A plane without a normal is left as it is rather than divided by zero.
    if (n > 0)
      for (float& v : plane) v /= n;
  }
  return p;
}

// Drops a sphere only when it lies wholly behind one plane: with r = 2, a centre at -1.5 stays and
// one at -2.5 goes. A sphere beyond a corner of the view can pass all six tests, which costs a
// draw but loses nothing.
bool visible(const std::array<std::array<float, 4>, 6>& planes, Vec3 c, float r) {
  for (const auto& p : planes)
    if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -r) return false;
  return true;
}

}  // namespace

SceneRenderer::SceneRenderer(RenderAssets& assets) : assets_(assets), scene_(std::make_unique<Scene>()) {
  particleShader_ = std::make_unique<GlShader>("particles", ShaderSources::particleVertex(),
                                               ShaderSources::particleFragment());
  const std::string shadowVertex = ShaderSources::shadowVertex();
  shadowShader_ = std::make_unique<GlShader>("shadow map", shadowVertex.c_str(),
                                             ShaderSources::shadowFragment(false).c_str());
  shadowCutoutShader_ = std::make_unique<GlShader>("cutout shadow map", shadowVertex.c_str(),
                                                   ShaderSources::shadowFragment(true).c_str());
  skyShader_ =
      std::make_unique<GlShader>("sky", ShaderSources::skyVertex(), ShaderSources::skyFragment().c_str());
  // The sky's vertex shader reads no attributes, but a core profile still wants a vertex array
  // bound for the draw.
  glGenVertexArrays(1, &skyVao_);
  // LIMO_LIGHT=flat: plain backgrounds and no shadows, where the rasterizer is too slow for them
  // (and the look to compare against).
  if (const char* look = std::getenv("LIMO_LIGHT"); look && std::string_view(look) == "flat")
    setLighting(false, false);
  glGenBuffers(1, &instanceBuffer_);
  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &particleBuffer_);
  glGenBuffers(1, &particleIndices_);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  // The element buffer binding is part of the vertex array's state, so drawParticles() gets it
  // back by binding particleVao_ alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIndices_);
  const GLsizei stride = kParticleFloats * sizeof(float);
  // Centre, corner, size and colour, at the locations particleVertex() declares. The offsets come
  // out as 0, 12, 20 and 24 bytes in a stride of 40.
  const int sizes[4] = {3, 2, 1, 4};
  size_t offset = 0;
  for (GLuint a = 0; a < 4; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    offset += size_t(sizes[a]) * sizeof(float);
  }
  // Unbound so that an element buffer bound later by other code does not replace this array's own.
  glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
  // The queue holds bare handles that nothing else frees, so fences still waiting are deleted
  // here.
  for (void* fence : inFlight_) glDeleteSync(static_cast<GLsync>(fence));
  meshes_.clear();
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &particleBuffer_);
  glDeleteBuffers(1, &particleIndices_);
  glDeleteVertexArrays(1, &particleVao_);
  glDeleteVertexArrays(1, &skyVao_);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowMap_) glDeleteTextures(1, &shadowMap_);
}

// Closes a part: a fence marks its end, and the oldest fences are waited for until no more than
// kPartsInFlight remain.
void SceneRenderer::sendPart() {
  unflushed_ = 0;
  // The fence is made before the flush so that the flush carries it along.
  inFlight_.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
  glFlush();
  while (inFlight_.size() > kPartsInFlight) {
    auto oldest = static_cast<GLsync>(inFlight_.front());
    // The timeout is in nanoseconds, so one wait lasts a second at most. The result is not read:
    // after a timeout the fence is dropped and drawing goes on.
    glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64(1'000'000'000));
    glDeleteSync(oldest);
    inFlight_.pop_front();
  }
}

// Finds or makes the GPU copy of a mesh and syncs it once a frame, however many objects share it.
// The cache owns the result; draw() prunes it only after the last camera, so the pointers held by
// items last through the frame.
GpuMesh* SceneRenderer::gpuMesh(const std::shared_ptr<MeshData>& data) {
  CachedMesh& c = meshes_[data.get()];
  // The key is a bare address, which a new mesh may get after an old one was freed. The old weak
  // pointer then locks to null, differs from `data`, and the entry is rebuilt.
  if (!c.gpu || c.data.lock() != data) {
    c.gpu = std::make_unique<GpuMesh>();
    c.data = data;
    // frame_ is at least 1 while drawing, so 0 makes the sync below run for a rebuilt entry.
    c.frame = 0;
  }
  if (c.frame != frame_) {
    c.gpu->sync(*data);
    c.frame = frame_;
  }
  return c.gpu.get();
}

// Remembers the answer for each concrete class, so the chain of casts runs only when a class is
// first met, even for one that ends as Other. A derived class gets the role of its base, since
// dynamic_cast accepts it.
SceneRenderer::Role SceneRenderer::roleOf(const Component& c) {
  // typeid is cheap; dynamic_cast on every component of every object each frame is not.
  const std::type_info& type = typeid(c);
  // Keyed by the address of the type_info. A type with two such objects, as shared libraries can
  // produce, is merely classified twice with the same answer.
  auto it = roles_.find(&type);
  if (it != roles_.end()) return it->second;
  Role role = Role::Other;
  if (dynamic_cast<const Camera*>(&c))
    role = Role::Camera;
  else if (dynamic_cast<const MeshRenderer*>(&c))
    role = Role::Renderer;
  else if (dynamic_cast<const MeshFilter*>(&c))
    role = Role::Filter;
  else if (dynamic_cast<const ParticleEmitter*>(&c))
    role = Role::Emitter;
  else if (dynamic_cast<const Light*>(&c))
    role = Role::Light;
  roles_.emplace(&type, role);
  return role;
}

// Fills the lists without regard to any view; culling and the choice of a coarser mesh wait for
// drawCamera(). The scene receives raw pointers to components, so the world must not lose any of
// them until the draw is over.
void SceneRenderer::collect(const World& world, Scene& scene) {
  const MaterialTextures* swaps = MaterialTextures::find(world);
  // Depth first in scene order, each object's world matrix made once from its parent's.
  std::vector<Visit>& stack = visitStack_;
  stack.clear();
  // Pushed in reverse so that the first root is popped first, as the children are below. The order
  // matters: the first enabled light found is the one used, and cameras of equal depth keep it.
  for (auto it = world.rootTransforms().rbegin(); it != world.rootTransforms().rend(); ++it)
    stack.push_back({*it, Mat4{}});
  while (!stack.empty()) {
    const Transform* t = stack.back().transform;
    const SceneObject& o = t->object();
    // Leaving before the children are pushed skips the whole subtree.
    if (!o.activeInHierarchy()) {
      stack.pop_back();
      continue;
    }
    const Mat4 local = Mat4::trs(t->localPosition(), t->localRotation(), t->localScale());
    const Mat4 model = t->parent() ? stack.back().parent * local : local;
    // Popped only now, because the line above still reads the parent's matrix from this entry.
    stack.pop_back();
    // With several enabled renderers or filters on one object, the last of each is used.
    MeshRenderer* mr = nullptr;
    MeshFilter* mf = nullptr;
    for (const auto& c : o.components()) {
      if (!c->enabled()) continue;
      Component* raw = c.get();
      switch (roleOf(*raw)) {
        case Role::Camera:
          if (static_cast<Camera*>(raw)->shown()) scene.cameras.push_back(static_cast<Camera*>(raw));
          break;
        case Role::Renderer:
          mr = static_cast<MeshRenderer*>(raw);
          break;
        case Role::Filter:
          mf = static_cast<MeshFilter*>(raw);
          break;
        case Role::Emitter:
          scene.emitters.push_back(static_cast<ParticleEmitter*>(raw));
          break;
        case Role::Light:
          if (!scene.light) scene.light = static_cast<Light*>(raw);
          break;
        case Role::Other:
          break;
      }
    }
    if (mr && mf && mf->mesh && !mf->mesh->vertices.empty()) {
      Item item;
      // An infinite radius in pixels stands for the closest view. drawCamera() chooses again by
      // the real size when `levels` is set.
      item.mesh = gpuMesh(mf->meshFor(std::numeric_limits<float>::infinity()));
      if (mf->hasCoarser()) item.levels = mf;
      if (!item.mesh->empty()) {
        // The texture is the first found of: the renderer's run-time texture, its named one, the
        // world's swap for this material, the material's texture, its file, plain white. An
        // unknown run-time id falls through to the next, and the result is never null, which the
        // sort in drawItems() relies on.
        const Material& m = assets_.material(mr->material.name);
        if (mr->textureId > 0 && assets_.runtime(mr->textureId))
          item.texture = assets_.runtime(mr->textureId);
        else if (!mr->texture.empty())
          item.texture = &assets_.texture(mr->texture);
        else if (const std::string* swapped = swaps ? swaps->texture(m.name) : nullptr)
          item.texture = &assets_.texture(*swapped);
        else if (!m.texture.empty())
          item.texture = &assets_.texture(m.texture);
        else if (!m.file.empty())
          item.texture = &assets_.texture(m.file);
        else
          item.texture = &assets_.white();
        item.unlit = m.unlit;
        item.doubleSided = m.doubleSided;
        // A see-through tint blends as a transparent material would (the skid marks).
        item.transparent = m.transparent || m.color.a * mr->color.a < 0.999f;
        // A transparent material blends its edges instead of testing them. A cut-out that only its
        // tint makes see-through keeps the test and blends too.
        item.cutout = m.cutout && !m.transparent;
        item.casts = mr->castShadows && !item.transparent && !item.unlit;
        // Only what shines pays for the shine: a matte look (roughness 1, not metallic) keeps the
        // plain program.
        const float metallic = std::clamp(m.metallic, 0.0f, 1.0f),
                    roughness = std::clamp(m.roughness, 0.0f, 1.0f);
        item.glossy = !item.unlit && (metallic > 0 || roughness < 1);
        std::copy(std::begin(model.m), std::end(model.m), item.instance.model);
        Vec3 s = mf->drawScale();
        // Scaling the first three columns applies the draw scale in the mesh's own space and
        // leaves its position alone. `model` stays without it, so the children do not inherit it.
        for (int k = 0; k < 3; ++k) item.instance.model[k] *= s.x, item.instance.model[4 + k] *= s.y;
        for (int k = 0; k < 3; ++k) item.instance.model[8 + k] *= s.z;
        Color c = m.color;
        item.instance.color[0] = c.r * mr->color.r, item.instance.color[1] = c.g * mr->color.g;
        item.instance.color[2] = c.b * mr->color.b, item.instance.color[3] = c.a * mr->color.a;
        // Scales multiply and offsets add: tiling 2 with scale 3 and offsets 0.1 and 0.2 give uv *
        // 6 + 0.3.
        item.instance.uv[0] = m.tiling.x * mr->textureScale.x,
        item.instance.uv[1] = m.tiling.y * mr->textureScale.y;
        item.instance.uv[2] = m.offset.x + mr->textureOffset.x,
        item.instance.uv[3] = m.offset.y + mr->textureOffset.y;
        // The bounds are worked out from the matrix with the draw scale in it, so that they fit
        // what is drawn.
        Mat4 drawn;
        std::copy(std::begin(item.instance.model), std::end(item.instance.model), drawn.m);
        item.centre = drawn.transformPoint(item.mesh->centre());
        item.radius = item.mesh->radius() * maxScale(drawn);
        // Elements 3 and 7 belong to the bottom row, which instanceMatrix() in the shaders puts
        // back. They are written last because the bounds above need a true matrix.
        item.instance.model[3] = metallic, item.instance.model[7] = roughness;  // MeshInstance
        scene.items.push_back(item);
      }
    }
    const auto& ch = t->children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back({*it, model});
  }
  // Stable, so that of two cameras with equal depth the later in the scene still draws on top.
  std::stable_sort(scene.cameras.begin(), scene.cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

void SceneRenderer::draw(const World& world, int width, int height) {
  // Advanced before anything asks for a mesh, since gpuMesh() compares against it to decide on a
  // sync.
  ++frame_;
  drawCalls_ = drawnObjects_ = 0;
  triangles_ = 0;
  Scene& scene = *scene_;
  scene.cameras.clear();
  scene.items.clear();
  scene.emitters.clear();
  scene.light = nullptr;
  collect(world, scene);
  lightScene(scene.light);
  GLint target = 0;
  // The shadow map has a framebuffer of its own, so the caller's is noted as the one the cameras
  // draw into.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  target_ = unsigned(target);
  glViewport(0, 0, width, height);
  // Clearing obeys the scissor rectangle, so one left on would keep part of the screen from being
  // cleared.
  glDisable(GL_SCISSOR_TEST);
  if (scene.cameras.empty()) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // A camera that one drawn after it paints over entirely would be drawn for nothing (a story
  // camera over the driving view).
  auto pixels = [&](const Camera& c) {
    // Rounded exactly as in drawCamera(), so that the test compares the rectangles really drawn.
    // With a width of 1280, position 0.25 and size 0.5 span pixels 320 to 960.
    int x = int(std::lround(c.viewportPosition.x * float(width)));
    int y = int(std::lround(c.viewportPosition.y * float(height)));
    int w = std::max(1, int(std::lround(c.viewportSize.x * float(width))));
    int h = std::max(1, int(std::lround(c.viewportSize.y * float(height))));
    return std::array<int, 4>{x, y, x + w, y + h};
  };
  for (size_t i = 0; i < scene.cameras.size(); ++i) {
    auto mine = pixels(*scene.cameras[i]);
    bool hidden = false;
    // The list is sorted, so a later index means drawn later. Each camera is tested alone; two
    // that cover this one only between them do not hide it. If the covering camera is itself
    // skipped, the one that hides it covers this one too.
    for (size_t j = i + 1; j < scene.cameras.size() && !hidden; ++j) {
      // Without a colour clear the later camera lets this one's picture show through.
      if (scene.cameras[j]->clear != CameraClear::Color) continue;
      auto over = pixels(*scene.cameras[j]);
      hidden = over[0] <= mine[0] && over[1] <= mine[1] && over[2] >= mine[2] && over[3] >= mine[3];
    }
    if (hidden) continue;
    drawCamera(*scene.cameras[i], scene, width, height);
    // Sends the rest of this camera's work even when it is too small to fill a part.
    sendPart();
  }
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  // Once in 120 frames the copies of freed meshes are let go, after drawing, since items point
  // straight at them.
  if (frame_ % 120 == 0) std::erase_if(meshes_, [](const auto& kv) { return kv.second.data.expired(); });
}

void SceneRenderer::drawCamera(const Camera& camera, Scene& scene, int width, int height) {
  int x = int(std::lround(camera.viewportPosition.x * float(width)));
  int y = int(std::lround(camera.viewportPosition.y * float(height)));
  int w = std::max(1, int(std::lround(camera.viewportSize.x * float(width))));
  int h = std::max(1, int(std::lround(camera.viewportSize.y * float(height))));
  // The view matrix stands on the right, so it is applied first.
  Mat4 vp = multiply(camera.projectionMatrix(float(w) / float(h)), camera.viewMatrix());
  auto planes = frustum(vp);
  // An object of radius r at depth d covers about r / d / tan(fov / 2) of half the view's height.
  float pixelsPerSlope = float(h) * 0.5f / std::tan(camera.fieldOfView * 0.5f * 3.14159265f / 180);
  // smallestPixels is a diameter, hence the half. A view 1080 high with a 90° field gives
  // pixelsPerSlope 540, so smallestPixels 2 gives 1 / 540, and a radius of 1 is dropped beyond a
  // depth of 540.
  float smallestSlope = camera.smallestPixels * 0.5f / pixelsPerSlope;
  const CameraLight light = lightCamera(camera, planes, smallestSlope, scene);
  // Set after lightCamera(), which may have drawn a shadow map under another viewport.
  glViewport(x, y, w, h);
  // The viewport does not limit a clear; the scissor keeps it inside this camera's rectangle.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  if (camera.clear == CameraClear::Color) {
    glClearColor(camera.background.r, camera.background.g, camera.background.b, 1);
    // The depth mask governs clearing as well, so with it off the old depths would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (camera.clear == CameraClear::Depth) {
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  Vec3 eye = camera.transform().position(), forward = camera.transform().forward();

  std::vector<Item>& opaque = scene.opaque;
  std::vector<Item>& clear = scene.clear;
  opaque.clear();
  clear.clear();
  for (const Item& it : scene.items) {
    if (!visible(planes, it.centre, it.radius)) continue;
    float ahead = dot(it.centre - eye, forward);
    // The size test applies only when the whole sphere lies ahead of the eye, where radius over
    // depth is a usable measure of size on screen.
    if (ahead > it.radius && it.radius < ahead * smallestSlope) continue;
    Item& kept = it.transparent ? clear.emplace_back(it) : opaque.emplace_back(it);
    // Measured along the view direction, not as distance from the eye. Both sorts in drawItems()
    // use it.
    kept.depth = ahead;
    // The program without what this view has not. (Leaving the shadow look-up out of single
    // meshes beyond its reach splits their batches, which costs more than it saves.)
    kept.shaded = light.shadows && !it.unlit;
    kept.fogged = light.fog;
    // Small on screen, a round body needs fewer steps round.
    if (it.levels && ahead > it.radius)
      kept.mesh = gpuMesh(it.levels->meshFor(it.radius / ahead * pixelsPerSlope));
  }
  drawnObjects_ += int(opaque.size() + clear.size());
  glEnable(GL_DEPTH_TEST);
  // The sky is drawn at depth 1, the value the buffer is cleared to by default, so a strict
  // less-than would reject it.
  glDepthFunc(GL_LEQUAL);
  // Clockwise triangles count as front faces here, the reverse of OpenGL's default.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  // drawItems() and drawParticles() bind their textures to whichever unit is active.
  glActiveTexture(GL_TEXTURE0);
  setUpViewPrograms(camera, light, vp);

  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  drawItems(opaque, false);
  // Drawn before the see-through meshes, which have to blend over it. A camera that keeps the
  // colours beneath it gets no sky, which would paint them over.
  if (light.sky && camera.clear == CameraClear::Color) drawSky(camera, float(w) / float(h));

  glEnable(GL_BLEND);
  // Alpha gathers as coverage instead of being weighted by itself: 0.5 over 0.5 gives 0.5 + 0.5 *
  // 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // See-through surfaces are tested against depth but do not write it, so none of them cuts out
  // another.
  glDepthMask(GL_FALSE);
  drawItems(clear, true);
  drawParticles(scene, camera, vp.m);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void SceneRenderer::drawItems(std::vector<Item>& items, bool transparent) {
  if (items.empty()) return;
  auto sameLook = [](const Item& a, const Item& b) {
    // Items alike in all of these can share one instanced call. Each field also has to stand
    // before the depth in the sort key below, or equal looks would not end up side by side.
    return a.mesh == b.mesh && a.texture == b.texture && a.unlit == b.unlit &&
           a.doubleSided == b.doubleSided && a.cutout == b.cutout && a.shaded == b.shaded &&
           a.fogged == b.fogged && a.glossy == b.glossy;
  };
  if (transparent) {
    // The order by depth is kept over all items, so only neighbours that happen to look alike form
    // a batch.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });
  } else {
    // One batch per look and mesh, near ones first inside it, ...
    auto key = [](const Item& i) {
      return std::make_tuple(i.cutout, i.shaded, i.fogged, i.glossy, i.texture->id, i.unlit, i.doubleSided,
                             i.mesh, i.depth);
    };
    std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) { return key(a) < key(b); });
  }
  batches_.clear();
  for (size_t start = 0; start < items.size();) {
    size_t end = start + 1;
    while (end < items.size() && sameLook(items[end], items[start])) ++end;
    batches_.push_back({start, end, items[start].depth});
    start = end;
  }
  // ... and the batches near first too, so that the depth test spares the shading of what
  // they hide (cut-outs last, since they test every pixel they cover).
  if (!transparent)
    std::stable_sort(batches_.begin(), batches_.end(), [&](const Batch& a, const Batch& b) {
      bool ca = items[a.start].cutout, cb = items[b.start].cutout;
      // When just one of the two is a cut-out, this is true if that one is b, which puts the solid
      // batch first.
      return ca != cb ? cb : a.nearest < b.nearest;
    });
  // Filled in the final order of the batches, because `first` below moves through the buffer one
  // batch at a time.
  instances_.clear();
  for (const Batch& b : batches_)
    for (size_t i = b.start; i < b.end; ++i) instances_.push_back(items[i].instance);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // New storage for each pass lets the driver keep the old contents for draws still reading them.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(MeshInstance)), instances_.data(),
               GL_STREAM_DRAW);
  transparentPass_ = transparent;
  // No mesh program has this pass's uniforms yet; the flag stored above says which pass they are
  // for.
  passReady_ = 0;
  GlShader* current = nullptr;
  // Starting values chosen to match no batch, so that the first one sets every state.
  unsigned boundTexture = ~0u;
  int unlit = -1, culling = -1;
  size_t first = 0;
  for (const Batch& b : batches_) {
    const Item& look = items[b.start];
    GlShader* shader = &meshShader(look);
    if (shader != current) {
      current = shader;
      // Uniforms belong to a program, so the remembered value means nothing after a switch.
      unlit = -1;
    }
    if (look.texture->id != boundTexture) {
      boundTexture = look.texture->id;
      glBindTexture(GL_TEXTURE_2D, boundTexture);
    }
    if (int(look.unlit) != unlit) {
      unlit = look.unlit;
      current->set("uUnlit", unlit);
    }
    int cull = look.doubleSided ? 0 : 1;
    if (cull != culling) {
      culling = cull;
      if (cull)
        glEnable(GL_CULL_FACE);
      else
        glDisable(GL_CULL_FACE);
    }
    int count = int(b.end - b.start);
    look.mesh->draw(instanceBuffer_, first, count);
    first += size_t(count);
    ++drawCalls_;
    triangles_ += int64_t(count) * look.mesh->triangles();
    unflushed_ += int64_t(count) * look.mesh->triangles();
    // Checked after the draw, so a part may exceed the limit by its last batch; a batch is not
    // split. The count runs on across passes until sendPart() resets it.
    if (unflushed_ > kPartTriangles) sendPart();
  }
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
}

// Gathers the particles of all emitters into one list of camera-facing quads, so that puffs of
// different emitters blend far to near among each other. Expects blending on and depth writes off,
// as drawCamera() leaves them.
void SceneRenderer::drawParticles(const Scene& scene, const Camera& camera, const float* viewProjection) {
  struct Puff {
    float depth;
    const GpuTexture* texture;
    Vec3 position;
    float size;
    Color color;
  };
  Vec3 eye = camera.transform().position(), forward = camera.transform().forward();
  std::vector<Puff> puffs;
  for (const ParticleEmitter* e : scene.emitters) {
    if (e->particles().empty()) continue;
    const GpuTexture* tex = &assets_.texture(e->texture);
    for (const auto& p : e->particles()) {
      float d = dot(p.position - eye, forward);
      // Judged by the centre alone; this also drops what lies behind the eye.
      if (d < camera.nearClip) continue;
      puffs.push_back({d, tex, p.position, e->sizeOf(p), e->colorOf(p)});
    }
  }
  if (puffs.empty()) return;
  std::stable_sort(puffs.begin(), puffs.end(),
                   [](const Puff& a, const Puff& b) { return a.depth > b.depth; });
  std::vector<float> v;
  v.reserve(puffs.size() * 4 * kParticleFloats);
  // The corners run round the quad, as the index pattern 0 1 2, 0 2 3 requires. They lie half a
  // unit either side of the centre, so `size` is the full length of a side.
  const float corners[4][2] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
  for (const Puff& p : puffs)
    for (const auto& c : corners)
      v.insert(v.end(), {p.position.x, p.position.y, p.position.z, c[0], c[1], p.size, p.color.r, p.color.g,
                         p.color.b, p.color.a});
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
  // The indices depend only on the number of quads, so they are rebuilt just for growth: a
  // capacity of 100 becomes 200 for 150 puffs and 250 for 250.
  if (puffs.size() > particleCapacity_) {
    particleCapacity_ = std::max(puffs.size(), particleCapacity_ * 2);
    std::vector<uint32_t> idx;
    idx.reserve(particleCapacity_ * 6);
    for (uint32_t q = 0; q < particleCapacity_; ++q)
      idx.insert(idx.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
    // Goes to the buffer attached to particleVao_, so that array must be bound by now.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
  }
  glDisable(GL_CULL_FACE);
  particleShader_->use();
  particleShader_->setMatrix("uViewProjection", viewProjection);
  Vec3 right = camera.transform().right(), up = camera.transform().up();
  particleShader_->set("uRight", right.x, right.y, right.z);
  particleShader_->set("uUp", up.x, up.y, up.z);
  // A puff has no normal, so the sun counts at a flat 0.6 and each channel stops at 1: ambient 0.5
  // with sun 1 would make 1.1.
  Vec3 light{std::min(1.0f, ambient_.x + lightColor_.x * 0.6f),
             std::min(1.0f, ambient_.y + lightColor_.y * 0.6f),
             std::min(1.0f, ambient_.z + lightColor_.z * 0.6f)};
  particleShader_->set("uLight", light.x, light.y, light.z);
  particleShader_->set("uTexture", 0);
  // Only neighbours with one texture are joined, as the depth order must hold. Quad 10 starts at
  // index 60, which is byte 240.
  for (size_t start = 0; start < puffs.size();) {
    size_t end = start + 1;
    while (end < puffs.size() && puffs[end].texture == puffs[start].texture) ++end;
    glBindTexture(GL_TEXTURE_2D, puffs[start].texture->id);
    glDrawElements(GL_TRIANGLES, GLsizei((end - start) * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(start * 6 * sizeof(uint32_t)));
    ++drawCalls_;
    start = end;
  }
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
  glUseProgram(0);
}

}  // namespace platform::render
