/*
 * Copies a MeshData into OpenGL buffers and draws many instances of it in one call. The
 * constructor records the vertex layout in a vertex array, sync refills the buffers when the data
 * has changed, and draw points the per-instance attributes at the caller's buffer. Until sync has
 * uploaded a whole valid triangle, indexCount_ is 0 and draw does nothing. Every method that calls
 * OpenGL, the destructor included, needs the context current.
 */
#include "platform/render/GpuMesh.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

namespace platform::render {

GpuMesh::GpuMesh() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertices_);
  glGenBuffers(1, &indices_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  // The vertex array remembers this index-buffer binding, so draw binds only vao_ to get the
  // indices back.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  const GLsizei stride = 12 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
  // Divisor 1 advances these attributes once per instance, not per vertex. Their pointers are left
  // to draw, because the buffer and first record vary by call.
  for (GLuint a = 4; a <= 9; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  glDeleteBuffers(1, &indices_);
  glDeleteBuffers(1, &vertices_);
  glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::sync(const MeshData& d) {
  // Sizes are compared too, but an edit that keeps both sizes is noticed only if the version
  // changes.
  if (uploaded_ && d.version == revision_ && d.vertices.size() == vertexCount_ &&
      d.triangles.size() == triangleCount_)
    return;
  // A mesh that changes after its first upload is a dynamic one from then on.
  if (uploaded_) dynamic_ = true;
  uploaded_ = true;
  revision_ = d.version;
  vertexCount_ = d.vertices.size();
  // Counts indices, not triangles: a quad of two triangles gives 6.
  triangleCount_ = d.triangles.size();

  std::vector<float> v(vertexCount_ * 12);
  // The box starts inside out, so the first vertex sets both corners.
  Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  for (size_t i = 0; i < vertexCount_; ++i) {
    float* o = &v[i * 12];
    Vec3 p = d.vertices[i];
    Vec3 n = i < d.normals.size() ? d.normals[i] : Vec3{0, 1, 0};
    Vec2 uv = i < d.uv.size() ? d.uv[i] : Vec2{};
    Color c = i < d.colors.size() ? d.colors[i] : Color{};
    o[0] = p.x, o[1] = p.y, o[2] = p.z, o[3] = n.x, o[4] = n.y, o[5] = n.z, o[6] = uv.x, o[7] = uv.y;
    o[8] = c.r, o[9] = c.g, o[10] = c.b, o[11] = c.a;
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  // Indices out of range would read past the buffer: drop their triangles.
  std::vector<uint32_t> idx;
  idx.reserve(triangleCount_);
  // A trailing incomplete triple is skipped: with 7 indices, t takes 0 and 3, and 6 + 2 < 7 fails.
  for (size_t t = 0; t + 2 < triangleCount_; t += 3) {
    int a = d.triangles[t], b = d.triangles[t + 1], c = d.triangles[t + 2];
    auto ok = [&](int i) { return i >= 0 && size_t(i) < vertexCount_; };
    if (ok(a) && ok(b) && ok(c)) idx.insert(idx.end(), {uint32_t(a), uint32_t(b), uint32_t(c)});
  }
  indexCount_ = static_cast<int>(idx.size());
  // The sphere encloses the bounding box: corners (0, 0, 0) and (2, 2, 1) give centre (1, 1, 0.5)
  // and radius 3 / 2 = 1.5.
  centre_ = vertexCount_ ? (lo + hi) * 0.5f : Vec3{};
  radius_ = vertexCount_ ? (hi - lo).length() * 0.5f : 0.0f;

  GLenum usage = dynamic_ ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
  // Index-buffer bindings belong to the bound vertex array, so it is unbound first; otherwise the
  // binds below would replace another mesh's indices.
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), usage);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(), usage);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

namespace {

// Needs the mesh's vertex array bound. Attributes 4 to 7 take the matrix columns, 8 the colour and
// 9 the tiling and offset.
void pointInstances(unsigned buffer, size_t offset) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const GLsizei stride = sizeof(MeshInstance);
  for (GLuint k = 0; k < 6; ++k)
    glVertexAttribPointer(4 + k, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset + k * 4 * sizeof(float)));
}

}  // namespace

void GpuMesh::draw(unsigned buffer, size_t first, int count) const {
  if (indexCount_ == 0 || count <= 0) return;
  glBindVertexArray(vao_);
  // Records are 96 bytes, so first = 10 starts at byte 960 and its colour at 960 + 64 = 1024.
  pointInstances(buffer, first * sizeof(MeshInstance));
  glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, count);
}

}  // namespace platform::render
