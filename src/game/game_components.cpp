#include "game/game_components.h"

#include "game/enemy/blood_vfx.h"
#include "game/enemy/object_pool.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_values.h"
#include "game/flow/level_manager.h"
#include "game/tower/stickman_animator.h"
#include "game/tower/tower.h"
#include "game/ui/screen_controller.h"
#include "platform/content/component_registry.h"

namespace hs::game {

void RegisterGameComponents() {
  ComponentRegistry& registry = ComponentRegistry::Global();
  registry.Add<GameValues>("GameValues");
  registry.Add<GameManager>("GameManager");
  registry.Add<LevelManager>("LevelManager");
  registry.Add<ScreenController>("ScreenController");
  registry.Add<StickmanAnimator>("StickmanAnimator");
  registry.Add<Tower>("Tower");
  registry.Add<ObjectPool>("ObjectPool");
  registry.Add<BloodVFX>("BloodVFX");
}

}  // namespace hs::game
