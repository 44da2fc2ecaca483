// Every component type a content file may name, from every module of the game.
#pragma once

namespace hs::app {

// Registers the component types of every module (graphics, physics, ..., the game's own).
// Safe to call more than once.
void RegisterAllComponents();

}  // namespace hs::app
