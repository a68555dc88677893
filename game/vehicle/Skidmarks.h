#pragma once
// The one skid-mark mesh of a scene. Wheels add sections (a point on the ground with its
// normal and strength, and the section it continues); consecutive sections of a strip make a
// quad. Sections sit in a fixed ring of maxMarks slots, so the oldest marks vanish as new ones
// overwrite them. The mesh is rebuilt after the frame's updates, at most once a frame and only
// when marks were added; the rebuild allocates nothing once the arrays have their full size.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/MeshData.h"

namespace game::vehicle {

class Skidmarks : public platform::Component {
 public:
  /// One ring slot: a cross-section of a mark.
  struct MarkSection {
    /// Centre, world position lifted off the ground.
    platform::Vec3 pos{};
    /// Ground normal.
    platform::Vec3 normal{};
    /// Across the strip, w = 1.
    platform::render::Vec4 tangent{};
    /// Left and right edge, world positions.
    platform::Vec3 posl{}, posr{};
    /// Strength 0 … 1 (vertex alpha).
    float intensity = 0;
    /// Mark number this one continues; −1 starts a strip.
    int lastIndex = 0;
  };

  /// Ring size, sections (fixed after the component wakes).
  int maxMarks = 1024;
  /// Width of a mark, world units.
  float markWidth = 0.275f;
  /// Lift of a mark along the ground normal, world units.
  float groundOffset = 0.02f;
  /// Unused.
  float minDistance = 0.1f;

  void awake() override;
  void start() override;
  void lateUpdate() override;

  /// Adds a section at `pos` on ground with `normal`, strength `intensity` (clamped to 1),
  /// continuing mark `lastIndex` (−1: a new strip). Returns the new mark's number, or −1 when
  /// nothing was added (negative intensity).
  int AddSkidMark(platform::Vec3 pos, platform::Vec3 normal, float intensity, int lastIndex);

  /// Rebuilds the mesh from the ring now (lateUpdate does it when marks were added).
  void rebuildMesh();
  /// Marks added so far (never wraps; the slot is the count mod maxMarks).
  int markCount() const { return numMarks; }
  /// The section in ring slot `slot` (0 … maxMarks − 1).
  const MarkSection& section(int slot) const { return skidmarks.at(static_cast<size_t>(slot)); }
  /// The mesh the marks are drawn with (the mesh filter's mesh).
  const std::shared_ptr<platform::render::MeshData>& mesh() const { return mesh_; }

 private:
  int ringSlot(int mark) const;
  /// Mark `mark` was written and is not older than `oldest`.
  bool inRing(int mark, int oldest) const;

  [[maybe_unused]] int indexShift = 0;
  int numMarks = 0;
  std::vector<MarkSection> skidmarks;
  bool updated = false;
  std::shared_ptr<platform::render::MeshData> mesh_;
};

}  // namespace game::vehicle
