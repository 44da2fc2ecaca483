/*
 * Keeps queues of reusable projectiles and effects, so that a battle creates new objects only when
 * no free one is at hand. A constant table describes each kind, and two functions serve them all:
 * Fill makes the inactive stock on activation, Get hands out one object. They share the queue
 * order, in which used objects move to the back, so Get judges by the front whether to reuse or
 * create. An object is given back by being made inactive, without leaving its queue; a level
 * refresh or restart takes back all that still exist.
 */
#include "game/enemy/object_pool.h"

#include "game/flow/game_events.h"
#include "platform/content/template.h"
#include "platform/core/log.h"

namespace hs::game {

// One line of the pool table.
struct ObjectPool::Row {
  // Pointers to members name the pool fields a kind uses, so Fill and Get read their current
  // values through this->*.
  PoolQueue ObjectPool::*queue;
  TemplateRef ObjectPool::*templ;
  int ObjectPool::*amount;    // made at start, and the gate
  int ObjectPool::*cap;       // nullptr: the fixed cap below
  int fixedCap;               // -1: no cap
  ObjectRef ObjectPool::*parent;
  bool reparent;              // re-parent on reuse
};

// The create and get functions below pick rows by position, so a moved or inserted row means
// changing both sets of indices. Some settings are shared: aditionalWeaponsAmount at 0 shuts six
// pools, the spears, shurikens and axes of both sides. A shared cap still applies to each queue on
// its own, not to their total.
const ObjectPool::Row ObjectPool::kRows[11] = {
    {&ObjectPool::arrowsPool, &ObjectPool::arrowTemplate, &ObjectPool::arrowsAmount, &ObjectPool::maxArrowsCount, 0, &ObjectPool::arrowsTr, true},
    {&ObjectPool::spearsPool, &ObjectPool::spearTemplate, &ObjectPool::aditionalWeaponsAmount, &ObjectPool::maxArrowsCount, 0, &ObjectPool::arrowsTr, true},
    {&ObjectPool::shurikensPool, &ObjectPool::shurikenTemplate, &ObjectPool::aditionalWeaponsAmount, &ObjectPool::maxArrowsCount, 0, &ObjectPool::arrowsTr, true},
    {&ObjectPool::axesPool, &ObjectPool::axeTemplate, &ObjectPool::aditionalWeaponsAmount, &ObjectPool::maxArrowsCount, 0, &ObjectPool::arrowsTr, true},
    {&ObjectPool::enemyArrowsPool, &ObjectPool::enemyArrowTemplate, &ObjectPool::arrowsAmount, &ObjectPool::maxEnemiesArrowsCount, 0, &ObjectPool::enemyArrowsTr, true},
    {&ObjectPool::enemySpearsPool, &ObjectPool::enemySpearTemplate, &ObjectPool::aditionalWeaponsAmount, &ObjectPool::maxEnemiesArrowsCount, 0, &ObjectPool::enemyArrowsTr, true},
    {&ObjectPool::enemyShurikensPool, &ObjectPool::enemyShurikenTemplate, &ObjectPool::aditionalWeaponsAmount, &ObjectPool::maxEnemiesArrowsCount, 0, &ObjectPool::enemyArrowsTr, true},
    {&ObjectPool::enemyAxesPool, &ObjectPool::enemyAxeTemplate, &ObjectPool::aditionalWeaponsAmount, &ObjectPool::maxEnemiesArrowsCount, 0, &ObjectPool::enemyArrowsTr, true},
    {&ObjectPool::bloodVFXPool, &ObjectPool::bloodVFX, &ObjectPool::bloodVFXAmount, nullptr, kBloodCap, &ObjectPool::bloodTr, false},
    {&ObjectPool::bossBloodVFXPool, &ObjectPool::bossBloodVFX, &ObjectPool::bloodVFXAmount, nullptr, kBloodCap, &ObjectPool::bloodTr, false},
    {&ObjectPool::smokeVFXPool, &ObjectPool::smokeVFX, &ObjectPool::smokeVFXAmount, nullptr, -1, &ObjectPool::smokeTr, false},
};

void ObjectPool::Describe(Fields<ObjectPool>& f) {
  // Every amount is made when the pool starts and every cap may be reached: a few hundred at
  // most in any battle, so a thousand is a typing mistake, not a bigger battle.
  constexpr FieldRange kPoolSize{0, 1000};
  f.Add("maxArrowsCount", &ObjectPool::maxArrowsCount, kPoolSize)
      .Add("maxEnemiesArrowsCount", &ObjectPool::maxEnemiesArrowsCount, kPoolSize)
      .Add("arrowTemplate", &ObjectPool::arrowTemplate)
      .Add("spearTemplate", &ObjectPool::spearTemplate)
      .Add("shurikenTemplate", &ObjectPool::shurikenTemplate)
      .Add("axeTemplate", &ObjectPool::axeTemplate)
      .Add("enemyArrowTemplate", &ObjectPool::enemyArrowTemplate)
      .Add("enemySpearTemplate", &ObjectPool::enemySpearTemplate)
      .Add("enemyShurikenTemplate", &ObjectPool::enemyShurikenTemplate)
      .Add("enemyAxeTemplate", &ObjectPool::enemyAxeTemplate)
      .Add("arrowsAmount", &ObjectPool::arrowsAmount, kPoolSize)
      .Add("aditionalWeaponsAmount", &ObjectPool::aditionalWeaponsAmount, kPoolSize)
      .Add("bloodVFX", &ObjectPool::bloodVFX)
      .Add("bossBloodVFX", &ObjectPool::bossBloodVFX)
      .Add("bloodVFXAmount", &ObjectPool::bloodVFXAmount, kPoolSize)
      .Add("smokeVFX", &ObjectPool::smokeVFX)
      .Add("smokeVFXAmount", &ObjectPool::smokeVFXAmount, kPoolSize)
      .Add("arrowsTr", &ObjectPool::arrowsTr)
      .Add("enemyArrowsTr", &ObjectPool::enemyArrowsTr)
      .Add("bloodTr", &ObjectPool::bloodTr)
      .Add("smokeTr", &ObjectPool::smokeTr);
}

void ObjectPool::OnActivated() {
  GameEvents::RefreshLevel.Register<&ObjectPool::ReturnObjectsToPool>(*this);
  GameEvents::RestartLevel.Register<&ObjectPool::ReturnObjectsToPool>(*this);
  CreateArrowsPool();
  CreateSpearsPool();
  CreateShurikensPool();
  CreateAxesPool();
  CreateEnemyArrowsPool();
  CreateEnemySpearsPool();
  CreateEnemyShurikensPool();
  CreateEnemyAxesPool();
  CreateBloodVFXPool();
  CreateBossBloodVFXPool();
  CreateSmokeVFXPool();
}

void ObjectPool::OnDeactivated() {
  GameEvents::RefreshLevel.Unregister<&ObjectPool::ReturnObjectsToPool>(*this);
  GameEvents::RestartLevel.Unregister<&ObjectPool::ReturnObjectsToPool>(*this);
}

void ObjectPool::Fill(const Row& row) {
  const TemplateRef& templ = this->*row.templ;
  if (!templ) return;  // no template, no objects; the gate then decides what Get returns
  for (int i = 0; i < this->*row.amount; ++i) {
    SceneObject& copy = templ->Instantiate(GetScene(), (this->*row.parent).Get());
    // Inactive is what marks an object as free. Left active, the copy would look busy to Get,
    // which would then create another.
    copy.SetActive(false);
    (this->*row.queue).Append(copy);
  }
}

void ObjectPool::CreateArrowsPool() { Fill(kRows[0]); }
void ObjectPool::CreateSpearsPool() { Fill(kRows[1]); }
void ObjectPool::CreateShurikensPool() { Fill(kRows[2]); }
void ObjectPool::CreateAxesPool() { Fill(kRows[3]); }
void ObjectPool::CreateEnemyArrowsPool() { Fill(kRows[4]); }
void ObjectPool::CreateEnemySpearsPool() { Fill(kRows[5]); }
void ObjectPool::CreateEnemyShurikensPool() { Fill(kRows[6]); }
void ObjectPool::CreateEnemyAxesPool() { Fill(kRows[7]); }
void ObjectPool::CreateBloodVFXPool() { Fill(kRows[8]); }
void ObjectPool::CreateBossBloodVFXPool() { Fill(kRows[9]); }
void ObjectPool::CreateSmokeVFXPool() { Fill(kRows[10]); }

SceneObject* ObjectPool::Get(const Row& row) {
  // The amount is also a switch: at 0 the kind hands out nothing, even with a template; at 1 or
  // more the queue can grow past the amount on demand.
  if (this->*row.amount < 1) return nullptr;
  PoolQueue& queue = this->*row.queue;
  SceneObject* parent = (this->*row.parent).Get();
  // A pooled object is never destroyed by the game; one that was anyway (a level destroyed
  // before the pool took it back) leaves its queue when it reaches the front.
  while (!queue.Empty() && !queue.Front()) {
    log::Warn("[pool] a pooled object was destroyed; dropped from its queue");
    queue.RemoveFront();
  }
  const int cap = row.cap ? this->*row.cap : row.fixedCap;
  // The comparison is strict, so growth stops at one above the cap. With amount 1 and cap 2, three
  // calls with nothing given back leave three busy objects; the fourth finds 3 > 2 and takes back
  // the one handed out first.
  if (cap >= 0 && queue.Size() > cap) {
    // Only objects that still exist count against the cap: destroyed ones further back must
    // not make the pool take a busy object from its user.
    if (const int dropped = queue.RemoveDestroyed())
      log::Warn("[pool] {} pooled objects were destroyed; dropped from their queue", dropped);
    // Measured again, since dropping destroyed entries may have brought the queue within its cap.
    // The loop above has made sure that the front exists. Once inactive, it falls through to the
    // reuse below.
    if (queue.Size() > cap) queue.Front()->SetActive(false);
  }
  // An active front is taken to mean that the whole queue is busy. With A busy in front and B free
  // behind it, a new C is made; B gets its turn only once A has left the front.
  if (queue.Empty() || queue.Front()->IsActiveInScene()) {
    const TemplateRef& templ = this->*row.templ;
    if (!templ) return nullptr;  // a pool without a template has nothing to hand out
    SceneObject& copy = templ->Instantiate(GetScene(), parent);
    queue.Append(copy);
    return &copy;
  }
  SceneObject* front = queue.Front();
  // Moving it to the back keeps the queue ordered by last use, on which both the busy test and the
  // cap rely.
  queue.MoveFrontToBack();
  front->SetActive(true);
  // A projectile may still hang on what it last stuck to, so it is brought back under the pool's
  // parent; effects skip this step.
  if (row.reparent) front->SetParent(parent, true);
  return front;
}

SceneObject* ObjectPool::GetArrow() { return Get(kRows[0]); }
SceneObject* ObjectPool::GetSpear() { return Get(kRows[1]); }
SceneObject* ObjectPool::GetShuriken() { return Get(kRows[2]); }
SceneObject* ObjectPool::GetAxe() { return Get(kRows[3]); }
SceneObject* ObjectPool::GetEnemyArrow() { return Get(kRows[4]); }
SceneObject* ObjectPool::GetEnemySpear() { return Get(kRows[5]); }
SceneObject* ObjectPool::GetEnemyShuriken() { return Get(kRows[6]); }
SceneObject* ObjectPool::GetEnemyAxe() { return Get(kRows[7]); }
SceneObject* ObjectPool::GetBloodVFX() { return Get(kRows[8]); }
SceneObject* ObjectPool::GetBossBloodVFX() { return Get(kRows[9]); }
SceneObject* ObjectPool::GetSmokeVFX() { return Get(kRows[10]); }

void ObjectPool::ReturnObjectsToPool() {
  for (const Row& row : kRows) {
    PoolQueue& queue = this->*row.queue;
    SceneObject* parent = (this->*row.parent).Get();
    // Destroyed entries are skipped here and left for Get to drop, so the size stays fixed during
    // the walk.
    for (int i = 0; i < queue.Size(); ++i)
      if (SceneObject* o = queue.At(i)) {
        // Taken off the level's objects first: a projectile still attached to one would be
        // destroyed along with it.
        o->SetParent(parent, true);
        o->SetActive(false);
      }
  }
}

}  // namespace hs::game
