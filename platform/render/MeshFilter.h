#pragma once
// The mesh of a scene object: a procedural shape built from `shape`, `size`, `radius` and
// `segments` when the object wakes (or on rebuild()), or any MeshData set at run time (the skid
// marks). Filters of the same procedural shape share one MeshData (copy it before editing).
// A MeshRenderer on the same object draws it. For drawing, boxes, planes, spheres and
// cylinders use one unit-sized mesh per shape and steps, scaled to size (so that filters of
// every size draw together), and round shapes carry coarser versions of themselves for where
// the object is small on screen.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Value.h"
#include "platform/render/MeshData.h"

namespace platform::render {

/// The procedural shapes (MeshShapes); None keeps whatever mesh was set.
enum class MeshShape { None, Box, Plane, Cylinder, Sphere, Capsule, RoundedBox };

class MeshFilter : public Component {
 public:
  MeshShape shape = MeshShape::None;
  /// Metres across x, y and z (a plane uses x and z).
  Vec3 size{1, 1, 1};
  /// Edge radius of a rounded box, metres.
  float radius = 0.1f;
  /// Steps round a round body (3 … 128).
  int segments = 16;
  /// The mesh drawn; null draws nothing.
  std::shared_ptr<MeshData> mesh;

  /// The mesh to draw for an on-screen radius of `pixels`: the coarsest level serving it, or
  /// `mesh` itself when it was set by hand after rebuild(). Drawn at drawScale().
  const std::shared_ptr<MeshData>& meshFor(float pixels) const;
  /// The scale to draw meshFor()'s mesh at, in the object's own space.
  Vec3 drawScale() const { return mesh == built_ ? drawScale_ : Vec3{1, 1, 1}; }
  /// Whether meshFor() depends on the size on screen.
  bool hasCoarser() const { return mesh == built_ && !coarser_.empty(); }

  /// Builds `mesh` from the shape fields (a new MeshData; None leaves `mesh` as it is).
  void rebuild();
  /// Draws `drawn`, or one of its `coarser` levels (finest first) when small on screen; the
  /// shape is left as it is (a model's part).
  void setMesh(std::shared_ptr<MeshData> drawn, std::vector<MeshLevel> coarser);
  void awake() override;

 private:
  // The mesh rebuild() made, which the rest belongs to (held, so that a mesh set later can
  // never take its address).
  std::shared_ptr<MeshData> built_;
  std::shared_ptr<MeshData> drawn_;  // `mesh`, or its unit-sized twin
  std::vector<MeshLevel> coarser_;   // finest first
  Vec3 drawScale_{1, 1, 1};
};

std::string fieldExpected(MeshShape*);
Value toFieldValue(MeshShape s);
bool fromFieldValue(MeshShape& out, const Value& v);

}  // namespace platform::render
