#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace hs {

namespace {

constexpr int kMaxSweepSamples = 32;

uint64_t PairKey(const Collider& a, const Collider& b) {
  uint64_t x = a.LivenessId().index, y = b.LivenessId().index;
  if (x > y) std::swap(x, y);
  return (x << 32) | y;
}

}  // namespace

// [SECTION] Stepping

void PhysicsWorld::SyncScales() {
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider& c = *colliders_[i];
    if (c.attached_ && c.GetTransform().LossyScale() != c.shapeScale_) RebuildShape(c);
  }
}

void PhysicsWorld::SyncPoses() {
  for (Rigidbody* b : bodies_) {
    const Transform& t = b->GetTransform();
    if (b->isKinematic_) {
      b->body_->setWorldTransform(ToBt(t.Position(), t.Rotation()));
      continue;
    }
    if (b->resting_ && b->body_->isActive()) b->resting_ = false;  // woken since it was put to rest
    if (b->hasWritten_ && !b->IsTransformMovedOutside()) continue;
    const btTransform pose = ToBt(t.Position(), t.Rotation());
    b->body_->setWorldTransform(pose);
    b->body_->setInterpolationWorldTransform(pose);
    if (b->resting_) {
      // A resting body moves without waking (a held ragdoll following its animated pose):
      // what it was given is its pose until physics moves it again.
      b->writtenPosition_ = t.Position();
      b->writtenRotation_ = t.Rotation();
      b->hasWritten_ = true;
    } else {
      b->body_->activate(true);
    }
  }
  for (Collider* c : colliders_) {
    if (!c->object_) continue;
    c->object_->setWorldTransform(ToBt(c->ShapeWorldPosition(c->shapeScale_), c->GetTransform().Rotation()));
  }
}

void PhysicsWorld::SweepTriggers() {
  struct Sweep : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld* world = nullptr;
    btCollisionObject* self = nullptr;
    std::vector<std::pair<Collider*, Collider*>>* hits = nullptr;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      return other != self && world->ShouldMeet(*self, *other);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
      if (cp.getDistance() > 0.0f) return 0.0f;
      const bool selfFirst = a->getCollisionObject() == self;
      const btCollisionObject* other = selfFirst ? b->getCollisionObject() : a->getCollisionObject();
      hits->emplace_back(ProxyOf(*self)->collider, ColliderAt(*other, selfFirst ? indexB : indexA));
      return 0.0f;
    }
  };
  sweepHits_.clear();
  sweeps_.clear();
  for (Collider* c : colliders_) {
    if (!c->object_ || c->proxy_.kind != PhysicsProxy::Kind::Trigger) continue;
    // A trigger that entered the world since the last step has not moved in it: where it was
    // when it entered (a pooled projectile where its last flight ended) and where it was put
    // before this step (the bow) are not a path it flew.
    if (!c->stepped_) continue;
    const Vec3 to = FromBt(c->object_->getWorldTransform().getOrigin());
    const float distance = glm::length(to - c->lastPosition_);
    if (distance <= 0.0f) continue;
    // How far the shape reaches along its motion: one sample per that much travel.
    const Vec3 along = glm::abs(glm::inverse(c->lastRotation_) * (to - c->lastPosition_)) / distance;
    const float reach = glm::dot(along, c->shapeHalfExtents_);
    if (distance <= reach) continue;
    sweeps_.emplace_back(c, std::min(static_cast<int>(std::ceil(distance / reach)), kMaxSweepSamples));
  }
  if (sweeps_.empty()) return;
  // The others' bounds where they stand now (the step itself brings them up to date anyway).
  world_->updateAabbs();
  for (auto [c, samples] : sweeps_) {
    const btTransform now = c->object_->getWorldTransform();
    const Vec3 to = FromBt(now.getOrigin());
    const Quat toRotation = FromBt(now.getRotation());
    Sweep sweep;
    sweep.world = this;
    sweep.self = c->object_.get();
    sweep.hits = &sweepHits_;
    for (int k = 1; k < samples; ++k) {
      const float f = static_cast<float>(k) / static_cast<float>(samples);
      c->object_->setWorldTransform(ToBt(glm::mix(c->lastPosition_, to, f), glm::slerp(c->lastRotation_, toRotation, f)));
      world_->contactTest(c->object_.get(), sweep);
    }
    c->object_->setWorldTransform(now);
  }
  for (auto [a, b] : sweepHits_) AddOverlap(a, b);
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody* b : bodies_) {
    if (b->isKinematic_) continue;
    // A sleeping body has not moved: its transform still says where it is, unless a parent's
    // write-back just moved it.
    if (!b->body_->isActive() && b->hasWritten_ && !b->IsTransformMovedOutside()) continue;
    Transform& t = b->GetTransform();
    const btTransform& pose = b->body_->getWorldTransform();
    t.SetPosition(FromBt(pose.getOrigin()));
    t.SetRotation(FromBt(pose.getRotation()));
    b->writtenPosition_ = t.Position();
    b->writtenRotation_ = t.Rotation();
    b->hasWritten_ = true;
  }
  for (Collider* c : colliders_) {
    if (!c->object_) continue;
    const btTransform& pose = c->object_->getWorldTransform();
    c->lastPosition_ = FromBt(pose.getOrigin());
    c->lastRotation_ = FromBt(pose.getRotation());
    c->stepped_ = true;
  }
}

void PhysicsWorld::AddOverlap(Collider* a, Collider* b) {
  if (!a || !b || a == b || !LayersMeet(a->layer_, b->layer_)) return;
  if (!a->isTrigger_ && b->isTrigger_) std::swap(a, b);  // the trigger's object hears first
  current_.push_back({a, b, PairKey(*a, *b)});
}

void PhysicsWorld::CollectOverlaps() {
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const btCollisionObject& a = *m->getBody0();
    const btCollisionObject& b = *m->getBody1();
    if (ProxyOf(a)->kind != PhysicsProxy::Kind::Trigger && ProxyOf(b)->kind != PhysicsProxy::Kind::Trigger) continue;
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      if (p.getDistance() > 0.0f) continue;
      AddOverlap(ColliderAt(a, p.m_index0), ColliderAt(b, p.m_index1));
    }
  }
  std::sort(current_.begin(), current_.end(), [](const Overlap& x, const Overlap& y) { return x.key < y.key; });
  current_.erase(std::unique(current_.begin(), current_.end(), [](const Overlap& x, const Overlap& y) { return x.key == y.key; }),
                 current_.end());
}

void PhysicsWorld::FindTriggerEvents() {
  // Pairs in only one of the two key-sorted lists left (the old one) or entered (the new one);
  // all leaves come before all entries.
  events_.clear();
  auto onlyIn = [this](const std::vector<Overlap>& list, const std::vector<Overlap>& other, bool entered) {
    size_t k = 0;
    for (const Overlap& o : list) {
      while (k < other.size() && other[k].key < o.key) ++k;
      if (k == other.size() || other[k].key != o.key) events_.push_back({o.a, o.b, entered});
    }
  };
  onlyIn(overlaps_, current_, false);
  onlyIn(current_, overlaps_, true);
  std::swap(overlaps_, current_);
}

void PhysicsWorld::ForgetOverlaps(const Collider& c) {
  const uint32_t index = c.LivenessId().index;
  std::erase_if(overlaps_, [&](const Overlap& o) {
    return (o.key >> 32) == index || (o.key & 0xffffffffu) == index;
  });
}

void PhysicsWorld::Step(float seconds) {
  Refresh();
  SyncScales();
  SyncPoses();
  current_.clear();
  SweepTriggers();
  world_->stepSimulation(seconds, 0);
  ++steps_;
  WriteBack();
  CollectOverlaps();
  FindTriggerEvents();
  Deliver();
}

namespace {
void DeliverTo(SceneObject& object, Collider& other, bool entered) {
  for (int i = 0; i < object.ComponentCount(); ++i) {
    Component& c = object.ComponentAt(i);
    if (!c.IsActiveInScene()) continue;
    if (entered) c.OnTriggerEntered(other);
    else c.OnTriggerLeft(other);
  }
}
}  // namespace

void PhysicsWorld::Deliver() {
  for (const TriggerEvent& e : events_) {
    Collider* a = e.a.Get();
    Collider* b = e.b.Get();
    // A pair whose collider went inactive during earlier pairs' callbacks is skipped; within
    // one pair both objects hear of it, whatever the first one's callbacks did.
    if (!a || !b || !a->IsActiveInScene() || !b->IsActiveInScene()) continue;
    DeliverTo(a->Object(), *b, e.entered);
    DeliverTo(b->Object(), *a, e.entered);
  }
}

// [SECTION] Queries

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                                bool hitTriggers) {
  Refresh();
  SyncPoses();
  world_->updateAabbs();
  struct Ray : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    bool triggers = false;
    uint32_t layers = ~0u;
    int child = -1;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const PhysicsProxy* p = ProxyOf(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
      return p && (p->layers & layers) && (triggers || p->kind != PhysicsProxy::Kind::Trigger);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
      child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
  };
  const Vec3 end = origin + glm::normalize(direction) * maxDistance;
  Ray ray(ToBt(origin), ToBt(end));
  ray.triggers = hitTriggers;
  ray.layers = layerMask;
  world_->rayTest(ToBt(origin), ToBt(end), ray);
  if (!ray.hasHit()) return std::nullopt;
  RaycastHit hit;
  hit.collider = ColliderAt(*ray.m_collisionObject, ray.child);
  hit.point = FromBt(ray.m_hitPointWorld);
  hit.normal = FromBt(ray.m_hitNormalWorld);
  hit.distance = ray.m_closestHitFraction * maxDistance;
  return hit;
}

}  // namespace hs
