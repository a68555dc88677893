#pragma once
// What the scene renderer keeps of one frame (inside the renderer only: SceneRenderer.cpp draws
// the cameras' views, SceneLighting.cpp the sun's shadows and the sky).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/GpuMesh.h"
#include "platform/render/SceneRenderer.h"

namespace platform::render {

// A software rasterizer starts on what it has been sent at a flush: sending a frame in parts of
// about this many triangles lets it draw while the rest is prepared, and keeps each part's
// memory small. At most kPartsInFlight parts wait to be drawn, so that the memory stays bounded
// when the rasterizer falls behind.
inline constexpr int64_t kPartTriangles = 4000;
inline constexpr size_t kPartsInFlight = 2;

struct GpuTexture;
class MeshFilter;

struct SceneRenderer::Item {
  GpuMesh* mesh = nullptr;
  const MeshFilter* levels = nullptr;  // set when the mesh has coarser levels
  const GpuTexture* texture = nullptr;
  bool unlit = false, doubleSided = false, cutout = false;
  bool glossy = false;                  // metallic or smoother than matte: drawn with the shine
  bool casts = false;                   // into the sun's shadow map
  bool shaded = false, fogged = false;  // looks up the shadow map, fades into the fog (one view's)
  MeshInstance instance{};
  Vec3 centre{};
  float radius = 0;
  float depth = 0;
  bool transparent = false;
};

// What one frame draws; kept from frame to frame for its storage.
struct SceneRenderer::Scene {
  std::vector<Camera*> cameras;
  std::vector<Item> items;
  std::vector<ParticleEmitter*> emitters;
  Light* light = nullptr;
  std::vector<Item> opaque, clear;  // one camera's share of `items`
  std::vector<Item> casters;        // one camera's shadow casters
};

}  // namespace platform::render
