// PolygonCollider2D: an outline in a 2D plane, made of closed paths, that builds a flat 3D mesh
// of its shape (the cut-out ground is built this way).
//
// Settings (content names in quotes):
//   "paths"  list of paths, each a list of 2D points = none; the last point joins the first
//
// The 2D plane is the object's x-y plane: point (x, y) stands at (x, y, 0) in the object's
// space. The shape follows the even-odd rule: a point is inside when it lies within an odd
// number of paths, so a second path inside the first cuts a hole, and one that crosses the
// first's edge bites into it. Paths may cross themselves and each other.
//
// The game's ground is x-z with y up, and its outlines take 2D x as world x and 2D y as world z.
// To lay a mesh built here on the ground, give the object that carries its MeshCollider the
// rotation (90, 0, 0): that turns 2D y onto world z and the mesh's face normal (0, 0, -1) onto
// world up. The mesh's triangles face (0, 0, -1): (b - a) x (c - a) points that way.
#pragma once

#include <memory>
#include <vector>

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/physics/mesh.h"

namespace hs {

class PolygonCollider2D : public Component {
 public:
  using Path = std::vector<Vec2>;

  [[nodiscard]] int PathCount() const { return static_cast<int>(paths_.size()); }
  // Adds empty paths or drops the last ones.
  void SetPathCount(int count);
  [[nodiscard]] const Path& GetPath(int index) const { return paths_[static_cast<size_t>(index)]; }
  void SetPath(int index, Path points);
  // The path itself, to write in place (a path rewritten at every step keeps its memory);
  // adds empty paths up to `index`.
  [[nodiscard]] Path& EditPath(int index);

  // A new mesh of the shape: the points scaled by the object's world scale, turned by its world
  // rotation when `useBodyRotation` is set and moved by its world position when
  // `useBodyPosition` is set (otherwise the mesh stays at the origin, unturned). Paths with
  // fewer than three points add nothing. Normals are filled in.
  [[nodiscard]] std::shared_ptr<Mesh> CreateMesh(bool useBodyPosition, bool useBodyRotation) const;
  // The same written into `mesh`, whose lists keep their memory: a mesh rebuilt at every step
  // allocates nothing once its lists have grown.
  void CreateMesh(Mesh& mesh, bool useBodyPosition, bool useBodyRotation) const;

  static void Describe(Fields<PolygonCollider2D>& f) { f.Add("paths", &PolygonCollider2D::paths_); }

 private:
  std::vector<Path> paths_;
};

}  // namespace hs
