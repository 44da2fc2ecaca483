/*
 * Turns frame-to-frame differences in the battle into flashes, signs and a ground mark. Each late
 * update compares the current enemies, stickmen, helmets and boss health with the lists and number
 * remembered from the last one, reports what changed, then remembers the new state. A falling
 * Tower::canShoot opens a volley, whose shots are then followed step by step until one verdict
 * closes it. The watchers run before the verdict because it reads what they found, and fading
 * comes last because it ages whatever was shown that frame.
 */
#include "game/tower/volley_feedback.h"

#include <algorithm>

#include "game/camera/cameras_controller.h"
#include "game/enemy/enemy.h"
#include "game/enemy/enemy_tower.h"
#include "game/enemy/moving_boss.h"
#include "game/enemy/object_pool.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"
#include "game/tower/arrow.h"
#include "game/tower/helmet_object_enemy.h"
#include "game/tower/stickman.h"
#include "game/tower/tower.h"
#include "platform/core/scene_object.h"
#include "platform/physics/primitive_colliders.h"

namespace hs::game {
namespace {

constexpr float kGround = 0.0f;          // world y of the field
constexpr float kOverEnemies = 2.2f;     // world units above the enemies' feet that count as over them
constexpr float kBossHeight = 7.0f;      // the walking boss's height

// Visits renderers depth first. An inactive object cuts off its whole subtree, so parts switched
// off are neither flashed nor faded. `fn` is passed down as it is, not forwarded, because it is
// called again for the next child.
template <class Fn>
void EachRenderer(const SceneObject& object, Fn&& fn) {
  if (!object.IsActiveSelf()) return;
  if (auto* r = object.GetComponent<MeshRenderer>()) fn(*r);
  for (int i = 0; i < object.ChildCount(); ++i) EachRenderer(object.Child(i), fn);
}

// The enemy side's object: the enemy tower's, or the walking boss's.
const SceneObject* EnemySide() {
  const LevelManager* level = LevelManager::Instance();
  return level ? level->enemyTowerTransform.Get() : nullptr;
}

// Null when the enemy side has no MovingBoss on it. Looked up anew at each use, so no pointer is
// held from one level to the next.
MovingBoss* Boss() {
  const SceneObject* side = EnemySide();
  return side ? side->GetComponent<MovingBoss>() : nullptr;
}

// An enemy with no helmet, or a helmet with no collider, counts as not whole. It therefore never
// enters `helmeted_` and can't be reported as a break.
bool HelmetWhole(const Enemy& enemy) {
  const HelmetObjectEnemy* helmet = enemy.helmetObject.Get();
  const SphereCollider* sphere = helmet ? helmet->ownCollider.Get() : nullptr;
  return sphere && sphere->IsEnabled();
}

}  // namespace

void VolleyFeedback::Describe(Fields<VolleyFeedback>& f) {
  f.Add("sign", &VolleyFeedback::sign)
      .Add("mark", &VolleyFeedback::mark)
      .Add("signSeconds", &VolleyFeedback::signSeconds)
      .Add("markSeconds", &VolleyFeedback::markSeconds)
      .Add("flashSeconds", &VolleyFeedback::flashSeconds)
      .Add("volleySeconds", &VolleyFeedback::volleySeconds)
      .Add("killText", &VolleyFeedback::killText)
      .Add("hitText", &VolleyFeedback::hitText)
      .Add("helmetText", &VolleyFeedback::helmetText)
      .Add("longText", &VolleyFeedback::longText)
      .Add("shortText", &VolleyFeedback::shortText)
      .Add("goodColor", &VolleyFeedback::goodColor)
      .Add("missColor", &VolleyFeedback::missColor);
}

void VolleyFeedback::OnCreated() {
  HideSign();
  if (SceneObject* m = mark.Get()) m->SetActive(false);
  enemies_.reserve(kWatchRoom);
  stickmen_.reserve(kWatchRoom);
  helmeted_.reserve(kWatchRoom);
}

// A majority vote: two shots over and one under is long, while a tie, or no flights, is short. A
// shot with no recorded crossing is judged by its end z; that covers one that struck something in
// the same step in which it passed the plane.
bool VolleyFeedback::FlewLong(const std::vector<Flight>& flights, float enemyZ, float enemyTop) {
  int over = 0, under = 0;
  for (const Flight& f : flights) {
    const bool beyond = f.reached ? f.heightThere > enemyTop : f.end.z > enemyZ;
    ++(beyond ? over : under);
  }
  return over > under;
}

void VolleyFeedback::OnLateUpdate() {
  const bool playing = Tower::Instance() && !GameManager::win;
  // The release is an edge: set last frame, clear now. `couldShoot_` also needs `playing`, so a
  // flag left set outside play doesn't open a volley when play resumes.
  if (couldShoot_ && !Tower::canShoot && playing) BeginVolley();
  couldShoot_ = Tower::canShoot && playing;
  // Both watchers run while `inVolley_` is still set, so a kill or break on the volley's last
  // frame gets its sign and `helmetBroke_` is up to date for JudgeVolley.
  WatchDeaths();
  WatchBossAndHelmets();
  if (inVolley_) {
    volleyAge_ += DeltaTime();
    FollowShots();
    // True for an empty list too, so a volley that found no shots closes in the frame it began,
    // and JudgeVolley returns without a verdict.
    const bool allDone = std::all_of(shots_.begin(), shots_.end(), [](const Shot& s) { return s.done; });
    if (allDone || volleyAge_ >= volleySeconds) JudgeVolley();
  }
  Fade(DeltaTime());
  if (GameManager::levelDecided) HideSign();  // the end screen says how it went
}

// The negative age matters as much as the alpha: with an age of 0 or more, Fade would work out the
// alpha again and bring the sign back.
void VolleyFeedback::HideSign() {
  if (Text* text = sign.Get()) text->color.a = 0.0f;
  signAge_ = -1.0f;
}

// Takes the counts the verdict is measured against. A volley still open is dropped without a
// verdict, since its shots are cleared here.
void VolleyFeedback::BeginVolley() {
  inVolley_ = true;
  volleyAge_ = 0.0f;
  helmetBroke_ = false;
  shots_.clear();
  const EnemyTower* tower = EnemyTower::Instance();
  enemiesAtRelease_ = tower ? static_cast<int>(tower->enemies.size()) : 0;
  const MovingBoss* boss = Boss();
  bossHealthAtRelease_ = boss ? boss->health : 0;
  const ObjectPool* pool = ObjectPool::Instance();
  if (!pool) return;
  for (const PoolQueue* queue : {&pool->arrowsPool, &pool->spearsPool, &pool->shurikensPool, &pool->axesPool}) {
    for (int i = 0; i < queue->Size(); ++i) {
      SceneObject* object = queue->At(i);
      Arrow* arrow = object && object->IsActiveInScene() ? object->GetComponent<Arrow>() : nullptr;
      // Leaves out pooled projectiles that are idle or have already struck. The list is filled
      // only here, so a projectile that starts flying in a later frame isn't followed.
      if (arrow && !arrow->triggered && arrow->seq.IsAlive())
        shots_.push_back({arrow, arrow->GetTransform().Position(), {}, false});
    }
  }
}

void VolleyFeedback::FollowShots() {
  const SceneObject* side = EnemySide();
  const float enemyZ = side ? side->transform.Position().z : 50.0f;
  for (Shot& s : shots_) {
    if (s.done) continue;
    const Arrow* arrow = s.arrow.Get();
    // The shot is over. If it struck, it ends where it is now; if it is gone or switched off, it
    // ends where it was last seen, as its object may no longer give a useful position.
    if (!arrow || !arrow->IsActiveInScene() || arrow->triggered) {
      if (arrow && arrow->triggered) s.last = arrow->GetTransform().Position();
      s.flight.end = s.last;
      s.done = true;
      continue;
    }
    const Vec3 now = arrow->GetTransform().Position();
    // Finds the height at the enemy plane between two frames. With the plane at z 50, a step from
    // z 48, y 6 to z 52, y 4 gives t = 0.5 and a height of 5. This comes before the ground test,
    // so a step that crosses both records both.
    if (!s.flight.reached && now.z >= enemyZ && s.last.z < enemyZ) {
      const float t = (enemyZ - s.last.z) / std::max(now.z - s.last.z, 1e-4f);
      s.flight.reached = true;
      s.flight.heightThere = s.last.y + t * (now.y - s.last.y);
    }
    // The landing point is interpolated the same way: from y 1 to y -3, t = 0.25, so the shot came
    // down a quarter of the way along the step.
    if (now.y <= kGround && s.last.y > kGround) {
      const float t = (s.last.y - kGround) / std::max(s.last.y - now.y, 1e-4f);
      s.flight.end = s.last + t * (now - s.last);
      s.done = true;
    }
    s.last = now;
  }
}

void VolleyFeedback::JudgeVolley() {
  inVolley_ = false;
  const EnemyTower* tower = EnemyTower::Instance();
  const int kills = tower ? enemiesAtRelease_ - static_cast<int>(tower->enemies.size()) : 0;
  const MovingBoss* boss = Boss();
  const bool bossHit = boss && boss->health < bossHealthAtRelease_;
  // The empty test also protects the division by the number of flights below.
  if (kills > 0 || bossHit || helmetBroke_ || shots_.empty()) return;  // said as it happened
  std::vector<Flight> flights;
  Vec3 sum(0.0f);
  for (Shot& s : shots_) {
    // A shot still flying when time ran out has no end yet, so its last position stands in.
    if (!s.done) s.flight.end = s.last;
    flights.push_back(s.flight);
    sum += s.flight.end;
  }
  const SceneObject* side = EnemySide();
  // Must be the same plane, fallback included, as in FollowShots, because `heightThere` was
  // measured there.
  const float enemyZ = side ? side->transform.Position().z : 50.0f;
  float top = side ? side->transform.Position().y + kBossHeight : 9.0f;
  if (tower) {
    // With a tower, the highest enemy sets the bar: feet at 4 and 6.5 give 8.7. With no enemies
    // left it stays 0.
    top = 0.0f;
    for (const Ref<Enemy>& e : tower->enemies)
      if (const Enemy* enemy = e.Get()) top = std::max(top, enemy->GetTransform().Position().y + kOverEnemies);
  }
  ShowSign(FlewLong(flights, enemyZ, top) ? longText : shortText, missColor);
  LayMark(sum / static_cast<float>(flights.size()));
}

// Looks for the dead in last frame's list, not the tower's current one, so an enemy already taken
// off the tower is still found. The lists are refilled with the living only, so each death is
// reported once.
void VolleyFeedback::WatchDeaths() {
  const EnemyTower* tower = EnemyTower::Instance();
  for (const Ref<Enemy>& e : enemies_) {
    const Enemy* enemy = e.Get();
    if (!enemy || !enemy->isDead) continue;
    FlashBody(enemy->Object());
    if (CamerasController* rig = CamerasController::Instance()) rig->CameraShake();
    if (inVolley_) ShowSign(killText, goodColor);
  }
  enemies_.clear();
  if (tower)
    for (const Ref<Enemy>& e : tower->enemies)
      if (const Enemy* enemy = e.Get(); enemy && !enemy->isDead) enemies_.push_back(e);
  const Tower* own = Tower::Instance();
  for (const Ref<Stickman>& s : stickmen_)
    if (const Stickman* stickman = s.Get(); stickman && stickman->isDead) FlashBody(stickman->Object());
  stickmen_.clear();
  if (own)
    for (const Ref<Stickman>& s : own->stickmans)
      if (const Stickman* stickman = s.Get(); stickman && !stickman->isDead) stickmen_.push_back(s);
}

void VolleyFeedback::WatchBossAndHelmets() {
  if (MovingBoss* boss = Boss()) {
    // Only a fall between two looks counts: 30 to 25 flashes, 25 to 25 does not. The remembered
    // value then follows the boss's health either way.
    if (boss->health < bossHealth_) {
      FlashBody(boss->Object());
      if (inVolley_) ShowSign(hitText, goodColor);
    }
    bossHealth_ = boss->health;
  }
  for (const Ref<Enemy>& e : helmeted_) {
    const Enemy* enemy = e.Get();
    if (!enemy || HelmetWhole(*enemy)) continue;
    FlashBody(enemy->Object());
    // One sign per volley, however many helmets break, though each wearer flashes. Breaks outside
    // a volley leave `helmetBroke_` alone.
    if (inVolley_ && !helmetBroke_) ShowSign(helmetText, goodColor);
    helmetBroke_ = helmetBroke_ || inVolley_;
  }
  helmeted_.clear();
  if (const EnemyTower* tower = EnemyTower::Instance())
    for (const Ref<Enemy>& e : tower->enemies)
      if (const Enemy* enemy = e.Get(); enemy && HelmetWhole(*enemy)) helmeted_.push_back(e);
}

// Saves each colour before whitening and keeps the alpha. All flashes share one timer, so a new
// one keeps earlier bodies white longer.
void VolleyFeedback::FlashBody(const SceneObject& body) {
  EachRenderer(body, [this](MeshRenderer& r) {
    flashes_.push_back({&r, r.material.color});
    r.material.color = Color(1.0f, 1.0f, 1.0f, r.material.color.a);
  });
  flashLeft_ = flashSeconds;
}

// The latest call wins: a helmet break seen in the same frame as a kill replaces its words.
void VolleyFeedback::ShowSign(const std::string& words, Color colour) {
  Text* text = sign.Get();
  if (!text) return;
  text->text = words;
  text->color = colour;
  signAge_ = 0.0f;
}

void VolleyFeedback::LayMark(Vec3 at) {
  SceneObject* m = mark.Get();
  if (!m) return;
  // Slightly above the field, so that the two surfaces don't coincide.
  m->transform.SetPosition(Vec3(at.x, kGround + 0.04f, at.z));
  m->SetActive(true);
  markAge_ = 0.0f;
}

void VolleyFeedback::Fade(float seconds) {
  if (flashLeft_ > 0.0f && (flashLeft_ -= seconds) <= 0.0f) {
    // Restores in the order saved. If a body of colour (0.2, 0.4, 0.9) was flashed twice, the
    // first entry brings that back, and the second, which saved white, then fails the test and is
    // skipped.
    for (const Flash& f : flashes_)
      if (MeshRenderer* r = f.renderer.Get(); r && r->material.color.r == 1.0f && r->material.color.g == 1.0f)
        r->material.color = f.restore;  // unless something (death) has dressed it since
    flashes_.clear();
  }
  if (Text* text = sign.Get(); text && signAge_ >= 0.0f) {
    signAge_ += seconds;
    // With signSeconds 1.6, an age of 0.8 gives left 0.5 and alpha 1; an age of 1.2 gives 0.25 and
    // alpha 0.5. The lower bound avoids dividing by zero.
    const float left = 1.0f - signAge_ / std::max(signSeconds, 1e-3f);
    text->color.a = std::clamp(left * 2.0f, 0.0f, 1.0f);  // full for half its time, then fading
    if (left <= 0.0f) signAge_ = -1.0f;
  }
  if (SceneObject* m = mark.Get(); m && markAge_ >= 0.0f) {
    markAge_ += seconds;
    const float left = std::clamp(1.0f - markAge_ / std::max(markSeconds, 1e-3f), 0.0f, 1.0f);
    // Unlike the sign, the mark fades from the start: halfway through its time the alpha is 0.425.
    EachRenderer(*m, [left](MeshRenderer& r) { r.material.color.a = 0.85f * left; });
    if (left <= 0.0f) {
      m->SetActive(false);
      markAge_ = -1.0f;
    }
  }
}

}  // namespace hs::game
