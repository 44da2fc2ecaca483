// Bramblor: a boss figure that only reacts to hits. Player projectiles stick into it and show
// boss blood; each hit asks for the hit sound "BossHit", which plays at most once every 2 s. It
// has no health and never ends a level; it raises and hears no event. Beside an enemy tower its
// animator can be one of the tower's `bossAnimators`, so it roars with every enemy volley.
//
// Lifecycle:
//   OnCreated   adds a BramblorCollision to the object of every body in `rbs`.
#pragma once

#include <vector>

#include "platform/content/fields.h"
#include "platform/physics/rigidbody.h"

namespace hs::game {

class Bramblor : public Component {
 public:
  static constexpr float kSoundGate = 2.0f;  // s the hit sound stays shut after it plays

  // [SECTION] Fields
  std::vector<Ref<Rigidbody>> rbs;  // the body parts; each gets a BramblorCollision
  bool sound = true;                // the next hit may play "BossHit"

  static void Describe(Fields<Bramblor>& f) { f.Add("rbs", &Bramblor::rbs); }

  // [SECTION] Callbacks
  void OnCreated() override;

  // [SECTION] Operations
  void Sound();  // "BossHit" if the gate is open; the gate then stays shut for 2 s

 private:
  Routine SoundDelay();
};

}  // namespace hs::game
