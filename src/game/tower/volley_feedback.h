// VolleyFeedback: shows what each of the player's volleys did, so that a player learns the
// right height within a few volleys. Presentation only: it watches the battle each frame (no
// handler on the bus, no random draw, nothing the game reads is changed) and draws on top.
//
//   a kill          the body flashes white, the camera rig shakes briefly (its noise), the sign
//                   `killText`; the enemy power's counter pops (CombatPower)
//   a boss hit      the boss flashes, the sign `hitText`
//   a helmet break  the wearer flashes, the sign `helmetText`
//   a loss          the player's stickman flashes (and the tower power pops, CombatPower)
// Kills, hits and breaks are said as they happen.
//   a miss          no kill, hit or break by the time the volley is over: `mark` lies on the
//                   ground where the volley came down for `markSeconds`, and the sign says
//                   whether it flew long (`longText`: over the enemies, or down beyond them) or
//                   short (`shortText`)
//
// A volley begins when Tower::canShoot goes from set to clear while the level runs; its shots
// are the player's projectiles then in flight (ObjectPool). It is over when every shot has
// stopped, come down or ended, or after `volleySeconds`.
//
// Lifecycle:
//   OnCreated     the sign and the mark hidden; room for kWatchRoom in each watched list.
//   OnLateUpdate  follows the battle as above; the flashes, the sign's fade and the mark's;
//                 the sign hidden once the level is decided (the end screen says it).
#pragma once

#include <string>
#include <vector>

#include "platform/content/fields.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/ui/text.h"

namespace hs::game {

class Arrow;
class Enemy;
class Stickman;

class VolleyFeedback : public Component {
 public:
  Ref<Text> sign;                   // the word over the battle
  ObjectRef mark;                   // laid on the ground where a missing volley came down
  float signSeconds = 1.6f;         // the sign fades out over this
  float markSeconds = 2.2f;         // the mark fades out over this
  float flashSeconds = 0.16f;       // a body stays white this long
  float volleySeconds = 3.0f;       // a volley is judged at the latest this long after the release
  std::string killText = "击杀!";
  std::string hitText = "命中!";
  std::string helmetText = "破盔!";
  std::string longText = "太远";
  std::string shortText = "太近";
  Color goodColor{0.35f, 1.0f, 0.35f, 1.0f};
  Color missColor{1.0f, 0.55f, 0.25f, 1.0f};

  static void Describe(Fields<VolleyFeedback>& f);

  void OnCreated() override;
  void OnLateUpdate() override;

  // The verdict on a volley that killed, hit and broke nothing, from its shots' flights: long
  // when most went over the enemies' heads at the enemy side's z, or came down beyond it.
  struct Flight {
    bool reached = false;      // got as far as the enemy side's z
    float heightThere = 0.0f;  // world y at that z
    Vec3 end{0.0f};            // where it came down, stopped or ended
  };
  [[nodiscard]] static bool FlewLong(const std::vector<Flight>& flights, float enemyZ, float enemyTop);

 private:
  struct Shot {
    Ref<Arrow> arrow;
    Vec3 last{0.0f};
    Flight flight;
    bool done = false;
  };
  struct Flash {
    Ref<MeshRenderer> renderer;
    Color restore{1.0f};
  };
  void BeginVolley();
  void FollowShots();
  void JudgeVolley();
  void WatchDeaths();
  void WatchBossAndHelmets();
  void FlashBody(const SceneObject& body);
  void ShowSign(const std::string& words, Color colour);
  void HideSign();
  void LayMark(Vec3 at);
  void Fade(float seconds);

  bool couldShoot_ = false;
  bool inVolley_ = false;
  float volleyAge_ = 0.0f;
  int enemiesAtRelease_ = 0;
  int bossHealthAtRelease_ = 0;
  bool helmetBroke_ = false;
  static constexpr size_t kWatchRoom = 16;  // a tower's places and more: the lists never grow in a frame
  std::vector<Shot> shots_;
  std::vector<Ref<Enemy>> enemies_;     // the enemies alive at the last look
  std::vector<Ref<Stickman>> stickmen_; // the player's stickmen alive at the last look
  std::vector<Ref<Enemy>> helmeted_;    // enemies whose helmet was whole at the last look
  int bossHealth_ = 0;
  std::vector<Flash> flashes_;
  float flashLeft_ = 0.0f;
  float signAge_ = -1.0f;   // s since the sign was shown; negative: hidden
  float markAge_ = -1.0f;
};

}  // namespace hs::game
