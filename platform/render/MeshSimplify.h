#pragma once
// Coarser versions of a model's mesh for when it is small on screen, made when the model is
// read: a car 60 m down the road covers a few dozen pixels, and drawing its every bevel and
// wheel nut costs a software rasterizer as much as it would close by.
//
// Vertex clustering: the mesh's box is cut into cubes of one size, and the vertices of a cube
// whose normals face the same way (one of six) become one, at their mean; triangles left with
// fewer than three corners go. Facing apart keeps a box's faces flat and their edges sharp.
// A vertex moves less than a cube's diagonal, so a level made with cubes of size h serves while
// h is under about two pixels on screen.

#include <memory>
#include <vector>

#include "platform/render/MeshData.h"

namespace platform::render {

/// `mesh` with its vertices clustered in cubes of `cell` metres (see above).
MeshData clusterVertices(const MeshData& mesh, float cell);

/// Coarser levels of `mesh`, finest first, each with the largest on-screen radius (pixels) it
/// serves; a level is kept only if it has at most two thirds the triangles of the one before.
std::vector<MeshLevel> coarserLevelsOf(const MeshData& mesh);

}  // namespace platform::render
