#pragma once
// The renderer's GLSL 3.30 core programs: lit meshes (instanced), the sun's shadow map, the
// sky, camera-facing particles and the flat user interface (sprites with fill, font glyphs).

#include <string>

namespace platform::render {

class ShaderSources {
 public:
  /// Meshes: per-vertex position, normal, uv, colour; per-instance model matrix (carrying the
  /// surface's metallic and roughness, MeshInstance), colour and texture transform (tiling,
  /// offset). Directional light with its shadow map, ambient, distance fog toward the sky's
  /// colour.
  static std::string meshVertex();
  /// `cutout`: pixels whose texture alpha is under 0.5 are dropped (leaves, fences); without it
  /// the depth test can run before shading, which a software renderer gains most from.
  /// `shadows` and `fog`: whether it looks up the shadow map and fades into the fog. `gloss`:
  /// metal and smooth surfaces mirror the sky and show the sun's highlight; without it every
  /// surface is matte (roughness 1, not metallic), as most of the town is. A software renderer
  /// runs every branch of a shader for every pixel, so what a view or a look does not need (a
  /// map view's shadows, an unlit look's, a matte one's shine) is left out of its program instead.
  static std::string meshFragment(bool cutout, bool shadows = true, bool fog = true, bool gloss = false);
  /// The shadow map: the meshes' depth seen from the sun (cut-outs drop their holes).
  static std::string shadowVertex();
  static std::string shadowFragment(bool cutout);
  /// The sky behind the scene: a full-view triangle shaded by view direction.
  static const char* skyVertex();
  static std::string skyFragment();
  /// Particles: centre, corner, size and colour per vertex; faces the camera.
  static const char* particleVertex();
  static const char* particleFragment();
  /// Canvas: screen pixels, uv, colour, fill rectangle uv and fill parameters per vertex.
  static const char* uiVertex();
  static const char* uiFragment();
};

}  // namespace platform::render
