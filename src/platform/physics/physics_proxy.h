// PhysicsProxy: what a Bullet collision object stands for (used inside src/platform/physics).
#pragma once

#include <cstdint>

namespace hs {

class Collider;
class Rigidbody;

struct PhysicsProxy {
  enum class Kind { Static, Trigger, Body };
  Kind kind = Kind::Static;
  Collider* collider = nullptr;  // Static and Trigger: the one collider of the object
  Rigidbody* body = nullptr;     // Body; for a Trigger the body it moves with, if any
  uint32_t layers = 0;           // one bit per layer of the colliders it carries
  // The broadphase bounds last worked out, and what for (bullet_world.cpp): the broadphase
  // handle's id (-1: none kept), the shape, the pose and the pose it moved from (a Bullet
  // transform's rotation rows and origin).
  struct Bounds {
    int handleId = -1;
    const void* shape = nullptr;
    float pose[12] = {};
    float from[12] = {};
  } bounds;
};

}  // namespace hs
