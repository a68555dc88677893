#pragma once
// Draws the 3-D scene for each active camera, in depth order: the sun's shadow map for the
// camera's view (SceneLighting.cpp), then opaque meshes batched by mesh and look (one instanced
// call per batch, batches near first, cut-outs last), the sky where they left the view empty,
// see-through meshes far to near, then particles. A camera wholly covered by one drawn after it
// that clears its view is not drawn. Objects outside a camera's view, or smaller on screen than
// its smallestPixels, are skipped; round shapes small on screen draw a coarser mesh. The frame
// goes to the driver in parts of a few thousand triangles, at most two of them waiting to be
// drawn, so that a software rasterizer starts early and its memory stays bounded.

#include <array>
#include <deque>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/ShadowFit.h"

namespace platform {
class Component;
class Transform;
class World;
}  // namespace platform

namespace platform::render {

class Camera;
class GlShader;
class Light;
class MeshRenderer;
class ParticleEmitter;
class RenderAssets;

class SceneRenderer {
 public:
  explicit SceneRenderer(RenderAssets& assets);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Draws every camera of `world` into the bound framebuffer of `width` × `height` pixels;
  /// without a camera the screen is cleared to black.
  void draw(const World& world, int width, int height);
  /// Whether the sun casts shadows and cameras draw the sky: both on, unless LIMO_LIGHT=flat was
  /// in the environment when the renderer was made; off, the cheaper look of flat backgrounds
  /// and unshadowed light.
  void setLighting(bool shadows, bool sky);
  /// Draw calls, drawn objects and their triangles in the last draw(), shadow maps included.
  int drawCalls() const { return drawCalls_; }
  int drawnObjects() const { return drawnObjects_; }
  int64_t triangles() const { return triangles_; }

 private:
  struct Item;
  struct Scene;
  struct CachedMesh {
    std::weak_ptr<MeshData> data;
    std::unique_ptr<GpuMesh> gpu;
    uint64_t frame = 0;
  };
  struct Visit {
    const Transform* transform;
    Mat4 parent;  // the parent's local-to-world matrix
  };
  // What a component is to the renderer.
  enum class Role { Other, Camera, Renderer, Filter, Emitter, Light };
  Role roleOf(const Component& c);
  void collect(const World& world, Scene& scene);
  // Flushes what was drawn since the last part, then waits while too many parts are undrawn.
  void sendPart();
  void drawCamera(const Camera& camera, Scene& scene, int width, int height);
  // The camera's lighting: its shadow map drawn when it has one (SceneLighting.cpp).
  struct CameraLight {
    bool sky = false, fog = false, shadows = false;
    ShadowFit fit;
  };
  // Planes (a, b, c, d) of a camera's view, inside ≥ 0, unit normals.
  using Planes = std::array<std::array<float, 4>, 6>;
  void lightScene(const Light* light);
  // `smallestSlope`: the camera leaves out things whose radius is under this times their depth.
  CameraLight lightCamera(const Camera& camera, const Planes& view, float smallestSlope, Scene& scene);
  void drawShadowMap(const ShadowFit& fit, const Camera& camera, const Planes& view, float smallestSlope,
                     Scene& scene);
  void drawSky(const Camera& camera, float aspect);
  // The mesh programs (SceneLighting.cpp): made once; set up with a camera's view and light.
  void setUpViewPrograms(const Camera& camera, const CameraLight& light, const Mat4& viewProjection);
  void setLightUniforms(GlShader& shader, const Camera& camera, const CameraLight& light);
  void drawItems(std::vector<Item>& items, bool transparent);
  void drawParticles(const Scene& scene, const Camera& camera, const float* viewProjection);
  GpuMesh* gpuMesh(const std::shared_ptr<MeshData>& data);

  RenderAssets& assets_;
  // The mesh programs, by look: cut-out, shadowed, in fog, glossy. Each is made when a look
  // first needs it (a software renderer keeps a megabyte or more of compiled code for each, and
  // a scene uses a few), and given the view's and the pass's uniforms when first used in them.
  std::array<std::unique_ptr<GlShader>, 16> meshShaders_;
  uint32_t viewReady_ = 0, passReady_ = 0;  // bit v: meshShaders_[v] has the view's, the pass's
  const Camera* viewCamera_ = nullptr;
  CameraLight viewLight_{};
  Mat4 viewProjection_{};
  bool transparentPass_ = false;
  GlShader& meshShader(const Item& look);
  std::unique_ptr<GlShader> particleShader_;
  std::unique_ptr<GlShader> shadowShader_, shadowCutoutShader_, skyShader_;
  unsigned shadowFbo_ = 0, shadowMap_ = 0, skyVao_ = 0;
  unsigned target_ = 0;  // the framebuffer draw() draws into
  bool shadowsOn_ = true, skyOn_ = true;
  unsigned instanceBuffer_ = 0;
  unsigned particleVao_ = 0, particleBuffer_ = 0, particleIndices_ = 0;
  size_t particleCapacity_ = 0;
  std::unordered_map<const MeshData*, CachedMesh> meshes_;
  uint64_t frame_ = 0;
  std::unordered_map<const std::type_info*, Role> roles_;
  std::vector<Visit> visitStack_;
  std::unique_ptr<Scene> scene_;
  std::deque<void*> inFlight_;  // fences (GLsync) of the parts sent, oldest first
  // Consecutive items of one look, drawn by one call; `nearest` is the first one's depth.
  struct Batch {
    size_t start, end;
    float nearest;
  };
  std::vector<Batch> batches_;
  std::vector<MeshInstance> instances_;
  int drawCalls_ = 0, drawnObjects_ = 0;
  int64_t triangles_ = 0;
  int64_t unflushed_ = 0;
  // The sun of this frame (SceneLighting.cpp).
  Vec3 toLight_{}, lightColor_{}, ambient_{}, warm_{};
  float fog_ = 0, fogStart_ = 0, shadowStrength_ = 0, shadowDistance_ = 0;
  bool sun_ = false, castsShadows_ = false;
};

}  // namespace platform::render
