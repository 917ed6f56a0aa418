// The identity and uptime of a run, and the time-bounded name resolution.
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/scene/SceneManager.h"
#include "services/ResolveIpAddress.h"
#include "services/SessionController.h"
#include "services/fixtures/ServicesFixture.h"

namespace {

// Each test adds the controller to a fresh GameObject and then steps frames by hand, so the state
// before and after its start can be told apart. The static Instance is compared with the pointers
// the test holds, which shows which controller won.
class SessionControllerTest : public ServicesFixture {};

TEST_F(SessionControllerTest, TheRunGetsAGuidAndAnUptimeWhenTheControllerStarts) {
    auto* session = engine::GameObject::Create("SessionController")->AddComponent<SessionController>();
    EXPECT_EQ(SessionController::Instance.Get(), session);
    EXPECT_EQ(session->SessionId(), "") << "none before the start";
    EXPECT_EQ(session->SessionUptime(), 0);
    Frame();
    // The pattern is that of a version 4 UUID in lower case: the third group starts with 4 and the
    // fourth with 8, 9, a or b. Upper-case digits or surrounding braces would fail, since
    // regex_match has to cover the whole text.
    EXPECT_TRUE(std::regex_match(session->SessionId(),
                                 std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << session->SessionId();
    // sleep_for blocks for at least the given time, so the lower bound of 20 holds on a slow
    // machine too. The upper bound is loose on purpose: it only catches an uptime counted from
    // some other origin or in a finer unit.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const int64_t uptime = session->SessionUptime();
    EXPECT_GE(uptime, 20);
    EXPECT_LT(uptime, 60000);
    // Not strictly greater, because two reads can fall within the same millisecond.
    EXPECT_GE(session->SessionUptime(), uptime) << "it only grows";
}

TEST_F(SessionControllerTest, ALaterControllerDestroysItsObjectAndTheIdStays) {
    // The scene's builder adds a controller of its own, so loading it brings a second one into a
    // run that already has one.
    engine::SceneManager::RegisterScene("EmptyMenu", [](engine::Scene&) {
        engine::GameObject::Create("SessionController")->AddComponent<SessionController>();
    });
    auto* first = engine::GameObject::Create("SessionController")->AddComponent<SessionController>();
    Frame();
    const std::string id = first->SessionId();
    engine::SceneManager::LoadScene("EmptyMenu");
    Frame();
    Frame();
    EXPECT_EQ(SessionController::Instance.Get(), first);
    EXPECT_EQ(SessionController::Instance->SessionId(), id);
    // The Instance checks alone would still pass with an idle duplicate left in the scene; the
    // count shows that the scene's controller is gone.
    EXPECT_EQ(engine::FindObjectsOfType<SessionController>().size(), 1u);
}

TEST_F(SessionControllerTest, TwoRunsHaveTwoIdentities) {
    auto* session = engine::GameObject::Create("SessionController")->AddComponent<SessionController>();
    Frame();
    // A copy, because the controller it comes from is destroyed on the next line.
    const std::string first = session->SessionId();
    // The first controller has to be gone before the next one is created, or the next would be the
    // later one and destroy itself.
    engine::DestroyImmediate(&session->gameObject());
    auto* next = engine::GameObject::Create("SessionController")->AddComponent<SessionController>();
    Frame();
    EXPECT_NE(next->SessionId(), first);
}

// Names it knows resolve to their addresses; "slow.test" answers only when released.
class TableResolver : public IHostResolver {
public:
    // A host listed with an empty address list is still found, which differs from a host that
    // isn't listed.
    std::map<std::string, std::vector<std::string>> known;
    std::optional<HostEntry> GetHostEntry(const std::string& host) override {
        if (host == "slow.test") {
            std::unique_lock lock(mutex);
            // The predicate makes a release that came before the wait count, and sends a spurious
            // wake-up back to waiting.
            released.wait(lock, [this] { return release; });
        }
        // A released "slow.test" falls through to the same lookup and, not being in the fixture's
        // table, ends as unknown.
        auto it = known.find(host);
        if (it == known.end()) return std::nullopt;
        return HostEntry{host, {}, it->second};
    }
    void Release() {
        std::lock_guard lock(mutex);
        // Nothing sets the flag back, so after one release later lookups of the slow host no
        // longer block.
        release = true;
        released.notify_all();
    }

private:
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
};

class ResolveIpAddressTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        resolver = std::make_shared<TableResolver>();
        // "nowhere.test" and "slow.test" are left out, so the table covers a host with an address
        // and one without.
        resolver->known = {{"menu.test", {"10.0.0.7"}}, {"empty.test", {}}};
        IHostResolver::Set(resolver);
    }
    void TearDown() override {
        // Comes first, so that a lookup still blocked on the slow host after its caller timed out
        // can finish.
        resolver->Release();
        IHostResolver::Set(nullptr);
        ServicesFixture::TearDown();
    }
    std::shared_ptr<TableResolver> resolver;
};

TEST_F(ResolveIpAddressTest, AnEmptyListCallsBackWithNothing) {
    // Starts at 0 so that the -1 can only have come from the callback, which must run before the
    // call returns.
    int index = 0;
    bool called = false;
    ResolveIpAddress::DoGetHostEntry({}, [&](const std::optional<HostEntry>& entry, int i) {
        called = true;
        index = i;
        EXPECT_FALSE(entry.has_value());
    }, 1000);
    EXPECT_TRUE(called);
    EXPECT_EQ(index, -1);
}

TEST_F(ResolveIpAddressTest, TheFirstHostThatResolvesAnswersWithItsIndex) {
    std::optional<HostEntry> found;
    // -2 is neither a list index nor the -1 of an empty list, so it marks a callback that never
    // ran.
    int index = -2;
    ResolveIpAddress::DoGetHostEntry({"nowhere.test", "menu.test"}, [&](const std::optional<HostEntry>& entry, int i) {
        found = entry;
        index = i;
    }, 2000);
    EXPECT_EQ(index, 1);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->AddressList, (std::vector<std::string>{"10.0.0.7"}));
    EXPECT_EQ(ResolveIpAddress::IpList()->HostName, "menu.test");
}

struct ResolveCase {
    const char* name;
    const char* host;
    ResolveIpAddress::ResolveType result;
    friend void PrintTo(const ResolveCase& c, std::ostream* os) { *os << c.name; }
};

// The base is already a gtest fixture, so only the parameter interface is added.
class ResolveCaseTest : public ResolveIpAddressTest, public ::testing::WithParamInterface<ResolveCase> {};

TEST_P(ResolveCaseTest, OneLookupEndsAsItsHostDeserves) {
    ResolveIpAddress::ResolveState state(GetParam().host);
    EXPECT_EQ(state.Result, ResolveIpAddress::ResolveType::Pending);
    // Only the slow host uses up this limit; the other table lookups answer without blocking.
    const bool resolved = ResolveIpAddress::TryToResolveHost(state, 100);
    EXPECT_EQ(state.Result, GetParam().result);
    EXPECT_EQ(resolved, GetParam().result == ResolveIpAddress::ResolveType::Completed);
}

// "empty.test" is in the table but has no address, and it must end the same way as a host that
// isn't there.
INSTANTIATE_TEST_SUITE_P(Hosts, ResolveCaseTest,
                         ::testing::Values(ResolveCase{"Known", "menu.test", ResolveIpAddress::ResolveType::Completed},
                                           ResolveCase{"Unknown", "nowhere.test", ResolveIpAddress::ResolveType::InvalidHost},
                                           ResolveCase{"NoAddresses", "empty.test", ResolveIpAddress::ResolveType::InvalidHost},
                                           ResolveCase{"TooSlow", "slow.test", ResolveIpAddress::ResolveType::Timeout}),
                         [](const ::testing::TestParamInfo<ResolveCase>& info) { return info.param.name; });

TEST_F(ResolveIpAddressTest, TheAsyncFormAnswersOnTheMainThread) {
    int index = -2;
    ResolveIpAddress::DoGetHostEntryAsync({"menu.test"}, [&](const std::optional<HostEntry>&, int i) { index = i; }, 2000);
    // The callback writes to a local by reference, so the test waits here for its answer before
    // going on.
    ASSERT_TRUE(WaitFor([&] { return index != -2; }));
    EXPECT_EQ(index, 0);
}

TEST(SystemHostResolverTest, LocalhostResolvesWithoutTheNetwork) {
    IHostResolver::Set(nullptr);
    ResolveIpAddress::ResolveState state("localhost");
    EXPECT_TRUE(ResolveIpAddress::TryToResolveHost(state, 5000));
    ASSERT_TRUE(state.IPs().has_value());
    EXPECT_FALSE(state.IPs()->AddressList.empty());
    ResolveIpAddress::ResolveState none("");
    EXPECT_FALSE(ResolveIpAddress::TryToResolveHost(none, 5000));
    EXPECT_EQ(none.Result, ResolveIpAddress::ResolveType::InvalidHost);
}

}  // namespace
