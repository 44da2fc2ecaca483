/*
 * Builds a small drawn object under each listed bone, once, at creation. As children of the bones
 * the pieces follow every pose without further updates; later changes to the list have no effect.
 */
#include "game/collection/stickman_trim.h"

#include "platform/core/scene.h"
#include "platform/graphics/mesh_renderer.h"

namespace hs::game {

void TrimPiece::Describe(Fields<TrimPiece>& f) {
  f.Add("bone", &TrimPiece::bone)
      .Add("mesh", &TrimPiece::mesh)
      .Add("position", &TrimPiece::position)
      .Add("rotation", &TrimPiece::rotation)
      .Add("scale", &TrimPiece::scale)
      .Add("color", &TrimPiece::color);
}

void StickmanTrim::OnCreated() {
  for (const TrimPiece& piece : pieces) {
    SceneObject* bone = piece.bone.Get();
    // A piece without a bone is dropped and the rest are still made.
    if (!bone) continue;
    SceneObject& trim = GetScene().CreateObject("Trim", bone);
    // The pose is local to the parent, so the bone's own turn and scale apply on top of it.
    trim.transform.SetLocalPosition(piece.position);
    trim.transform.SetLocalRotation(piece.rotation);
    trim.transform.SetLocalScale(piece.scale);
    MeshRenderer& renderer = trim.AddComponent<MeshRenderer>();
    renderer.mesh = piece.mesh;
    renderer.material.color = piece.color;
    renderer.castShadow = false;
  }
}

}  // namespace hs::game
