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
};

}  // namespace hs
