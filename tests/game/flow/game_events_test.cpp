/*
 * Checks the typed event slots through listeners that append to one shared log, so the order,
 * number and arguments of calls can be compared as a list of strings. The fixture's event belongs
 * to one test, while the GameEvents slots are global: tests that register local listeners there
 * unregister them again, or a later raise would call an object that is gone. The debug actions are
 * checked to reach their own slots, and the trace hook to receive an event's name with its
 * arguments as JSON text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/game_events.h"
#include "platform/core/scene.h"
#include "platform/services/debug_actions.h"

namespace hs::game {
namespace {

// Handlers that write what they saw into one shared log.
struct Listener {
  std::vector<std::string>* log;
  std::string name;
  // Needed by the handlers that change the handler list, or raise again, in the middle of a raise.
  GameEvent<int>* event = nullptr;
  Listener* other = nullptr;  // unregistered by Detach

  void Hear(int value) { log->push_back(name + ":" + std::to_string(value)); }
  void Shout(int value) { log->push_back(name + "!" + std::to_string(value)); }
  void Leave(int value) {
    Hear(value);
    event->Unregister<&Listener::Leave>(*this);
  }
  void Detach(int value) {
    Hear(value);
    event->Unregister<&Listener::Hear>(*other);
  }
  void Join(int value) {
    Hear(value);
    event->Register<&Listener::Hear>(*other);
  }
  // The value counts down, so the recursion ends at 0.
  void Nest(int value) {
    Hear(value);
    if (value > 0) event->Raise(value - 1);
  }
};

class GameEventsTest : public ::testing::Test {
 protected:
  std::vector<std::string> log;
  GameEvent<int> event;
  Listener a{&log, "a", &event}, b{&log, "b", &event}, c{&log, "c", &event};
};

TEST_F(GameEventsTest, DuplicatesAreSeparateEntriesAndUnregisterRemovesTheLastEqualPair) {
  event.Register<&Listener::Hear>(a);
  event.Register<&Listener::Hear>(b);
  event.Register<&Listener::Hear>(a);
  event.Register<&Listener::Shout>(a);  // same object, another operation: another handler
  event.Raise(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a:1", "a!1"}));

  log.clear();
  event.Unregister<&Listener::Hear>(a);  // the second a:Hear, not the first
  event.Unregister<&Listener::Hear>(c);  // never registered: nothing changes
  event.Raise(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a:2", "b:2", "a!2"}));
  // Four entries less the one removed; the attempt with c took nothing.
  EXPECT_EQ(event.HandlerCount(), 3);
}

TEST_F(GameEventsTest, ARaiseWorksOnTheListAsItStoodWhenItBegan) {
  // a leaves, then detaches c: both still hear this raise; b adds c again: not this raise.
  a.other = &c;
  b.other = &c;
  event.Register<&Listener::Leave>(a);
  event.Register<&Listener::Detach>(a);
  event.Register<&Listener::Join>(b);
  event.Register<&Listener::Hear>(c);
  event.Raise(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:1", "b:1", "c:1"}));

  log.clear();
  // Detach and Join run again in this pass, removing c and adding it back. c is still heard once,
  // from the entry that stood in the list when the raise began.
  event.Raise(2);  // now: a.Detach, b.Join, c.Hear (added by Join)
  EXPECT_EQ(log, (std::vector<std::string>{"a:2", "b:2", "c:2"}));
}

TEST_F(GameEventsTest, NestedRaisesRunAtOnceInsideTheOuterOne) {
  event.Register<&Listener::Nest>(a);
  event.Register<&Listener::Hear>(b);
  // a logs 2 and raises 1, logs 1 and raises 0, logs 0 and stops. Each raise then goes on to b as
  // the calls return, which gives b:0, b:1, b:2.
  event.Raise(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a:2", "a:1", "a:0", "b:0", "b:1", "b:2"}));
}

TEST_F(GameEventsTest, EmptySlotRaisesNothing) {
  EXPECT_FALSE(event.HasHandlers());
  event.Raise(5);
  EXPECT_TRUE(log.empty());
}

// One count per notification, so an action that reached the wrong slot would show up in another
// field.
struct Counter {
  int next = 0, previous = 0, toggles = 0;
  void Next() { ++next; }
  void Previous() { ++previous; }
  void Toggle() { ++toggles; }
};

TEST(GameEventsDebugActions, EachActionRaisesItsNotificationOnly) {
  DebugActions actions;
  AddDebugActions(actions);
  EXPECT_EQ(actions.Names(), (std::vector<std::string>{"NextLevel", "PreviousLevel", "ToggleUI"}));
  EXPECT_TRUE(actions.Trigger("NextLevel"));  // nobody listening: nothing happens

  Counter counter;
  GameEvents::NextLevel.Register<&Counter::Next>(counter);
  GameEvents::PreviousLevel.Register<&Counter::Previous>(counter);
  GameEvents::ToggleUI.Register<&Counter::Toggle>(counter);
  actions.Trigger("NextLevel");
  actions.Trigger("ToggleUI");
  actions.Trigger("ToggleUI");
  EXPECT_EQ(counter.next, 1);
  EXPECT_EQ(counter.previous, 0);
  EXPECT_EQ(counter.toggles, 2);
  // The slots outlive this local counter, so it must be taken out before the test ends.
  GameEvents::NextLevel.Unregister<&Counter::Next>(counter);
  GameEvents::PreviousLevel.Unregister<&Counter::Previous>(counter);
  GameEvents::ToggleUI.Unregister<&Counter::Toggle>(counter);
  EXPECT_FALSE(GameEvents::ToggleUI.HasHandlers());
}

// The trace hook: what holesiege --trace writes, one line per raise that reaches a handler.
std::vector<std::string> traced;
// The name and arguments arrive as views, so they are copied into a string that the list owns.
void Record(std::string_view event, std::string_view args) { traced.push_back(std::string(event) + " " + std::string(args)); }

// The bodies are empty because tracing only needs a handler to be present. The signatures cover
// plain values, a reference, a list, an enum and no arguments.
struct Sink {
  void Hear(int, bool, Vec3) {}
  void Place(Transform&) {}
  void Levels(const std::vector<int>&, int) {}
  void Pick(StickmanType) {}
  void Nothing() {}
};

TEST(GameEventsTrace, ARaiseThatReachesAHandlerIsTracedWithItsArgumentsAsJsonAndOneThatReachesNoneIsNot) {
  traced.clear();
  GameEvent<int, bool, Vec3> turn("Turn");
  GameEvent<> quiet("Quiet");
  Sink sink;
  turn.Register<&Sink::Hear>(sink);
  turn.Raise(2, true, Vec3(10, 9.8f, -9));  // no hook: nothing is formatted
  EXPECT_TRUE(traced.empty());

  GameEventTrace::hook = &Record;
  turn.Raise(-3, false, Vec3(0.5f, 0, 1e-3f));
  quiet.Raise();  // nobody listens: not raised, not traced
  Scene scene;
  // The quotes test escaping: a transform is traced as its object's name, here with a backslash
  // before each quote.
  SceneObject& hole = scene.CreateObject("Hole \"centre\"");
  GameEvents::SpawnStickmanOnTower.Register<&Sink::Place>(sink);
  GameEvents::SpawnStickmanOnTower.Raise(hole.transform);
  GameEvents::PrepareLevel.Register<&Sink::Levels>(sink);
  GameEvents::PrepareLevel.Raise(std::vector<int>{3, 5, 8}, 3);
  GameEvents::InstantiateStickman.Register<&Sink::Pick>(sink);
  // An enum is traced as its number, 10 here, not as its name.
  GameEvents::InstantiateStickman.Raise(StickmanType::Axeman2);
  GameEvents::Win.Register<&Sink::Nothing>(sink);
  GameEvents::Win.Raise();
  // The hook is global too; left set, it would go on recording raises from later tests.
  GameEventTrace::hook = nullptr;
  GameEvents::SpawnStickmanOnTower.Unregister<&Sink::Place>(sink);
  GameEvents::PrepareLevel.Unregister<&Sink::Levels>(sink);
  GameEvents::InstantiateStickman.Unregister<&Sink::Pick>(sink);
  GameEvents::Win.Unregister<&Sink::Nothing>(sink);

  EXPECT_EQ(traced, (std::vector<std::string>{
                        "Turn [-3,false,[0.5,0,0.001]]",
                        "SpawnStickmanOnTower [\"Hole \\\"centre\\\"\"]",
                        "PrepareLevel [[3,5,8],3]",
                        "InstantiateStickman [10]",
                        "Win []",
                    }));
}

}  // namespace
}  // namespace hs::game
