/*
 * Turns the current state of the scene into what a player could see: words and buttons of the
 * interface, and bodies as pixel positions with their depth. Look rebuilds the whole snapshot, and
 * the lookups then answer from it alone. Pointers returned by FindText and ButtonAt therefore hold
 * only until the next Look.
 */
#include "app/bot/screen_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/collection/hole_center.h"
#include "game/collection/running_stickman.h"
#include "game/enemy/enemy.h"
#include "game/enemy/moving_boss.h"
#include "game/tower/arrow.h"
#include "game/tower/trajectory_renderer.h"
#include "platform/camera/camera_brain.h"
#include "platform/core/scene_object.h"
#include "platform/graphics/trail_renderer.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"

namespace hs::app {

namespace {

// Where a body is: its first part (the pelvis of the humanoid rig), which a limp body carries
// along, else its object.
template <class T>
Vec3 BodyPosition(const T& who) {
  const Rigidbody* first = who.rbs.empty() ? nullptr : who.rbs.front().Get();
  return first ? first->GetTransform().Position() : who.GetTransform().Position();
}

// Grey, as the dead are drawn: no colour to speak of.
bool LooksGrey(Color c) {
  // The spread between the strongest and weakest channel decides: (0.50, 0.55, 0.60) spreads 0.10
  // and is grey, (0.8, 0.2, 0.2) spreads 0.6 and is not. Black and white count as grey too.
  const float most = std::max({c.r, c.g, c.b});
  const float least = std::min({c.r, c.g, c.b});
  return most - least < 0.12f;
}

// The colour a fighter's body is drawn in.
std::optional<Color> BodyColour(const game::Enemy& enemy) {
  // The first skin whose first part still exists speaks for the whole body.
  for (const Ref<RigSkin>& skin : enemy.renderers)
    if (const RigSkin* s = skin.Get(); s && !s->Parts().empty())
      if (const MeshRenderer* part = s->Parts().front().Get()) return part->material.color;
  // Without a colour the enemy cannot be told dead, so LookAtTheWorld keeps it.
  return std::nullopt;
}

}  // namespace

void ScreenView::Look(Scene& scene) {
  // The brain and screen size come first because InView projects with one and clips against the
  // other.
  brain_ = &scene.Module<CameraBrain>();
  screen = brain_->ScreenSize();
  LookAtTheInterface(scene);
  LookAtTheWorld(scene);
}

void ScreenView::LookAtTheInterface(Scene& scene) {
  texts.clear();
  buttons.clear();
  UiLayout& layout = scene.Module<UiLayout>();
  layout.Refresh();  // as the renderer lays it out before it draws
  for (const UiItem& item : layout.Items()) {
    const SceneObject& object = item.rect->Object();
    // The two alphas multiply: an item at 0.5 with a text colour at 0.8 is listed at 0.4. Faded
    // texts stay listed, and the reader sets the threshold.
    if (const Text* text = object.GetComponent<Text>(); text && text->IsEnabled() && !text->text.empty())
      texts.push_back({text->text, item.rect->Screen(), item.alpha * text->color.a});
    // The cast gives null for a target of another type or none at all. Buttons that cannot be
    // pressed are left out, so ButtonAt can find one beneath them.
    if (const Button* button = dynamic_cast<const Button*>(item.target); button && button->interactable)
      buttons.push_back({item.rect->Screen(), item.alpha});
  }
}

void ScreenView::LookAtTheWorld(Scene& scene) {
  stickmen.clear();
  enemies.clear();
  aimDots.clear();
  projectiles.clear();
  // The hole has to be measured before the stickmen, which are tested against its radius below.
  hole.reset();
  boss.reset();
  for (const game::HoleCenter* h : scene.ActiveOf<game::HoleCenter>()) {
    const SphereCollider* sphere = h->sphereCollider.Get();
    if (!sphere) continue;
    const Vec3 centre = h->GetTransform().Position();
    // A sphere of radius 0.45 at scale 2 gives 0.45 * 2 / 0.9 = 1.0 world units.
    const float reach = sphere->Radius() * h->GetTransform().LossyScale().x / 0.9f;  // the sphere is 0.9 of the opening
    // The radius in pixels is the horizontal gap between the projected centre and a point on the
    // rim along world x. If either lies off the screen, no hole is reported.
    const std::optional<Sighting> c = InView(centre), side = InView(centre + Vec3(reach, 0.0f, 0.0f));
    if (c && side) hole = HoleSighting{c->at, std::abs(side->at.x - c->at.x)};
    // Only the first hole with a collider counts, even when it is out of view.
    break;
  }
  for (const game::RunningStickman* s : scene.ActiveOf<game::RunningStickman>()) {
    const std::optional<Sighting> seen = InView(BodyPosition(*s));
    // One already tipping into the hole is as good as caught.
    if (seen && !(hole && glm::distance(seen->at, hole->at) < hole->radius)) stickmen.push_back(*seen);
  }
  for (const game::Enemy* e : scene.ActiveOf<game::Enemy>()) {
    const std::optional<Color> colour = BodyColour(*e);
    if (colour && LooksGrey(*colour)) continue;
    if (const std::optional<Sighting> seen = InView(BodyPosition(*e) + Vec3(0.0f, 0.3f, 0.0f))) enemies.push_back(*seen);
  }
  for (const game::MovingBoss* b : scene.ActiveOf<game::MovingBoss>()) {
    // A fallen boss lies on the ground: its pelvis below a quarter of its height (the rig is
    // 1.8 units tall at scale 1).
    const Vec3 body = BodyPosition(*b);
    // At scale 2 the limit is 0.25 * 1.8 * 2 = 0.9, measured from world height 0, not from the
    // ground under the boss.
    if (body.y < 0.25f * 1.8f * b->GetTransform().LossyScale().y) continue;
    if (const std::optional<Sighting> seen = InView(body)) boss = *seen;
  }
  if (const game::TrajectoryRenderer* aim = game::TrajectoryRenderer::Instance(); aim && aim->IsActiveInScene())
    for (const Ref<MeshRenderer>& dot : aim->trajectoryPoint)
      if (const MeshRenderer* d = dot.Get(); d && d->IsEnabled() && d->IsActiveInScene())
        if (const std::optional<Sighting> seen = InView(d->GetTransform().Position())) aimDots.push_back(*seen);
  for (const game::Arrow* a : scene.ActiveOf<game::Arrow>()) {
    const TrailRenderer* trail = a->trailRenderer.Get();
    if (!trail || !trail->IsEnabled()) continue;  // stuck in something, or not shot
    if (const std::optional<Sighting> seen = InView(a->GetTransform().Position())) projectiles.push_back(*seen);
  }
}

std::optional<Sighting> ScreenView::InView(Vec3 world) const {
  const Vec3 p = brain_->WorldToScreen(world);
  // The depth test is needed as well as the edges, since a point behind the camera can still
  // project to coordinates inside the screen.
  if (p.z < CameraBrain::kNearPlane || p.x < 0.0f || p.y < 0.0f || p.x > screen.x || p.y > screen.y) return std::nullopt;
  return Sighting{Vec2(p.x, p.y), p.z};
}

// The whole text must match, and the first match in layout order wins. A minAlpha of 0 finds even
// a fully faded label.
const ShownText* ScreenView::FindText(std::string_view text, float minAlpha) const {
  for (const ShownText& t : texts)
    if (t.text == text && t.alpha >= minAlpha) return &t;
  return nullptr;
}

// Reads "7" as {7, 0} and "10 / 12" as {10, 12}, so an `of` of 0 marks a plain number. Other text
// after the number, as in "7x" or "10/12", gives none.
std::optional<ScreenView::Count> ScreenView::ReadCount(std::string_view text) {
  const std::string s(text);
  char* end = nullptr;
  const long value = std::strtol(s.c_str(), &end, 10);
  if (end == s.c_str()) return std::nullopt;
  Count c{static_cast<int>(value), 0};
  // This view points into the local copy `s`, which must outlive it.
  const std::string_view rest(end);
  if (rest.empty()) return c;
  // Matching all three characters first also ensures that end + 3 stays within the string.
  if (rest.substr(0, 3) != " / ") return std::nullopt;
  char* last = nullptr;
  const char* of = end + 3;
  c.of = static_cast<int>(std::strtol(of, &last, 10));
  // Rejects a missing second number, as in "10 / ", and anything trailing it.
  if (last == of || *last != '\0') return std::nullopt;
  return c;
}

const ShownButton* ScreenView::ButtonAt(Vec2 pixels) const {
  // Later buttons are drawn over earlier ones.
  for (auto b = buttons.rbegin(); b != buttons.rend(); ++b)
    if (b->rect.Contains(pixels)) return &*b;
  // With null, the bot taps the centre of the label instead.
  return nullptr;
}

}  // namespace hs::app
