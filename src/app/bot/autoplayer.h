// Autoplayer: a bot that plays the game as a person does, through the same pointer a person
// uses (press, drag and release on the screen) and from what the screen shows (ScreenView):
// the wandering stickmen, the hole and the "合并" label during the collection, the aiming dots
// and the red power in the battle, the words and buttons of the interface.
//
//   Autoplayer bot(scene, {}, [](const AutoplayTry& t) { return t.won; });  // stop at a loss
//   while (!bot.Stopped()) scene.Step(1.0f / 60.0f);
//
// It looks after each frame's cameras (the scene's Draw stage), ten times a second as a quick
// player reacts, and its presses land at the start of the next frame, headless as in the
// window (where the mouse still works beside it).
//
// How it plays a level:
//   lobby       reads the swipe hint ("滑动开始") a moment, then presses the field and keeps
//               the finger down: the floating joystick.
//   collection  drags the joystick towards the nearest stickman on the screen (one tipping
//               into the hole is left to fall); with none in view it roams. Once the counter
//               reads full ("10 / 10"), or no stickman was seen for a while, or a minute is
//               up, it drives at the "合并" label (up the field while the label is out of
//               view) and lets go when the label fades: the tower takes the stickmen.
//   battle      once the aiming hint has shown, it presses, and drags only when the dots of
//               the trajectory show (a press while the tower may not shoot shows none: it lets
//               go and tries again a little later); it holds the aim a moment and lets go at
//               its chosen height. Whether a volley told is read from the red power beside the
//               counter 2.4 s after the release. Its aim is a search it remembers across
//               levels, as a player does: the height that last told, else heights around it,
//               a step apart, skipping those that missed since the last hit.
//   end         when the win or lose screen has faded in it waits a moment, hands the try to
//               `onTryEnded` and, when that says to play on, taps "下一关" or "重试" where
//               it is.
// The plan Lose (for recording a lost level) catches one stickman and fires flat into the
// ground until the tower is lost; a walking boss, which stands until it is hit, it first wakes
// with a volley that tells, and then lets it march on.
//
// Screen pixels are the camera brain's screen; positions of recorded lines are viewport
// coordinates, so a recording holds for the screen shape it was made on.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/bot/screen_view.h"
#include "platform/core/scene.h"

namespace hs::app {

// One try of a level, as the bot saw it.
struct AutoplayTry {
  int level = 0;         // the level as the game screen names it ("关卡 3"); 0 unseen
  bool won = false;      // the win screen (else the lose screen, or stuck)
  bool stuck = false;    // no end screen came within `Autoplayer::kMostTrySeconds`
  double seconds = 0.0;  // simulated s from the level's start to its end screen
  int collected = 0;     // stickmen the counter showed when the hole went into the merge area
  int volleys = 0;       // volleys fired (releases while the dots showed)
};

class Autoplayer {
 public:
  static constexpr double kLookInterval = 0.1;     // s between two looks
  static constexpr double kMostTrySeconds = 600.0;  // simulated s after which a try is stuck

  enum class Plan { Win, Lose };
  struct Options {
    Plan plan = Plan::Win;
    bool keepLines = false;  // keep every pointer event as an --input line (Lines())
  };
  // Called at each end screen; returns true to tap its button and play on.
  using TryEnded = std::function<bool(const AutoplayTry&)>;

  Autoplayer(Scene& scene, Options options, TryEnded onTryEnded);
  ~Autoplayer();
  Autoplayer(const Autoplayer&) = delete;
  Autoplayer& operator=(const Autoplayer&) = delete;

  // True once `onTryEnded` said to stop (the bot does nothing more).
  [[nodiscard]] bool Stopped() const { return phase_ == Phase::Stopped; }
  // The pointer events so far as --input lines (with Options::keepLines).
  [[nodiscard]] const std::string& Lines() const { return lines_; }

 private:
  enum class Phase { Start, Collect, Merge, Battle, End, Stopped };
  enum class Aim { Waiting, Pressed, Holding };

  void OnFrame();
  void Decide(double now);
  void Start(double now);
  void Collect(double now);
  void Merge(double now);
  [[nodiscard]] const ShownText* MergeLabel() const;
  bool HandedOver(double now);
  void Battle(double now);
  bool CheckEnd(double now);
  void End(double now);

  void Hold(Vec2 viewport);          // a finger down at once, or moved there if down already
  void SteerTowards(Vec2 pixels, double now);
  void Roam(double now);
  [[nodiscard]] std::optional<Vec2> NearestStickman() const;
  [[nodiscard]] std::optional<ScreenView::Count> Counter() const;
  [[nodiscard]] std::optional<int> EnemyPower() const;
  [[nodiscard]] std::optional<int> LevelNumber() const;
  [[nodiscard]] float NextAim() const;
  [[nodiscard]] std::optional<float> Untried() const;
  [[nodiscard]] float Best() const;
  void Verdict(int damage);

  void Pointer(const char* kind, Vec2 viewport);
  [[nodiscard]] Vec2 ToViewport(Vec2 pixels) const;

  Scene& scene_;
  Options options_;
  TryEnded onTryEnded_;
  int hook_ = 0;
  ScreenView view_;
  double lastLook_ = -1.0;

  Phase phase_ = Phase::Start;
  double phaseStart_ = 0.0;
  AutoplayTry try_;
  double tryStart_ = 0.0;
  bool down_ = false;       // the finger is on the screen
  Vec2 finger_{0.5f};       // viewport
  Vec2 origin_{0.5f, 0.3f};  // viewport: where the joystick was pressed

  // Collection.
  double lastStickmanSeen_ = 0.0;
  double roamTurn_ = 0.0;
  int roamLeg_ = 0;

  // Battle.
  bool hintSeen_ = false;
  Aim aim_ = Aim::Waiting;
  double nextPress_ = 0.0;
  double aimStart_ = 0.0;
  float aimY_ = 0.0f;           // viewport height of the release
  double verdictAt_ = -1.0;     // when the last volley's outcome is read; < 0: none due
  std::optional<int> powerAtRelease_;
  bool lastHit_ = false;
  bool bossLevel_ = false;      // the lobby showed the boss banner
  bool bossWoken_ = false;      // a volley hit the walking boss this try
  float lastAimY_ = 0.0f;
  float bestAimY_ = 1.0f / 6.0f;    // the height that last told at a tower (remembered across levels)
  struct WakeShot {
    float aim;
    int damage;
  };
  std::vector<WakeShot> wakeShots_;  // volleys that woke a walking boss (remembered across levels)
  std::vector<float> misses_;       // heights that missed since the last hit

  double endSeen_ = -1.0;
  std::string lines_;
};

}  // namespace hs::app
