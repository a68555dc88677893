/*
 * Turns a collider's description and scale into a Bullet shape plus the offset of that shape from
 * its object, and tests points against the built shape. A build replaces everything derived from
 * the one before. For meshes the record keeps scaled copies of the vertices and the checked
 * indices; the Bullet shape points to the mesh array, which points into those vectors, so they
 * must stay untouched for as long as the shape lives.
 */
#include "platform/physics/detail/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/detail/BulletMath.h"

namespace platform::physics::detail {

namespace {

// Lower bound for half sizes and radii, so that a zero size or scale gives a tiny shape and not a
// degenerate one.
constexpr float kMinExtent = 1e-3f;

Vec3 absScale(Vec3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

void buildMesh(ColliderRecord& rec, const ColliderShape& shape, Vec3 scale) {
  rec.meshVertices.clear();
  rec.meshIndices.clear();
  if (!shape.vertices || !shape.triangles) return;
  const auto& vs = *shape.vertices;
  const auto& ts = *shape.triangles;
  for (Vec3 v : vs) rec.meshVertices.push_back(toBt(platform::scale(v, scale)));
  size_t dropped = 0;
  // One or two indices left at the end form no triangle and count as one in the warning: 7 indices
  // give two triangles and one left out.
  for (size_t i = 0; i + 2 < ts.size(); i += 3) {
    const int a = ts[i], b = ts[i + 1], c = ts[i + 2];
    const int n = static_cast<int>(vs.size());
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
      ++dropped;
      continue;
    }
    rec.meshIndices.insert(rec.meshIndices.end(), {a, b, c});
  }
  if (dropped || ts.size() % 3)
    logWarning("mesh collider on \"{}\": {} triangle(s) with bad indices left out",
               rec.collider->object().path(), dropped + (ts.size() % 3 ? 1 : 0));
  // btShape stays null here, as build() has already reset it.
  if (rec.meshIndices.empty()) return;
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(rec.meshIndices.size() / 3);
  // Bullet keeps these pointers and does not copy the data, so the vectors may not grow or be
  // cleared while the shape exists.
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(rec.meshIndices.data());
  part.m_triangleIndexStride = 3 * sizeof(int);
  part.m_numVertices = static_cast<int>(rec.meshVertices.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(rec.meshVertices.data());
  // A btVector3 holds a fourth float as padding, so the stride is its full size.
  part.m_vertexStride = sizeof(btVector3);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  rec.meshArray = std::make_unique<btTriangleIndexVertexArray>();
  rec.meshArray->addIndexedMesh(part, PHY_INTEGER);
  rec.btShape = std::make_unique<btBvhTriangleMeshShape>(rec.meshArray.get(), true);
}

}  // namespace

void ShapeBuilder::build(ColliderRecord& rec, const ColliderShape& shape, Vec3 scale) {
  // The shape refers to the mesh array and so goes first. A collision object or compound that held
  // the old shape must get the new one before Bullet uses it again.
  rec.btShape.reset();
  rec.meshArray.reset();
  rec.shape = shape;
  if (shape.vertices) rec.shape.vertexCount = shape.vertices->size();
  if (shape.triangles) rec.shape.indexCount = shape.triangles->size();
  rec.scale = scale;
  const Vec3 s = absScale(scale);
  // The centre takes the signed scale while sizes take its absolute value: a centre at x = 1 under
  // a scale of -2 lands at -2, mirrored with the object.
  rec.offset = btTransform(btQuaternion::getIdentity(), toBt(platform::scale(shape.center, scale)));
  switch (shape.kind) {
    case ColliderShape::Kind::Box: {
      Vec3 h = platform::scale(shape.size, s) * 0.5f;
      h = {std::max(h.x, kMinExtent), std::max(h.y, kMinExtent), std::max(h.z, kMinExtent)};
      auto box = std::make_unique<btBoxShape>(toBt(h));
      // At most half the smallest half size, so thin boxes keep an inner part: a half size of 0.02
      // gets a margin of 0.01. The outer size stays the same.
      box->setMargin(std::min(0.04f, 0.5f * std::min({h.x, h.y, h.z})));
      rec.btShape = std::move(box);
      break;
    }
    case ColliderShape::Kind::Sphere: {
      const float r = std::max(shape.radius * std::max({s.x, s.y, s.z}), kMinExtent);
      rec.btShape = std::make_unique<btSphereShape>(r);
      break;
    }
    case ColliderShape::Kind::Capsule: {
      const int dir = std::clamp(shape.direction, 0, 2);
      const float axis = dir == 0 ? s.x : dir == 1 ? s.y : s.z;
      const float across = dir == 0 ? std::max(s.y, s.z) : dir == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
      const float r = std::max(shape.radius * across, kMinExtent);
      // The height includes both caps, but Bullet wants only the part between them: height 2 and
      // radius 0.5 leave 1. A capsule lower than its own width becomes a sphere.
      const float cylinder = std::max(0.0f, shape.height * axis - 2 * r);
      if (dir == 0)
        rec.btShape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (dir == 1)
        rec.btShape = std::make_unique<btCapsuleShape>(r, cylinder);
      else
        rec.btShape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      break;
    }
    case ColliderShape::Kind::Mesh:
      // The vertices already carry the scale, and a mesh does not use the description's centre.
      rec.offset = btTransform::getIdentity();
      buildMesh(rec, shape, scale);
      break;
    case ColliderShape::Kind::Wheel:
      // Placed at the wheel's centre every step; wheels do not scale.
      rec.offset = btTransform::getIdentity();
      rec.btShape = std::make_unique<btSphereShape>(std::max(shape.radius, kMinExtent));
      break;
  }
  rec.built = true;
}

bool ShapeBuilder::containsLocal(const ColliderRecord& rec, Vec3 p) {
  if (!rec.btShape) return false;
  switch (rec.btShape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      // The margin lies within the box's size, so these are the full half sizes; points on the
      // surface count as inside.
      const btVector3 h = static_cast<const btBoxShape*>(rec.btShape.get())->getHalfExtentsWithMargin();
      return std::fabs(p.x) <= h.x() && std::fabs(p.y) <= h.y() && std::fabs(p.z) <= h.z();
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const float r = static_cast<const btSphereShape*>(rec.btShape.get())->getRadius();
      return p.lengthSquared() <= r * r;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      // Capsules along x, y and z share this shape type; only the up axis tells them apart.
      const auto* c = static_cast<const btCapsuleShape*>(rec.btShape.get());
      const int axis = c->getUpAxis();
      const float half = c->getHalfHeight(), r = c->getRadius();
      Vec3 q = p;
      float& along = axis == 0 ? q.x : axis == 1 ? q.y : q.z;
      // What is left along the axis is the distance past the cylinder part, 0 beside it, so one
      // sphere test covers caps and cylinder. With half 0.5 and radius 0.5, a point 0.8 along
      // leaves 0.3 and is inside up to 0.4 sideways.
      along = std::max(0.0f, std::fabs(along) - half);
      return q.lengthSquared() <= r * r;
    }
    default:
      return false;
  }
}

}  // namespace platform::physics::detail
