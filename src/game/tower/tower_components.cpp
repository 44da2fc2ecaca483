// The player's tower, its stickmen, aiming and shots, and the helmets.
#include "game/component_groups.h"

#include "game/tower/arrow.h"
#include "game/tower/base_prop.h"
#include "game/tower/battle_rehearsal.h"
#include "game/tower/bow.h"
#include "game/tower/collision_detection.h"
#include "game/tower/grid_point.h"
#include "game/tower/helmet.h"
#include "game/tower/helmet_controller.h"
#include "game/tower/helmet_object.h"
#include "game/tower/helmet_object_enemy.h"
#include "game/tower/jumping_object.h"
#include "game/tower/previous_trajectory.h"
#include "game/tower/slingshot.h"
#include "game/tower/stickman.h"
#include "game/tower/stickman_animator.h"
#include "game/tower/tower.h"
#include "game/tower/trajectory.h"
#include "game/tower/trajectory_renderer.h"
#include "game/tower/volley_feedback.h"
#include "platform/content/component_registry.h"

namespace hs::game {

// Ties each component class of this group to the string it is registered under. The string is
// written out by hand, so renaming a class leaves it unchanged, while changing the string breaks
// whatever still uses the old one. A new component here needs both its header above and a line
// below. StickmanConfig is absent because it is plain data held by value or by asset reference,
// not a Component.
void RegisterTowerComponents(ComponentRegistry& registry) {
  // Enemies and running stickmen drive their animators through this class too, so removing it
  // would affect more than the tower.
  registry.Add<StickmanAnimator>("StickmanAnimator");
  // The player's tower and its shooting.
  registry.Add<Tower>("Tower");
  registry.Add<GridPoint>("GridPoint");
  registry.Add<Stickman>("Stickman");
  registry.Add<CollisionDetection>("CollisionDetection");
  registry.Add<Slingshot>("Slingshot");
  registry.Add<JumpingObject>("JumpingObject");
  registry.Add<TrajectoryRenderer>("TrajectoryRenderer");
  registry.Add<PreviousTrajectory>("PreviousTrajectory");
  registry.Add<Trajectory>("Trajectory");
  registry.Add<Arrow>("Arrow");
  registry.Add<Bow>("Bow");
  registry.Add<BaseProp>("BaseProp");
  registry.Add<BattleRehearsal>("BattleRehearsal");
  // Helmets.
  registry.Add<Helmet>("Helmet");
  registry.Add<HelmetController>("HelmetController");
  registry.Add<HelmetObject>("HelmetObject");
  registry.Add<HelmetObjectEnemy>("HelmetObjectEnemy");
  registry.Add<VolleyFeedback>("VolleyFeedback");
}

}  // namespace hs::game
