// The collection phase and the vertex-bending hole.
#include "game/component_groups.h"

#include "game/collection/counter.h"
#include "game/collection/counter_text.h"
#include "game/collection/cut_out_follower.h"
#include "game/collection/directional_arrow.h"
#include "game/collection/hole_center.h"
#include "game/collection/hole_controller.h"
#include "game/collection/hole_counter_circle.h"
#include "game/collection/hole_ground_mesh.h"
#include "game/collection/hole_selector.h"
#include "game/collection/field_rim.h"
#include "game/collection/level_ground.h"
#include "game/collection/mask_object.h"
#include "game/collection/merge_area.h"
#include "game/collection/new_hole_controller.h"
#include "game/collection/random_mover.h"
#include "game/collection/running_collision_detection.h"
#include "game/collection/rim_scale.h"
#include "game/collection/running_stickman.h"
#include "game/collection/stickman_trim.h"
#include "game/collection/striped_lawn.h"
#include "game/collection/tower_capacity.h"
#include "game/collection/upgrade_area.h"
#include "game/collection/vertex_hole_level.h"
#include "game/collection/vertex_hole_play.h"
#include "game/collection/world_label.h"
#include "platform/content/component_registry.h"

namespace hs::game {

// Ties each component class to a name in the registry. The name is a literal separate from the
// type, so renaming a class leaves its registered name as it was.
void RegisterCollectionComponents(ComponentRegistry& registry) {
  registry.Add<NewHoleController>("NewHoleController");
  registry.Add<HoleCenter>("HoleCenter");
  registry.Add<Counter>("Counter");
  registry.Add<HoleCounterCircle>("HoleCounterCircle");
  registry.Add<CounterText>("CounterText");
  registry.Add<RandomMover>("RandomMover");
  registry.Add<RunningStickman>("RunningStickman");
  registry.Add<RunningCollisionDetection>("RunningCollisionDetection");
  registry.Add<MergeArea>("MergeArea");
  registry.Add<DirectionalArrow>("DirectionalArrow");
  registry.Add<UpgradeArea>("UpgradeArea");
  registry.Add<MaskObject>("MaskObject");
  // Reads path 0 of the ground outline, which LevelGround writes on activation. It compares
  // rectangles in its late update, so neither needs to call the other.
  registry.Add<FieldRim>("FieldRim");
  registry.Add<LevelGround>("LevelGround");
  registry.Add<StripedLawn>("StripedLawn");
  registry.Add<StickmanTrim>("StickmanTrim");
  registry.Add<TowerCapacity>("TowerCapacity");
  registry.Add<WorldLabel>("WorldLabel");
  // The vertex-bending hole and the choice between the two holes.
  registry.Add<HoleController>("HoleController");
  // Builds its mesh in OnCreated, while HoleController takes the mesh from the ground's renderer
  // in OnActivated, so the ground has to be created before that hole is activated.
  registry.Add<HoleGroundMesh>("HoleGroundMesh");
  registry.Add<RimScale>("RimScale");
  registry.Add<HoleSelector>("HoleSelector");
  registry.Add<VertexHoleLevel>("VertexHoleLevel");
  registry.Add<VertexHolePlay>("VertexHolePlay");
  // Divides the outline's scale by the hole's initialScale to get the size at the last cut, then
  // by the present scale. With outline scale 3, initialScale 2 and a hole now at 2, the local
  // scale is 1.5 / 2 = 0.75, which keeps the look at the 1.5 of the drawn opening.
  registry.Add<CutOutFollower>("CutOutFollower");
}

}  // namespace hs::game
