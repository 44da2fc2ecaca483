/*
 * Gathers a frame's meshes, shadows, trails and particles, then sorts the meshes by a packed
 * 64-bit key and merges neighbours into instanced batches. AddMesh stores the instance and queues
 * a small sort entry pointing at it; Finish copies instances into sorted order, so each batch is
 * one contiguous range. Begin comes first because transparent depth and ribbon facing use its
 * camera.
 */
#include "render/drawing/draw_list.h"

#include <algorithm>
#include <bit>

namespace hs::render {

void DrawList::Begin(const CameraView& camera) {
  camera_ = camera;
  meshCount_ = 0;
  pending_.clear();
  batches_.clear();
  shadows_.clear();
  trailVertices_.clear();
  particles_.clear();
  inset_.reset();
}

void DrawList::AddMesh(uint32_t mesh, const Mat4& model, Color color, int renderQueue,
                       bool transparent) {
  // The offset lets negative queues sort as unsigned: 2000 becomes 34768, and values beyond
  // -32768..32767 are clamped to fit 16 bits.
  const auto queue = static_cast<uint64_t>(std::clamp(renderQueue + 32768, 0, 65535));
  uint64_t order = mesh;
  if (transparent) {
    // Far to near: a larger distance sorts first. Distances are non-negative, so their bit
    // patterns order like the numbers.
    const float depth = glm::dot(Vec3(model[3]) - camera_.position, camera_.Forward());
    // Meshes behind the camera count as depth 0, so they sort last among the transparent ones of
    // their queue.
    order = 0xFFFFFFFFu - std::bit_cast<uint32_t>(std::max(depth, 0.0f));
  }
  const uint64_t key = queue << 48 | static_cast<uint64_t>(transparent) << 47 | order;
  if (meshCount_ == items_.size()) items_.resize(2 * meshCount_ + 64);
  pending_.push_back({key, mesh, static_cast<uint32_t>(meshCount_), transparent});
  items_[meshCount_++] = {model, color};
}

void DrawList::AddTrail(std::span<const TrailPoint> points) {
  if (points.size() < 2) return;
  auto side = [&](size_t i) {
    const Vec3 along = points[std::min(i + 1, points.size() - 1)].position -
                       points[i == 0 ? 0 : i - 1].position;
    // Perpendicular to the ribbon and the line of sight; it vanishes when they are parallel or the
    // points coincide, and the ribbon then has no width there.
    const Vec3 across = glm::cross(along, points[i].position - camera_.position);
    const float length = glm::length(across);
    return length > 1e-6f ? across / length * (0.5f * points[i].width) : Vec3(0.0f);
  };
  Vec3 previousSide = side(0);
  for (size_t i = 1; i < points.size(); ++i) {
    const Vec3 s = side(i);
    const TrailPoint& a = points[i - 1];
    const TrailPoint& b = points[i];
    const ColorVertex quad[6] = {{a.position - previousSide, a.color}, {a.position + previousSide, a.color},
                                 {b.position + s, b.color},            {a.position - previousSide, a.color},
                                 {b.position + s, b.color},            {b.position - s, b.color}};
    trailVertices_.insert(trailVertices_.end(), std::begin(quad), std::end(quad));
    // Sharing this edge with the next quad leaves no gap at the joint; n points give 6(n - 1)
    // vertices.
    previousSide = s;
  }
}

void DrawList::Finish() {
  std::sort(pending_.begin(), pending_.end(),
            [](const Pending& a, const Pending& b) { return a.key < b.key; });
  if (instances_.size() < items_.size()) instances_.resize(items_.size());
  uint64_t batchKey = ~uint64_t{0};
  size_t placed = 0;
  for (const Pending& p : pending_) {
    // Opaque keys equal within a batch; transparent ones share queue and mesh only.
    const uint64_t key = p.transparent ? (p.key >> 47) << 32 | p.mesh : p.key;
    // Only neighbours merge, so transparent meshes A, B, A by depth stay three batches and blend
    // in order.
    if (batches_.empty() || key != batchKey || p.transparent != batches_.back().transparent) {
      batches_.push_back({p.mesh, static_cast<uint32_t>(placed), 0, p.transparent});
      batchKey = key;
    }
    instances_[placed++] = items_[p.item];
    ++batches_.back().instanceCount;
  }
}

int DrawList::DrawCallCount() const {
  return 1 + static_cast<int>(batches_.size()) + (shadows_.empty() ? 0 : 2) +
         (trailVertices_.empty() ? 0 : 1) + (particles_.empty() ? 0 : 1);
}

}  // namespace hs::render
