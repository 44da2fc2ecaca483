// RigSkin: dresses a ragdoll rig in the shapes of its body parts, so a stickman is drawn as the
// capsules, boxes and spheres physics moves.
//
// When created, every object below it that carries a SphereCollider, BoxCollider or
// CapsuleCollider (triggers excepted) gets a child "Skin" with a MeshRenderer of that shape,
// at the collider's centre and size. The skin rides on the bone, whether the animator or the
// ragdoll moves it. Tint it at run time with SetColor (a stickman's group, the dead grey).
//
// Fields (content names in quotes):
//   "material"    Material = white, opaque (every part)
//   "castShadow"  bool     = true
#pragma once

#include <vector>

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/graphics/material.h"

namespace hs {

class MeshRenderer;

class RigSkin : public Component {
 public:
  Material material;
  bool castShadow = true;

  static void Describe(Fields<RigSkin>& f) {
    f.Add("material", &RigSkin::material).Add("castShadow", &RigSkin::castShadow);
  }

  // Recolours every part.
  void SetColor(Color color);
  // The renderers made for the parts (empty before creation).
  [[nodiscard]] const std::vector<Ref<MeshRenderer>>& Parts() const { return parts_; }

  void OnCreated() override;

 private:
  void Dress(SceneObject& object);
  std::vector<Ref<MeshRenderer>> parts_;
};

}  // namespace hs
