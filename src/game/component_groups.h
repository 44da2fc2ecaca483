// The game's component types in groups, one source file each (so that the heavy field code of
// each group compiles on its own), added to the registry in the order RegisterGameComponents
// gives. Internal to src/game.
#pragma once

namespace hs {
class ComponentRegistry;
}

namespace hs::game {

void RegisterUiComponents(ComponentRegistry& registry);          // ui/ui_components.cpp
void RegisterTowerComponents(ComponentRegistry& registry);       // tower/tower_components.cpp
void RegisterEnemyComponents(ComponentRegistry& registry);       // enemy/enemy_components.cpp
void RegisterCollectionComponents(ComponentRegistry& registry);  // collection/collection_components.cpp

}  // namespace hs::game
