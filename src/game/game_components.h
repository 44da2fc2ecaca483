// The game's component types, by the names content files use ("GameManager", ...).
#pragma once

namespace hs::game {

// Adds every component type of the game to the global registry. Safe to call again.
void RegisterGameComponents();

}  // namespace hs::game
