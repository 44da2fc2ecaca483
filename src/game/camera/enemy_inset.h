// EnemyInset: the picture in the picture that shows the player, while they aim, where the enemy
// is and where the aim goes. The arrow camera at rest looks across the player's tower from the
// side, with the enemy tower far off to the right of a portrait screen; the inset shows the
// field from the side, both towers and the arc of dots between them, so that the height of the
// arc against the enemy tower (or the walking boss) reads at a glance.
//
// It sits on the inset's Canvas in the interface, beside nothing else; its `view` is the child
// with the InsetCamera (whose pose is authored in content: the towers stand at z 21 and 50 in
// every level and rehearsal). Presentation only: it reads the game's flags and changes nothing
// the game reads.
//
// Lifecycle:
//   OnCreated     the canvas hidden.
//   OnLateUpdate  the canvas shown while the player may aim (Tower::canShoot, the level not
//                 over, the game screen shown); the border and the sign in `onTarget` colour,
//                 the sign reading `onTargetText`, while the aim covers enemies
//                 (EnemyTower::correctShooting), else in `idle` colour reading `idleText`.
#pragma once

#include <string>
#include <vector>

#include "platform/content/fields.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hs::game {

class EnemyInset : public Component {
 public:
  std::vector<Ref<Image>> border;          // the frame's edges, recoloured with the aim
  Ref<Text> sign;                          // the word on the inset
  Color idle{1.0f, 1.0f, 1.0f, 0.9f};
  Color onTarget{0.25f, 1.0f, 0.3f, 1.0f};
  std::string idleText = "敌方";
  std::string onTargetText = "瞄准!";

  static void Describe(Fields<EnemyInset>& f) {
    f.Add("border", &EnemyInset::border)
        .Add("sign", &EnemyInset::sign)
        .Add("idle", &EnemyInset::idle)
        .Add("onTarget", &EnemyInset::onTarget)
        .Add("idleText", &EnemyInset::idleText)
        .Add("onTargetText", &EnemyInset::onTargetText);
  }

  void OnCreated() override;
  void OnLateUpdate() override;

 private:
  // True while the inset is to be shown: the player may aim and the level is not over.
  [[nodiscard]] static bool Aiming();
};

}  // namespace hs::game
