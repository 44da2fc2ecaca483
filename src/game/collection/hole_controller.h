// HoleController: the older hole, which bends the ground mesh instead of cutting the ground's
// collider out of 2D outlines. The ground's mesh has an opening; its vertices that lie within
// `radius` of the hole's centre (the rim) are dragged along with `holeCenter`, which the player
// steers with the joystick, and the bent mesh goes to the ground's renderer and its mesh
// collider, so bodies over the opening fall through. A growth pulse pushes the rim outwards; a
// cap slides under the opening (closed) or away to the side (open). One instance, registered
// when it is created.
//
// The ground sits at the origin, unturned, at unit scale, so the mesh's vertices are world
// points. HoleGroundMesh builds such a ground.
//
// Lifecycle:
//   OnCreated      registers the single instance.
//   OnActivated    takes the ground's mesh (a copy it owns, handed back to the renderer), the
//                  cap's collider on only if the cap is to be closed, finds the rim
//                  (FindHoleVertices, appended to what an earlier activation found) and
//                  registers ExpandHole.
//   OnFrameUpdate  1 the movement step: step = clamp(moveSpeed x frame time, 0, 1), the centre
//                    moves by (h, 0, v) x step, clamped to x in -moveLimits.x..+moveLimits.x
//                    and z in -5..2 x moveLimits.y;
//                  2 the rim follows the centre (UpdateHoleVerticesPosition);
//                  3 while a growth pulse lasts: k += 25 x frame time, then every rim offset
//                    o += o x k x frame time (k is never reset, so each pulse widens more);
//                  4 the cap moves towards its closed or open place by at most 2 units: a
//                    fixed step a frame, so 10 units take 5 frames at any frame rate.
// The frame's steps run in this order, so the rim drawn in a frame is where the centre is and
// the growth of that frame shows in the next.
//   OnDeactivated  unregisters.
// ExpandHole (any payload) starts a pulse: `expand` for 0.1 s. Pulses do not add up: the first
// one to end stops the growth. The controller has no reset; rim, growth and `k` last for its
// life.
//
// The cap's two places are offsets from the centre (world axes): closed, just under the
// opening; open, to the side under the ground. So the cap goes along when the hole moves (it
// catches up within the frame while the hole moves less than 2 units a frame), wherever the cap
// object sits in the scene.
#pragma once

#include <memory>
#include <vector>

#include "platform/content/fields.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/input/joystick.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/primitive_colliders.h"

namespace hs::game {

class HoleController : public Component {
 public:
  static constexpr float kMinZ = -5.0f;       // the lowest z the centre reaches
  static constexpr float kGrowthRate = 25.0f;  // k gained per second of growth
  static constexpr float kPulseTime = 0.1f;    // s a growth pulse lasts
  static constexpr float kCapStep = 2.0f;      // units the cap moves a frame

  // [SECTION] Fields
  Ref<MeshRenderer> meshFilter;       // the ground's renderer: it holds the mesh drawn
  Ref<MeshCollider> meshCollider;     // the ground's collider: it gets the bent mesh too
  ObjectRef capTr;                    // the cap
  Ref<BoxCollider> capCollider;       // the cap's collider, on while the cap is closed
  Vec2 moveLimits{0.0f};              // x: the centre stays in -x..+x; y: half its largest z
  Ref<Joystick> joystick;             // horizontal and vertical input, each -1..1
  float radius = 0.0f;                // vertices closer than this to the centre are the rim
  ObjectRef holeCenter;               // what the joystick moves and the rim follows
  float moveSpeed = 0.0f;             // units per second at full deflection
  Vec3 capClosedPosition{0.0f, -0.501f, 0.0f};  // the cap's place when closed (from the centre)
  Vec3 capOpenedPosition{-5.5f, -0.501f, 0.0f};  // ...and when open
  bool closeCap = false;              // the cap heads for its closed place
  std::shared_ptr<Mesh> mesh;         // the ground's mesh, bent here
  std::vector<int> holeVertices;      // indices of the rim's vertices in `mesh`
  std::vector<Vec3> offsets;          // each rim vertex's offset from the centre, same order
  int holeVerticesCount = 0;          // length of `holeVertices` after the last search
  Vec3 targetPos{0.0f};               // the clamped centre of the last movement step
  float k = 0.0f;                     // growth rate; rises while growing, never reset
  bool expand = false;                // a growth pulse lasts

  static void Describe(Fields<HoleController>& f);

  // [SECTION] Callbacks
  void OnCreated() override { instance_ = this; }
  void OnActivated() override;
  void OnDeactivated() override;
  void OnFrameUpdate() override;

  [[nodiscard]] static HoleController* Instance() { return instance_.Get(); }

  // [SECTION] Operations
  [[nodiscard]] Vec3 GetHolePosition() const;  // the centre's world position
  void CloseHole();          // the cap heads for its closed place; its collider on
  void OpenHole();           // the cap heads for its open place; its collider off
  void ExpandHole(int expandCount);  // on ExpandHole: one growth pulse; the count is not used
  // Appends every vertex strictly closer than `radius` to the centre, with its offset.
  void FindHoleVertices();
  // Rim vertices to centre + offset; the mesh goes to the renderer and the collider again
  // when a vertex moved.
  void UpdateHoleVerticesPosition();

 private:
  void MoveHole();
  void Grow();
  void MoveCap();
  Routine ExpandPulse();

  static inline Ref<HoleController> instance_;
};

}  // namespace hs::game
