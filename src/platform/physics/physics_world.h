// PhysicsWorld: the scene's Bullet world, a scene module (scene.Module<PhysicsWorld>()).
//
// Bodies, colliders and joints enter it when they become active and leave it when they become
// inactive; nobody else needs to call it except for settings and queries. Every fixed step of
// 0.02 s (the scene's Simulation stage, after the components' OnPhysicsStep) it:
//   1. settles which colliders belong to which body, and rebuilds shapes whose scale changed;
//   2. moves kinematic bodies, triggers and static colliders to their transforms;
//   3. sweeps triggers that moved farther than their own size since the last step, so a fast
//      projectile cannot skip a thin target; a trigger that entered the world since the last
//      step is not swept (where it entered and where it was put before the step are not a
//      path: a pooled projectile handed out where its last flight ended, then put at the bow);
//   4. steps Bullet by 0.02 s and writes dynamic bodies' poses back to their transforms,
//      parents before children;
//   5. delivers trigger left, then entered, to the components of both objects of each pair:
//      the trigger's object first (when both are triggers, either), then the other, even if
//      the first one's callbacks switch a collider off. A pair whose collider went inactive in
//      the callbacks of an earlier pair of the same step is not delivered.
// Solid pairs meet only when at least one side is a dynamic body; trigger pairs when at least
// one side has a body. Layers meet as the collision matrix says; a body whose solid colliders
// sit on several layers meets what any of those layers meets.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/scene.h"
#include "platform/physics/collision_matrix.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btSequentialImpulseConstraintSolver;

namespace hs {

class Collider;
class Joint;
class Rigidbody;

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;  // units from the ray's origin
};

class PhysicsWorld : public SceneModule {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  // [SECTION] Settings
  static constexpr Vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};  // units per second squared
  void SetGravity(Vec3 gravity);
  [[nodiscard]] Vec3 Gravity() const { return gravity_; }
  // Which layers meet; with none set, all do. Pairs already touching are judged again.
  void SetCollisionMatrix(const CollisionMatrix& matrix);
  [[nodiscard]] bool LayersMeet(int a, int b) const;

  // [SECTION] Stepping
  // One fixed step (the scene calls it; tests and benchmarks may too).
  void Step(float seconds);
  [[nodiscard]] int64_t StepCount() const { return steps_; }
  // Settles ownership and attachment of colliders now (Step does this first).
  void Refresh();

  // [SECTION] Queries
  // The nearest collider on one of the layers in `layerMask` (bit per layer) that the ray from
  // `origin` along `direction` hits within `maxDistance`; triggers only when asked.
  [[nodiscard]] std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                  uint32_t layerMask = ~0u, bool hitTriggers = false);
  [[nodiscard]] int BodyCount() const { return static_cast<int>(bodies_.size()); }
  [[nodiscard]] int ColliderCount() const { return static_cast<int>(colliders_.size()); }
  [[nodiscard]] int TriggerOverlapCount() const { return static_cast<int>(overlaps_.size()); }

  // [SECTION] Used by the physics components
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void RebuildShape(Collider& collider);
  void ColliderMoved(Collider& collider);  // trigger flag or layer changed
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void RebuildBody(Rigidbody& body);
  void ResolveVelocity(const Rigidbody& body);  // a kinematic body's, before it is read
  void Add(Joint& joint);
  void Remove(Joint& joint);
  [[nodiscard]] bool ShouldMeet(const btCollisionObject& a, const btCollisionObject& b) const;

 private:
  struct Overlap {
    Ref<Collider> a, b;
    uint64_t key;
  };
  struct TriggerEvent {
    Ref<Collider> a, b;
    bool entered;
  };

  Rigidbody* OwnerOf(const Collider& c) const;
  void Attach(Collider& c, Rigidbody* owner, bool rebuildNow);
  void Detach(Collider& c, bool rebuildNow);
  void BuildShape(Collider& c, Vec3 scale);
  void ConnectJoints();
  void Disconnect(Joint& joint);
  void SyncScales();
  void SyncPoses();
  void SweepTriggers();
  void WriteBack();
  void CollectOverlaps();
  void AddOverlap(Collider* a, Collider* b);
  void FindTriggerEvents();
  void Deliver();
  void ForgetOverlaps(const Collider& c);
  void Readd(btCollisionObject& object);
  void WakeBodies();

  Scene& scene_;
  int hookId_ = 0;
  Vec3 gravity_ = kDefaultGravity;
  uint32_t rows_[CollisionMatrix::kMaxLayers];
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;  // by depth once refreshed
  std::vector<Joint*> joints_;
  bool dirty_ = false;
  int64_t steps_ = 0;
  std::vector<Overlap> overlaps_;  // trigger pairs touching after the last step, by key
  // Scratch lists, kept so that a steady step allocates nothing; the pair lists start with room
  // for kPairRoom pairs, so that the first crowded steps of a level take none either.
  static constexpr size_t kPairRoom = 256;
  std::vector<Overlap> current_;
  std::vector<TriggerEvent> events_;
  std::vector<std::pair<Collider*, Collider*>> sweepHits_;
  std::vector<std::pair<Collider*, int>> sweeps_;  // triggers to sweep this step, with their samples
};

}  // namespace hs
