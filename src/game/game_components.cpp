#include "game/game_components.h"

#include "game/enemy/blood_vfx.h"
#include "game/enemy/object_pool.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_values.h"
#include "platform/content/component_registry.h"

namespace hs::game {

void RegisterGameComponents() {
  ComponentRegistry& registry = ComponentRegistry::Global();
  registry.Add<GameValues>("GameValues");
  registry.Add<GameManager>("GameManager");
  registry.Add<ObjectPool>("ObjectPool");
  registry.Add<BloodVFX>("BloodVFX");
}

}  // namespace hs::game
