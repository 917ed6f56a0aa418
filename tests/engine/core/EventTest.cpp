#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "engine/core/GameObject.h"
#include "engine/events/Event.h"
#include "engine/events/InterfaceEvent.h"

using namespace engine;

namespace {

class EventTest : public RuntimeFixture {};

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
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    log.clear();
    e -= first;
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"late"}));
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
    Runtime::Get().FlushDestroyed();
    e.Invoke();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(e.Count(), 0u);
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
    click.RemoveListener(id);
    click.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"authored", "runtime2"}));
    log.clear();
    click.RemoveAllListeners();
    click.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"authored"}));
}

}  // namespace
