#include "app/bot/autoplayer.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/camera_brain.h"
#include "platform/input/input.h"

namespace hs::app {

namespace {

// What the interface says, as the player reads it.
constexpr const char* kSwipeToStart = "滑动开始";
constexpr const char* kBossBanner = "BOSS来袭!";
constexpr const char* kAimHint = "按住拖动瞄准, 松手发射";
constexpr const char* kNext = "下一关";
constexpr const char* kRetry = "重试";
constexpr const char* kMerge = "合并";
constexpr const char* kLevelLabel = "关卡 ";

// Reading and reacting.
constexpr double kReadLobby = 1.0;      // s on the lobby before the first press
constexpr double kReadField = 0.5;      // s on a new level's field before the first press
constexpr double kNothingInView = 4.0;  // s without a stickman in view before merging
constexpr double kCollectAtMost = 60.0;  // s of collecting before merging with what is caught
constexpr double kRoamLeg = 1.5;        // s of one leg of roaming
constexpr double kEndPause = 1.0;       // s on a faded-in end screen before its button

// The joystick. Deflections are shares of the screen's width; a full one reaches past the
// stick's range, whatever the screen.
constexpr float kFullDeflection = 0.16f;
constexpr float kSlowWithin = 0.055f;   // share of the width within which it steers gently

// Aiming, in viewport heights of the finger at the release (a third and up: the flattest).
constexpr Vec2 kAimPress{0.5f, 0.1f};
constexpr float kAimX = 0.54f;
constexpr float kFlat = 0.34f;          // flat into the ground (the plan Lose)
constexpr float kAimStep = 0.03f;       // between two heights tried
constexpr float kLead = 0.035f;         // flatter per volley at a walking boss that was hit
constexpr int kGoodWake = 6;            // power a waking volley takes off the boss to be kept
constexpr float kLowestAim = 0.03f;
constexpr float kHighestAim = 0.33f;
constexpr double kHoldAim = 0.4;        // s the aim is held before letting go
constexpr double kRetryPress = 0.4;     // s after a press that showed no dots
constexpr double kNextVolley = 5.2;     // s after a release before pressing again
constexpr double kVerdictAfter = 2.4;   // s after a release: the volley has told by then

}  // namespace

Autoplayer::Autoplayer(Scene& scene, Options options, TryEnded onTryEnded)
    : scene_(scene), options_(options), onTryEnded_(std::move(onTryEnded)) {
  tryStart_ = phaseStart_ = scene_.GetClock().Time();
  hook_ = scene_.AddStageHook(Stage::Draw, [this](float) { OnFrame(); });
}

Autoplayer::~Autoplayer() { scene_.RemoveStageHook(hook_); }

void Autoplayer::OnFrame() {
  if (Stopped()) return;
  const double now = scene_.GetClock().Time();
  if (lastLook_ >= 0.0 && now - lastLook_ < kLookInterval - 1e-6) return;
  lastLook_ = now;
  view_.Look(scene_);
  Decide(now);
}

void Autoplayer::Decide(double now) {
  if (phase_ == Phase::End) return End(now);
  if (CheckEnd(now)) return;
  if (now - tryStart_ > kMostTrySeconds) {
    try_.stuck = true;
    try_.seconds = now - tryStart_;
    onTryEnded_(try_);
    phase_ = Phase::Stopped;
    return;
  }
  switch (phase_) {
    case Phase::Start: return Start(now);
    case Phase::Collect: return Collect(now);
    case Phase::Merge: return Merge(now);
    case Phase::Battle: return Battle(now);
    case Phase::End:
    case Phase::Stopped: return;
  }
}

// [SECTION] Starting a level

void Autoplayer::Start(double now) {
  const double waited = now - phaseStart_;
  const bool lobby = view_.FindText(kSwipeToStart) != nullptr;
  bossLevel_ = bossLevel_ || view_.FindText(kBossBanner) != nullptr;
  const bool field = Counter().has_value() && view_.hole.has_value();
  if ((lobby && waited >= kReadLobby) || (!lobby && field && waited >= kReadField)) {
    Hold(origin_);
    phase_ = Phase::Collect;
    phaseStart_ = now;
    lastStickmanSeen_ = now;
  }
}

// [SECTION] Collecting

void Autoplayer::Collect(double now) {
  if (const std::optional<int> level = LevelNumber()) try_.level = *level;
  if (HandedOver(now)) return;
  const std::optional<ScreenView::Count> counter = Counter();
  if (counter) try_.collected = counter->value;
  const int caught = counter ? counter->value : 0;
  const bool full = counter && counter->of > 0 && caught >= counter->of;
  const bool enough = options_.plan == Plan::Lose ? caught >= 1 : full;
  const bool givenUp = caught > 0 && (now - lastStickmanSeen_ > kNothingInView || now - phaseStart_ > kCollectAtMost);
  if (enough || givenUp) {
    phase_ = Phase::Merge;
    phaseStart_ = now;
    return Merge(now);
  }
  if (!view_.hole) return;
  if (const std::optional<Vec2> target = NearestStickman()) {
    lastStickmanSeen_ = now;
    SteerTowards(*target, now);
  } else {
    Roam(now);
  }
}

std::optional<Vec2> Autoplayer::NearestStickman() const {
  std::optional<Vec2> best;
  float bestDistance = 0.0f;
  for (const Sighting& s : view_.stickmen) {
    const float d = glm::distance(s.at, view_.hole->at);
    if (!best || d < bestDistance) {
      best = s.at;
      bestDistance = d;
    }
  }
  return best;
}

// Drags the stick from where it was pressed in the direction of `pixels` as seen from the
// hole: right on the screen is right on the field, up is away.
void Autoplayer::SteerTowards(Vec2 pixels, double /*now*/) {
  if (!view_.hole) return;
  Vec2 d = pixels - view_.hole->at;
  d.y = -d.y;
  const float length = glm::length(d);
  if (length < 2.0f) return;
  const float width = view_.screen.x;
  const float deflection = kFullDeflection * std::min(1.0f, length / (kSlowWithin * width));
  d /= length;
  Hold(origin_ + Vec2(d.x * deflection, d.y * deflection * width / view_.screen.y));
}

// Nothing to chase in view: legs up the field and back, one side and the other.
void Autoplayer::Roam(double now) {
  static constexpr Vec2 kLegs[] = {{-0.6f, 1.0f}, {0.6f, 1.0f}, {0.6f, -1.0f}, {-0.6f, -1.0f}};
  if (now - roamTurn_ >= kRoamLeg) {
    roamTurn_ = now;
    roamLeg_ = (roamLeg_ + 1) % 4;
  }
  const Vec2 d = glm::normalize(kLegs[roamLeg_]);
  const float width = view_.screen.x;
  Hold(origin_ + Vec2(d.x * kFullDeflection, d.y * kFullDeflection * width / view_.screen.y));
}

// [SECTION] Merging

void Autoplayer::Merge(double now) {
  if (HandedOver(now)) return;
  const ShownText* label = MergeLabel();
  const std::optional<ScreenView::Count> counter = Counter();
  if (counter && counter->value == 0) {  // nothing to hand over: the area lets the hole through
    phase_ = Phase::Collect;
    phaseStart_ = now;
    return;
  }
  if (label) {
    SteerTowards(label->rect.Center(), now);
  } else if (view_.hole) {
    SteerTowards(view_.hole->at - Vec2(0.0f, 0.2f * view_.screen.y), now);  // up the field
  }
}

// The "合并" label over the merge area, while it is on the screen.
const ShownText* Autoplayer::MergeLabel() const {
  const ShownText* label = view_.FindText(kMerge, 0.0f);
  const ScreenRect screen{Vec2(0.0f), view_.screen};
  return label && screen.Contains(label->rect.Center()) ? label : nullptr;
}

// The label fades as the tower starts taking the stickmen: the collection is over, whether the
// hole was driven in on purpose or ran in while chasing one.
bool Autoplayer::HandedOver(double now) {
  const ShownText* label = MergeLabel();
  const std::optional<ScreenView::Count> counter = Counter();
  if (!label || label->alpha >= 0.5f || !counter || counter->value == 0) return false;
  Pointer("up", finger_);
  phase_ = Phase::Battle;
  phaseStart_ = now;
  hintSeen_ = false;
  aim_ = Aim::Waiting;
  return true;
}

// [SECTION] The battle

void Autoplayer::Battle(double now) {
  if (!hintSeen_) {
    if (!view_.FindText(kAimHint)) return;
    hintSeen_ = true;
    nextPress_ = now + 0.3;
  }
  if (verdictAt_ >= 0.0 && now >= verdictAt_) {
    const std::optional<int> power = EnemyPower();
    Verdict(power && powerAtRelease_ ? *powerAtRelease_ - *power : 0);
    verdictAt_ = -1.0;
  }
  switch (aim_) {
    case Aim::Waiting:
      if (now >= nextPress_) {
        aimY_ = NextAim();
        Pointer("down", kAimPress);
        aim_ = Aim::Pressed;
        aimStart_ = now;
      }
      break;
    case Aim::Pressed:
      if (!view_.aimDots.empty()) {  // the press took: drag to the height
        Pointer("move", Vec2(kAimX, aimY_));
        aim_ = Aim::Holding;
        aimStart_ = now;
      } else {
        Pointer("up", kAimPress);
        aim_ = Aim::Waiting;
        nextPress_ = now + kRetryPress;
      }
      break;
    case Aim::Holding:
      if (now - aimStart_ >= kHoldAim) {
        Pointer("up", Vec2(kAimX, aimY_));
        ++try_.volleys;
        powerAtRelease_ = EnemyPower();
        verdictAt_ = now + kVerdictAfter;
        lastAimY_ = aimY_;
        aim_ = Aim::Waiting;
        nextPress_ = now + kNextVolley;
      }
      break;
  }
}

float Autoplayer::NextAim() const {
  // To lose: flat into the ground, once the walking boss (which stands until it is hit) is awake.
  if (options_.plan == Plan::Lose && (!bossLevel_ || bossWoken_)) return kFlat;
  // A walking boss comes a volley's march nearer: lead it with a flatter shot.
  if (lastHit_) return bossWoken_ ? std::min(kHighestAim, lastAimY_ + kLead) : lastAimY_;
  return Untried().value_or(Best());
}

// Where the search starts: at a tower the height that last told; at a standing boss the one of
// the waking volleys so far that took most off it, or a step beside it while that was little.
float Autoplayer::Best() const {
  if (!bossLevel_) return bestAimY_;
  const auto best = std::max_element(wakeShots_.begin(), wakeShots_.end(),
                                     [](const WakeShot& a, const WakeShot& b) { return a.damage < b.damage; });
  if (best == wakeShots_.end()) return bestAimY_;
  if (best->damage >= kGoodWake) return best->aim;
  for (const float side : {1.0f, -1.0f}) {
    const float y = best->aim + side * kAimStep;
    const bool tried = std::any_of(wakeShots_.begin(), wakeShots_.end(),
                                   [y](const WakeShot& w) { return std::abs(w.aim - y) < 0.5f * kAimStep; });
    if (!tried && y >= kLowestAim && y <= kHighestAim) return y;
  }
  return best->aim;
}

// The height nearest the one that last told that has not missed since: the best, then a step
// flatter, a step steeper, two steps flatter...
std::optional<float> Autoplayer::Untried() const {
  const int steps = static_cast<int>((kHighestAim - kLowestAim) / kAimStep) + 1;
  for (int k = 0; k <= steps; ++k) {
    for (const int side : {1, -1}) {
      const float y = Best() + static_cast<float>(side * k) * kAimStep;
      const bool missed = std::any_of(misses_.begin(), misses_.end(),
                                      [y](float m) { return std::abs(m - y) < 0.5f * kAimStep; });
      if (y >= kLowestAim && y <= kHighestAim && !missed) return y;
      if (k == 0) break;
    }
  }
  return std::nullopt;
}

void Autoplayer::Verdict(int damage) {
  const bool hit = damage > 0;
  lastHit_ = hit;
  if (hit) {
    if (!bossLevel_) bestAimY_ = lastAimY_;
    if (bossLevel_ && !bossWoken_) wakeShots_.push_back({lastAimY_, damage});
    bossWoken_ = bossWoken_ || bossLevel_;
    misses_.clear();
    return;
  }
  misses_.push_back(lastAimY_);
  if (!Untried()) misses_.clear();  // every height missed: search again
}

// [SECTION] The end of a level

bool Autoplayer::CheckEnd(double now) {
  const bool won = view_.FindText(kNext, 0.05f) != nullptr;
  if (!won && !view_.FindText(kRetry, 0.05f)) return false;
  if (down_) Pointer("up", finger_);
  try_.won = won;
  try_.seconds = now - tryStart_;
  phase_ = Phase::End;
  endSeen_ = now;
  return true;
}

void Autoplayer::End(double now) {
  const ShownText* label = view_.FindText(try_.won ? kNext : kRetry, 0.95f);
  if (!label || now - endSeen_ < kEndPause) return;
  if (!onTryEnded_(try_)) {
    phase_ = Phase::Stopped;
    return;
  }
  const ShownButton* button = view_.ButtonAt(label->rect.Center());
  const Vec2 at = ToViewport(button ? button->rect.Center() : label->rect.Center());
  Pointer("down", at);
  Pointer("up", at);
  try_ = {};
  tryStart_ = now;
  phase_ = Phase::Start;
  phaseStart_ = now;
  misses_.clear();
  lastHit_ = false;
  bossWoken_ = false;
  bossLevel_ = false;
  verdictAt_ = -1.0;
}

// [SECTION] Reading the interface

std::optional<ScreenView::Count> Autoplayer::Counter() const {
  for (const ShownText& t : view_.texts)
    if (t.alpha >= 0.5f)
      if (const std::optional<ScreenView::Count> c = ScreenView::ReadCount(t.text); c && c->of > 0) return c;
  return std::nullopt;
}

std::optional<int> Autoplayer::LevelNumber() const {
  for (const ShownText& t : view_.texts)
    if (t.alpha >= 0.5f && t.text.rfind(kLevelLabel, 0) == 0)
      if (const std::optional<ScreenView::Count> n = ScreenView::ReadCount(t.text.substr(std::string(kLevelLabel).size())))
        return n->value;
  return std::nullopt;
}

// The red number: the rightmost plain number in the row of powers under the level label
// (the coins are above the label).
std::optional<int> Autoplayer::EnemyPower() const {
  const ShownText* level = nullptr;
  for (const ShownText& t : view_.texts)
    if (t.alpha >= 0.5f && t.text.rfind(kLevelLabel, 0) == 0) level = &t;
  if (!level) return std::nullopt;
  const float top = level->rect.max.y, bottom = top + 2.0f * level->rect.Size().y;
  std::optional<int> power;
  float rightmost = 0.0f;
  for (const ShownText& t : view_.texts) {
    const Vec2 c = t.rect.Center();
    if (t.alpha < 0.5f || c.y < top || c.y > bottom) continue;
    const std::optional<ScreenView::Count> n = ScreenView::ReadCount(t.text);
    if (n && n->of == 0 && (!power || c.x > rightmost)) {
      power = n->value;
      rightmost = c.x;
    }
  }
  return power;
}

// [SECTION] The finger

void Autoplayer::Hold(Vec2 viewport) {
  if (std::abs(viewport.x - finger_.x) < 0.002f && std::abs(viewport.y - finger_.y) < 0.002f && down_) return;
  Pointer(down_ ? "move" : "down", viewport);
}

// Feeds a pointer event for the coming frame; its line's time lies inside that frame, so a
// replay through --input delivers it before the same frame.
void Autoplayer::Pointer(const char* kind, Vec2 viewport) {
  // Rounded as the line writes it, so a replay presses exactly where the bot did.
  auto written = [](float v) { return static_cast<float>(std::round(std::clamp(static_cast<double>(v), 0.0, 1.0) * 1e4) / 1e4); };
  viewport = Vec2(written(viewport.x), written(viewport.y));
  const Vec2 pixels = scene_.Module<CameraBrain>().ViewportToScreen(viewport);
  Input& input = scene_.Module<Input>();
  const std::string k = kind;
  if (k == "down") input.PointerDown(pixels);
  if (k == "move") input.PointerMove(pixels);
  if (k == "up") input.PointerUp(pixels);
  down_ = k != "up";
  finger_ = viewport;
  if (!options_.keepLines) return;
  char line[160];
  std::snprintf(line, sizeof line, "{\"t\": %.4f, \"pointer\": \"%s\", \"x\": %.4f, \"y\": %.4f}\n",
                scene_.GetClock().Time() + 0.5 / 60.0, kind, viewport.x, viewport.y);
  lines_ += line;
}

Vec2 Autoplayer::ToViewport(Vec2 pixels) const { return scene_.Module<CameraBrain>().ScreenToViewport(pixels); }

}  // namespace hs::app
