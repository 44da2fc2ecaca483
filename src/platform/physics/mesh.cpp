/*
 * Sums the face normals around each vertex and scales the sums to unit length.
 */
#include "platform/physics/mesh.h"

namespace hs {

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vec3(0.0f));
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const auto a = static_cast<size_t>(triangles[t]);
    const auto b = static_cast<size_t>(triangles[t + 1]);
    const auto c = static_cast<size_t>(triangles[t + 2]);
    // Left unnormalised: its length is twice the triangle's area, so larger faces weigh more in a
    // shared vertex's normal.
    const Vec3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += face;
    normals[b] += face;
    normals[c] += face;
  }
  for (Vec3& n : normals) {
    const float length = glm::length(n);
    // A vertex in no triangle, or whose faces cancel out, gets a zero normal instead of a division
    // by zero.
    n = length > 0.0f ? n / length : Vec3(0.0f);
  }
}

}  // namespace hs
