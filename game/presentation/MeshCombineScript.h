#pragma once
// Merges the meshes of its object and of its active descendants into one mesh drawn with one
// material, once when the scene starts, so that a many-part prop costs one draw. The parts are
// switched off; the merged vertices are in world coordinates, so the object itself should sit
// at the origin unrotated and unscaled, and it needs its own MeshFilter and MeshRenderer.

#include "platform/core/AssetRefs.h"
#include "platform/core/Component.h"

namespace game::presentation {

class MeshCombineScript : public platform::Component {
 public:
  /// Material of the merged mesh.
  platform::MaterialRef _material;

  void start() override;
};

}  // namespace game::presentation
