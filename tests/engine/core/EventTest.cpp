/*
 * Checks who is called, and in what order, when events are raised while handlers join, leave,
 * clear the event or lose their component. Handlers write to a log or list that each test compares
 * after the raise. Event and Handler carry the cases for copies, nesting and removal, Bind ties a
 * handler to a component so that it lapses with it, and InterfaceEvent keeps authored listeners
 * apart from those added at run time.
 */
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "engine/core/GameObject.h"
#include "engine/events/Event.h"
#include "engine/events/InterfaceEvent.h"

using namespace engine;

namespace {

class EventTest : public RuntimeFixture {};

// A component whose method can be bound. The log must be set before a raise reaches Hear, which
// uses it without a check.
struct Listener : Component {
    std::vector<std::string>* log = nullptr;
    std::string label;
    void Hear() { log->push_back(label); }
};

TEST_F(EventTest, RaiseCallsASnapshotInJoinOrder) {
    Event<> e;
    std::vector<std::string> log;
    Handler<> late([&] { log.push_back("late"); });
    Handler<> second([&] { log.push_back("second"); });
    Handler<> first([&] {
        log.push_back("first");
        e += late;      // joins during the raise: not called by it
        e -= second;    // leaves during the raise: still called by it
    });
    e += first;
    e += second;
    // The raise goes through the handlers present when it began, first and second. Afterwards the
    // event holds first and late, so with first removed the next raise calls late alone.
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    log.clear();
    e -= first;
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"late"}));
}

// Copies of an event and raises in progress hold the handlers they had, whatever changes later.
TEST_F(EventTest, ACopyAndARaiseKeepTheHandlersTheyHadWhenTheEventChanges) {
    std::vector<std::string> log;
    Event<> e;
    Handler<> a([&] { log.push_back("a"); });
    Handler<> b([&] { log.push_back("b"); });
    e += a;
    // Taken while only a has joined. Removing a from the copy empties it and must leave the
    // event's own a and b in place.
    Event<> copy = e;
    e += b;
    copy -= a;
    e.Invoke();
    copy.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"})) << "the copy lost a, the event kept it";
    EXPECT_EQ(copy.Count(), 0u);

    log.clear();
    // The source is also the target, so the handlers to add must be those present at the start: 2
    // + 2 = 4.
    e.Append(e);
    EXPECT_EQ(e.Count(), 4u) << "an event joined to itself doubles";
    Event<> cleared;
    // This handler clears the event that is calling it and then still uses its captures, so the
    // raise must keep it alive. The same raise goes on to b; the second finds just the handler
    // that joined after the clearing.
    cleared += Handler<>([&] {
        log.push_back("clears");
        cleared.Clear();
        cleared += Handler<>([&] { log.push_back("joined"); });
    });
    cleared += b;
    cleared.Invoke();
    cleared.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"clears", "b", "joined"}));
}

TEST_F(EventTest, MinusRemovesTheLastEqualHandlerAndEmptyRaiseDoesNothing) {
    Event<int> e;
    e.Invoke(1);
    std::vector<std::string> log;
    GameObject* go = GameObject::Create("L");
    Listener* a = go->AddComponent<Listener>();
    a->log = &log;
    a->label = "a";
    Handler<int> other([&](int) { log.push_back("other"); });
    auto bound = Handler<int>([&](int) {});
    (void)bound;
    Event<> plain;
    plain += Bind(a, &Listener::Hear);
    plain += Handler<>([&] { log.push_back("x"); });
    plain += Bind(a, &Listener::Hear);
    // The event holds a, x, a. Taking the last match leaves a, x, while taking the first would
    // leave x, a, so the order of the log tells them apart.
    plain -= Bind(a, &Listener::Hear);
    plain.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "x"}));
    EXPECT_EQ(plain.Count(), 2u);
}

TEST_F(EventTest, RaisesMayNest) {
    Event<int> e;
    std::vector<int> seen;
    e += Handler<int>([&](int depth) {
        seen.push_back(depth);
        if (depth < 3) e.Invoke(depth + 1);
    });
    e.Invoke(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST_F(EventTest, HandlerOfADestroyedComponentIsSkippedAndDropped) {
    Event<> e;
    std::vector<std::string> log;
    GameObject* go = GameObject::Create("L");
    Listener* a = go->AddComponent<Listener>();
    a->log = &log;
    a->label = "a";
    e += Bind(a, &Listener::Hear);
    Destroy(go);
    // Carries out the pending destruction now, so the component is gone before the raise.
    Runtime::Get().FlushDestroyed();
    e.Invoke();
    EXPECT_TRUE(log.empty());
    // Counted after the raise, which is when the lapsed handler is expected to have been dropped.
    EXPECT_EQ(e.Count(), 0u);
}

// A member bound with Bind joins a hook written as Event<void(A...)> as it joins Event<A...>:
// removable by an equal binding, and skipped once its component is destroyed.
TEST_F(EventTest, AMemberBoundIntoAVoidHookKeepsItsComponentAndItsIdentity) {
    struct Heard : Component {
        std::vector<int>* log = nullptr;
        void Hear(int value) { log->push_back(value); }
    };
    Event<void(int)> hook;
    std::vector<int> log;
    GameObject* kept = GameObject::Create("Kept");
    GameObject* gone = GameObject::Create("Gone");
    Heard* a = kept->AddComponent<Heard>();
    Heard* b = gone->AddComponent<Heard>();
    // Both components write to one list, so a call that still reached the destroyed one would show
    // as a second 7.
    a->log = b->log = &log;
    hook += Bind(a, &Heard::Hear);
    hook += Bind(b, &Heard::Hear);
    hook -= Bind(a, &Heard::Hear);
    EXPECT_EQ(hook.Count(), 1u) << "an equal binding removes it";
    hook += Bind(a, &Heard::Hear);
    Destroy(gone);
    Runtime::Get().FlushDestroyed();
    EXPECT_FALSE(hook.Empty());
    hook.Invoke(7);
    EXPECT_EQ(log, (std::vector<int>{7}));
    EXPECT_EQ(hook.Count(), 1u) << "the destroyed component's handler is dropped";
}

TEST_F(EventTest, RemoveAllListenersKeepsAuthoredOnes) {
    InterfaceEvent<> click;
    std::vector<std::string> log;
    click.AddAuthoredListener([&] { log.push_back("authored"); });
    int id = click.AddListener([&] { log.push_back("runtime1"); });
    click.AddListener([&] { log.push_back("runtime2"); });
    click.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"authored", "runtime1", "runtime2"}));
    log.clear();
    // The id picks out one runtime listener; the other stays, behind the authored one as before.
    click.RemoveListener(id);
    click.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"authored", "runtime2"}));
    log.clear();
    click.RemoveAllListeners();
    click.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"authored"}));
}

}  // namespace
