/*
 * Builds a drawable body from colliders once, at creation. OnCreated gathers the component's own
 * object and all its descendants, and Dress gives each one with a solid sphere, box or capsule
 * collider a child that draws that shape. The renderers are kept as refs so SetColor can reach
 * them later.
 */
#include "platform/graphics/rig_skin.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/primitive_colliders.h"

namespace hs {
namespace {

// Turns the primitive's y axis onto the capsule's `direction`.
Quat AlongAxis(int direction) {
  if (direction == 0) return QuatFromEuler({0.0f, 0.0f, 90.0f});
  if (direction == 2) return QuatFromEuler({90.0f, 0.0f, 0.0f});
  return IdentityRotation();
}

}  // namespace

void RigSkin::OnCreated() {
  // The skins are made first and dressed after, so the walk never visits its own children.
  std::vector<SceneObject*> bones;
  std::vector<SceneObject*> stack{&Object()};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    bones.push_back(o);
    for (int i = 0; i < o->ChildCount(); ++i) stack.push_back(&o->Child(i));
  }
  for (SceneObject* bone : bones) Dress(*bone);
}

void RigSkin::Dress(SceneObject& bone) {
  PrimitiveMesh mesh;
  Vec3 centre, scale;
  Quat rotation = IdentityRotation();
  // The first non-trigger match wins, so an object with two kinds gets one skin, while a trigger
  // falls through to the next kind.
  if (const auto* s = bone.GetComponent<SphereCollider>(); s && !s->IsTrigger()) {
    mesh = PrimitiveMesh::Sphere;
    centre = s->Center();
    scale = Vec3(2.0f * s->Radius());
  } else if (const auto* b = bone.GetComponent<BoxCollider>(); b && !b->IsTrigger()) {
    mesh = PrimitiveMesh::Box;
    centre = b->Center();
    scale = b->Size();
  } else if (const auto* c = bone.GetComponent<CapsuleCollider>(); c && !c->IsTrigger()) {
    mesh = PrimitiveMesh::Capsule;
    centre = c->Center();
    // A capsule is never shorter than its two caps: radius 0.5 with height 0.6 counts as height 1,
    // which is a y scale of 0.5 because the primitive is 2 high.
    const float height = std::max(c->Height(), 2.0f * c->Radius());
    scale = Vec3(2.0f * c->Radius(), 0.5f * height, 2.0f * c->Radius());
    rotation = AlongAxis(c->Direction());
  } else {
    return;
  }
  SceneObject& skin = GetScene().CreateObject("Skin", &bone);
  skin.transform.SetLocalPosition(centre);
  skin.transform.SetLocalRotation(rotation);
  skin.transform.SetLocalScale(scale);
  MeshRenderer& renderer = skin.AddComponent<MeshRenderer>();
  renderer.mesh = mesh;
  renderer.material = material;
  renderer.castShadow = castShadow;
  parts_.emplace_back(&renderer);
}

void RigSkin::SetColor(Color color) {
  material.color = color;
  for (const Ref<MeshRenderer>& part : parts_) {
    // Only the colour changes here; queue and blending stay as they were when the part was
    // dressed.
    if (part) part->material.color = color;
  }
}

}  // namespace hs
