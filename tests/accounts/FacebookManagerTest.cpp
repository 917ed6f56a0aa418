// The fuller social-network wrapper over a scripted network (its requests, the graph replies it
// reads and the outcomes it reports) and over the desktop stand-in's local profiles.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "RuntimeFixture.h"
#include "accounts/DesktopProfiles.h"
#include "accounts/FacebookManager.h"
#include "accounts/fixtures/CloudWorld.h"
#include "accounts/fixtures/ScriptedPlatforms.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/util/LogCapture.h"
#include "support/TempFolder.h"

namespace {

class FacebookManagerTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // Must come before the component is added, because waking initialises whichever network is
        // set at that moment. The frame that follows gives the component the chance to wake.
        ISocialNetworkPlatform::Set(network);
        manager = engine::GameObject::Create("FacebookManager")->AddComponent<FacebookManager>();
        Frame();
    }
    // The runtime goes down first, so the manager does not outlive the network it talks to. The
    // time scale is global and one test sets it to zero, so it is put back even if that test stops
    // halfway.
    void TearDown() override {
        RuntimeFixture::TearDown();
        ISocialNetworkPlatform::Set(nullptr);
        engine::Time::SetTimeScale(1.0f);
    }
    // A successful reply: no error, not cancelled, the given raw text and no picture.
    static SocialGraphResult Reply(const std::string& raw) { return {"", false, raw, {}}; }

    std::shared_ptr<ScriptedSocialNetwork> network = std::make_shared<ScriptedSocialNetwork>();
    // Created and owned by the engine's object, so it must not be deleted here.
    FacebookManager* manager = nullptr;
    engine::LogCapture logs;
};

TEST_F(FacebookManagerTest, TheTypeConstantsNameThePictureTypes) {
    EXPECT_STREQ(FacebookManager::TYPE_SMALL, "small");
    EXPECT_STREQ(FacebookManager::TYPE_NORMAL, "normal");
    EXPECT_STREQ(FacebookManager::TYPE_ALBUM, "album");
    EXPECT_STREQ(FacebookManager::TYPE_LARGE, "large");
    EXPECT_STREQ(FacebookManager::TYPE_SQUARE, "square");
}

// The network calls the handler with false when it covers the game and with true when the game
// shows again, which maps to a time scale of 0 and then 1. The second manager at the end stands
// for another object carrying the component: the count of initialisations has to stay at 1.
TEST_F(FacebookManagerTest, WakingInitialisesTheNetworkAndWhileItHidesTheGameTheClockStandsStill) {
    EXPECT_EQ(network->inits, 1);
    ASSERT_TRUE(network->hideHandler);
    network->hideHandler(false);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    network->hideHandler(true);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    engine::GameObject::Create("Second")->AddComponent<FacebookManager>();
    Frame();
    EXPECT_EQ(network->inits, 1) << "initialised once";
}

// Scripts the answers to the two logins that one Login call can make, and what should come of
// them.
struct LoginCase {
    const char* name;
    SocialLoginResult read;
    SocialLoginResult publish;
    // False only where the read login ends in an error, which stops the sequence before the
    // publish permissions are asked for.
    bool publishAsked;
    // The value handed to the caller's callback, not the success of either login alone.
    bool expected;
    friend void PrintTo(const LoginCase& c, std::ostream* os) { *os << c.name; }
};

class FacebookManagerLoginTest : public FacebookManagerTest, public ::testing::WithParamInterface<LoginCase> {};

// An error in either login ends the attempt with false. A cancelled read login carries no error,
// so the publish login still follows, and the network's logged-in flag then decides the result.
// That is why ReadCancelled expects the publish question and yet a false answer.
TEST_P(FacebookManagerLoginTest, ReadThenPublishPermissionsThenTheLoggedInFlag) {
    const LoginCase& c = GetParam();
    network->nextLogin = c.read;
    network->nextPublishLogin = c.publish;
    std::optional<bool> answer;
    int answers = 0;
    manager->Login({"public_profile", "user_friends", "email"}, {"publish_actions"}, [&](bool ok) {
        answer = ok;
        ++answers;
    });
    // The two logins run one after the other, so a single frame may not be enough for both
    // answers.
    Frames(3);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, c.expected);
    // Counted because a caller must hear back exactly once, even where the sequence stops early.
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(network->askedPermissions, (std::vector<std::string>{"public_profile", "user_friends", "email"}));
    EXPECT_EQ(network->askedPublishPermissions,
              c.publishAsked ? std::vector<std::string>{"publish_actions"} : std::vector<std::string>{});
    // Activation follows a login sequence that got through without an error, whatever the player
    // chose. BothGranted gives 1; ReadCancelled also gives 1 although its result is false;
    // ReadError and PublishError give 0.
    EXPECT_EQ(network->activations, c.expected ? 1 : (c.publishAsked && c.publish.error.empty() ? 1 : 0));
}

// Each login result lists the error text, the cancelled flag and the raw reply, in that order.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, FacebookManagerLoginTest,
    ::testing::Values(LoginCase{"ReadError", {"denied", false, ""}, {}, false, false},
                      LoginCase{"PublishError", {"", false, "{}"}, {"no publishing", false, ""}, true, false},
                      LoginCase{"ReadCancelled", {"", true, ""}, {"", true, ""}, true, false},
                      LoginCase{"BothGranted", {"", false, "{}"}, {"", false, "{}"}, true, true}),
    [](const ::testing::TestParamInfo<LoginCase>& info) { return std::string(info.param.name); });

TEST_F(FacebookManagerTest, TheScoresOfTheAppAreReadFromTheDataArrayInOrder) {
    network->graphReplies["/app-7/scores"] =
        Reply(R"({"data":[{"score":120,"user":{"name":"Can","id":"1"}},{"score":90,"user":{"name":"Elif","id":"2"}}]})");
    std::vector<FBScoreEntity> scores;
    manager->RetrieveScores([&](std::vector<FBScoreEntity> list) { scores = list; });
    Frame();
    // Exactly one query goes out, under the app's id.
    EXPECT_EQ(network->graphQueries, (std::vector<std::string>{"/app-7/scores"}));
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_EQ(scores[0].score, 120);
    EXPECT_EQ(scores[0].user.name, "Can");
    EXPECT_EQ(scores[1].user.id, "2");
    EXPECT_EQ(logs.ErrorCount(), 0);
}

struct BadReplyCase {
    const char* name;
    SocialGraphResult reply;
    friend void PrintTo(const BadReplyCase& c, std::ostream* os) { *os << c.name; }
};

class FacebookManagerBadReplyTest : public FacebookManagerTest, public ::testing::WithParamInterface<BadReplyCase> {};

// Both requests get the same unreadable reply. Their callbacks must still run, with an empty list
// and an empty user, so that a caller never waits for an answer that does not come. In WrongTypes
// the JSON parses, but "data" is a string where an array is needed and "id" is a number where text
// is needed.
TEST_P(FacebookManagerBadReplyTest, AReplyThatCannotBeReadGivesTheDefaultAndAnErrorLine) {
    network->graphReplies["/app-7/scores"] = GetParam().reply;
    network->graphReplies["/me"] = GetParam().reply;
    std::optional<std::vector<FBScoreEntity>> scores;
    std::optional<FBUserEntity> user;
    manager->RetrieveScores([&](std::vector<FBScoreEntity> list) { scores = list; });
    manager->RetrieveUserEntity([&](FBUserEntity entity) { user = entity; });
    Frame();
    // The optionals separate "called with the default" from "not called", which would look alike
    // in plain variables.
    ASSERT_TRUE(scores && user);
    EXPECT_TRUE(scores->empty());
    EXPECT_EQ(user->name, "");
    EXPECT_EQ(user->id, "");
    // One line for each of the two requests.
    EXPECT_EQ(logs.ErrorCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Replies, FacebookManagerBadReplyTest,
                         ::testing::Values(BadReplyCase{"Failed", {"graph down", false, "", {}}},
                                           BadReplyCase{"NotJson", {"", false, "<html>", {}}},
                                           BadReplyCase{"WrongTypes", {"", false, R"({"data":"x","id":5})", {}}}),
                         [](const ::testing::TestParamInfo<BadReplyCase>& info) { return std::string(info.param.name); });

TEST_F(FacebookManagerTest, ThePlayerIsReadFromTheReplyToMe) {
    network->graphReplies["/me"] = Reply(R"({"name":"Ayse Demir","id":"10021"})");
    FBUserEntity user;
    manager->RetrieveUserEntity([&](FBUserEntity entity) { user = entity; });
    Frame();
    EXPECT_EQ(user.name, "Ayse Demir");
    EXPECT_EQ(user.id, "10021");
}

TEST_F(FacebookManagerTest, ThePictureRequestFillsIdTypeHeightAndWidthInThisOrder) {
    EXPECT_EQ(FacebookManager::PictureQuery("10021", FacebookManager::TYPE_SQUARE, 128, 128),
              "10021/picture?type=square&height=128&width=128");
    // Height and width differ here, so swapping them would show; the square picture above could
    // not reveal that.
    EXPECT_EQ(FacebookManager::PictureQuery("10021", "large", 64, 32), "10021/picture?type=large&height=64&width=32");
    // The id is percent-encoded before it goes into the query: & becomes %26, = becomes %3D and /
    // becomes %2F. Unencoded, this id would end the path early and bring in a type of its own.
    EXPECT_EQ(FacebookManager::PictureQuery("1&type=x/", "small", 1, 2), "1%26type%3Dx%2F/picture?type=small&height=1&width=2")
        << "an id cannot change the request";
    // The scripted reply is stored under the full query text, so the picture arrives only if the
    // request is built exactly as PictureQuery builds it.
    network->graphReplies["10021/picture?type=square&height=128&width=128"] =
        SocialGraphResult{"", false, "", engine::Sprite("Face", 128, 128)};
    engine::Sprite picture;
    manager->RetrieveProfilePicture("10021", FacebookManager::TYPE_SQUARE, 128, 128, [&](engine::Sprite s) { picture = s; });
    Frame();
    EXPECT_EQ(picture.name, "Face");
    // No reply is scripted for this id, so the request fails. The variable still holds "Face" from
    // before, and finding it empty proves that the callback ran and passed an empty sprite.
    manager->RetrieveProfilePicture("404", FacebookManager::TYPE_SQUARE, 128, 128, [&](engine::Sprite s) { picture = s; });
    Frame();
    EXPECT_FALSE(picture) << "a failed request gives no picture";
}

struct OutcomeCase {
    const char* name;
    SocialGraphResult reply;
    bool shared;
    bool invited;
    friend void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }
};

class FacebookManagerOutcomeTest : public FacebookManagerTest, public ::testing::WithParamInterface<OutcomeCase> {};

// Sharing succeeds when the reply has neither an error nor a cancel. An invitation also needs a
// "request" member in the raw reply, so the reply holding just a "postId" counts as shared but not
// as invited.
TEST_P(FacebookManagerOutcomeTest, SharingNeedsNoErrorOrCancelAndAnInvitationARequestId) {
    const OutcomeCase& c = GetParam();
    // One reply serves both calls, so any difference between the two outcomes comes from the
    // manager's own rules.
    network->shareReply = network->requestReply = c.reply;
    std::optional<bool> shared, invited;
    manager->ShareLink("https://example.com/k", "Kitchen", [&](bool ok) { shared = ok; });
    manager->Invite("Oyna bunu...", "Davet", [&](bool ok) { invited = ok; });
    Frame();
    EXPECT_EQ(network->shares, (std::vector<std::pair<std::string, std::string>>{{"https://example.com/k", "Kitchen"}}));
    EXPECT_EQ(network->requests, (std::vector<std::pair<std::string, std::string>>{{"Oyna bunu...", "Davet"}}));
    // An optional that was never set is unequal to false, so a callback that did not run fails the
    // refused cases too.
    EXPECT_EQ(shared, c.shared);
    EXPECT_EQ(invited, c.invited);
    // Skipped for empty replies, because a search for an empty text matches anything and would
    // prove nothing.
    if (!c.reply.rawResult.empty()) EXPECT_TRUE(logs.Contains(c.reply.rawResult)) << "the invitation's reply is logged";
}

INSTANTIATE_TEST_SUITE_P(
    Replies, FacebookManagerOutcomeTest,
    ::testing::Values(OutcomeCase{"Answered", {"", false, R"({"request":"420","to":["1"]})", {}}, true, true},
                      OutcomeCase{"AnsweredWithoutRequest", {"", false, R"({"postId":"1_2"})", {}}, true, false},
                      OutcomeCase{"Cancelled", {"", true, "", {}}, false, false},
                      OutcomeCase{"Failed", {"no network", false, "", {}}, false, false}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

// The flag is set by hand, so the test needs no login first and can see the logout clear it.
TEST_F(FacebookManagerTest, LogOutReachesTheNetwork) {
    network->loggedIn = true;
    manager->LogOut();
    EXPECT_EQ(network->logOuts, 1);
    EXPECT_FALSE(network->loggedIn);
}

// The desktop stand-in: the chosen local profile is the player.
class FacebookManagerOnTheDesktopTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        ISocialNetworkPlatform::Set(social);
        manager = engine::GameObject::Create("FacebookManager")->AddComponent<FacebookManager>();
        Frame();
    }
    // Same order as in the scripted fixture: the runtime first, then the network it was using.
    void TearDown() override {
        RuntimeFixture::TearDown();
        ISocialNetworkPlatform::Set(nullptr);
    }
    // Answers from the desktop network may take more than one frame, hence the wait. When none
    // comes, the expectation fails and a default value is returned, so the test can go on without
    // reading an empty optional. The answer is not cleared, so a variable used twice must be reset
    // in between.
    template <class T>
    static T Wait(std::optional<T>& answer) {
        EXPECT_TRUE(CloudWorld::WaitFor([&] { return answer.has_value(); }));
        return answer.value_or(T{});
    }

    // Declared before the network, whose profile file lies inside it, so the folder is created
    // first and destroyed last.
    engine::testing::TempFolder folder{"facebook_manager"};
    std::shared_ptr<DesktopSocialNetwork> social =
        std::make_shared<DesktopSocialNetwork>(std::make_shared<AccountsFile>(folder.Path("profiles.sqlite")));
    FacebookManager* manager = nullptr;
};

TEST_F(FacebookManagerOnTheDesktopTest, TheChosenProfileLogsInAndIsThePlayerOfEveryRequest) {
    std::optional<bool> refused;
    // Asked before any login: the reply has to be a user with an empty id, not silence.
    manager->RetrieveUserEntity([&](FBUserEntity user) { refused = user.id.empty(); });
    EXPECT_TRUE(Wait(refused)) << "nobody logged in";

    std::optional<bool> chosen;
    social->Profiles().Choose("Ayşe", [&](bool ok) { chosen = ok; });
    ASSERT_TRUE(Wait(chosen));
    // A copy, taken once the choice has been confirmed. Its id is the expected value for the user
    // and the picture below.
    const ProfileStore::Profile ayse = *social->Profiles().Chosen();
    std::optional<bool> loggedIn;
    manager->Login({"public_profile"}, {"publish_actions"}, [&](bool ok) { loggedIn = ok; });
    EXPECT_TRUE(Wait(loggedIn));

    std::optional<FBUserEntity> user;
    manager->RetrieveUserEntity([&](FBUserEntity entity) { user = entity; });
    EXPECT_EQ(Wait(user).name, "Ayşe");
    EXPECT_EQ(user->id, ayse.id);
    std::optional<engine::Sprite> picture;
    // Height comes before width in this call, so 128 by 96 has to come back as height 128 and
    // width 96.
    manager->RetrieveProfilePicture(ayse.id, FacebookManager::TYPE_SQUARE, 128, 96, [&](engine::Sprite s) { picture = s; });
    const engine::Sprite face = Wait(picture);
    EXPECT_EQ(face.name, DesktopSocialNetwork::kPicture);
    EXPECT_EQ(face.height, 128);
    EXPECT_EQ(face.width, 96);
    // Without the reset, the next wait would return the first picture at once.
    picture.reset();
    manager->RetrieveProfilePicture("someone-else", FacebookManager::TYPE_SQUARE, 128, 128, [&](engine::Sprite s) { picture = s; });
    EXPECT_FALSE(Wait(picture)) << "not a profile of this machine";
    std::optional<std::vector<FBScoreEntity>> scores;
    manager->RetrieveScores([&](std::vector<FBScoreEntity> list) { scores = list; });
    EXPECT_TRUE(Wait(scores).empty());
    std::optional<bool> shared, invited;
    manager->ShareLink("https://example.com/k", "Kitchen", [&](bool ok) { shared = ok; });
    manager->Invite("Oyna bunu...", "Davet", [&](bool ok) { invited = ok; });
    EXPECT_TRUE(Wait(shared));
    // An invitation counts only with a request id in the reply, so the desktop network has to
    // supply one as well.
    EXPECT_TRUE(Wait(invited));

    manager->LogOut();
    shared.reset();
    // The same share that succeeded a moment ago now fails, so the logout alone makes the
    // difference.
    manager->ShareLink("https://example.com/k", "Kitchen", [&](bool ok) { shared = ok; });
    EXPECT_FALSE(Wait(shared)) << "logged out";
}

TEST_F(FacebookManagerOnTheDesktopTest, WithoutAProfileTheLoginAsksForOneOnceAndIsRefused) {
    int asks = 0;
    // Stands for a game in which nobody takes up the question: returning false declines it, and
    // the answer callback is left unused. The handler is kept in a variable so that the same one
    // can be removed later.
    engine::Handler<bool(const DesktopProfileChoice&, DesktopProfileChoice::Answer)> nobody(
        [&](const DesktopProfileChoice&, DesktopProfileChoice::Answer) {
            ++asks;
            return false;
        });
    DesktopProfileChoice::OnProfileWanted += nobody;
    std::optional<bool> loggedIn;
    manager->Login({"public_profile"}, {"publish_actions"}, [&](bool ok) { loggedIn = ok; });
    EXPECT_FALSE(Wait(loggedIn));
    // The event is static and outlives the test, while the handler refers to the local counter, so
    // it has to be taken off before the test returns.
    DesktopProfileChoice::OnProfileWanted -= nobody;
    EXPECT_FALSE(social->IsLoggedIn());
    // Login asks for read and then for publish permissions, and either step could raise the
    // question. One refusal has to settle both.
    EXPECT_EQ(asks, 1) << "the publish login asks nobody again";
}

}  // namespace
