/*
 * Fills the global component registry with the game's types: flow and camera components by name
 * here, the rest through one helper per group.
 */
#include "game/game_components.h"

#include "game/camera/camera_controller.h"
#include "game/camera/camera_following_point.h"
#include "game/camera/cameras_controller.h"
#include "game/camera/enemy_inset.h"
#include "game/component_groups.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_values.h"
#include "game/flow/level_manager.h"
#include "platform/content/component_registry.h"

namespace hs::game {

void RegisterGameComponents() {
  ComponentRegistry& registry = ComponentRegistry::Global();
  // Each string is the key content files use for the type, so renaming one breaks any content that
  // still has the old name.
  registry.Add<GameValues>("GameValues");
  registry.Add<GameManager>("GameManager");
  registry.Add<LevelManager>("LevelManager");
  registry.Add<CamerasController>("CamerasController");
  registry.Add<CameraFollowingPoint>("CameraFollowingPoint");
  registry.Add<CameraController>("CameraController");
  registry.Add<EnemyInset>("EnemyInset");
  RegisterUiComponents(registry);
  RegisterTowerComponents(registry);
  RegisterEnemyComponents(registry);
  RegisterCollectionComponents(registry);
}

}  // namespace hs::game
