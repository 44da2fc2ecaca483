/*
 * Each late update works out afresh whether the player may aim, shows or hides the canvas to
 * match, and only while shown recolours the border and sign. No result is kept between frames, so
 * a changed flag takes effect at the next update.
 */
#include "game/camera/enemy_inset.h"

#include "game/enemy/enemy_tower.h"
#include "game/flow/game_manager.h"
#include "game/tower/tower.h"
#include "game/ui/screen_controller.h"
#include "platform/ui/canvas.h"

namespace hs::game {

void EnemyInset::OnCreated() {
  if (Canvas* canvas = GetComponent<Canvas>()) canvas->SetEnabled(false);
}

bool EnemyInset::Aiming() {
  // canShoot is static and can be true with no tower present, hence the separate instance test.
  return ScreenController::GameScreenShown() && Tower::Instance() && Tower::canShoot && !GameManager::win;
}

void EnemyInset::OnLateUpdate() {
  Canvas* canvas = GetComponent<Canvas>();
  if (!canvas) return;
  const bool shown = Aiming();
  if (canvas->IsEnabled() != shown) canvas->SetEnabled(shown);
  if (!shown) return;
  const EnemyTower* enemies = EnemyTower::Instance();
  const bool covered = enemies && enemies->correctShooting;
  const Color colour = covered ? onTarget : idle;
  for (const Ref<Image>& edge : border)
    if (Image* image = edge.Get()) image->color = colour;
  if (Text* text = sign.Get()) {
    text->color = colour;
    const std::string& words = covered ? onTargetText : idleText;
    if (text->text != words) text->text = words;
  }
}

}  // namespace hs::game
