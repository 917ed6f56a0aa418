// The cloud dependency check: one check at a time for the whole game, its outcome kept for the
// run and handed to every caller in the order they asked.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/scene/SceneManager.h"
#include "services/VelmoraFirebaseDependencyChecker.h"
#include "services/fixtures/ServicesFixture.h"

namespace {

// Note builds callbacks that append the caller's name and the status to one list, so a single
// comparison covers who was answered, with what and in which order. The tests end a pending check
// themselves through the scripted dependencies, with Answer or Fail, then run a frame before they
// look at the list.
class VelmoraFirebaseDependencyCheckerTest : public ServicesFixture {
protected:
    VelmoraFirebaseDependencyChecker::Callback Note(const std::string& who) {
        // The name is captured by value because the callback can run long after Note has returned;
        // the list is reached through the fixture.
        return [this, who](DependencyStatus status) { answers.push_back(who + " " + ToString(status)); };
    }
    std::vector<std::string> answers;
};

TEST_F(VelmoraFirebaseDependencyCheckerTest, ThreeCallersInOneFrameShareOneCheckInTheirOrder) {
    MakeChecker();
    VelmoraFirebaseDependencyChecker* checker = VelmoraFirebaseDependencyChecker::Instance();
    ASSERT_NE(checker, nullptr);
    for (const char* who : {"auth", "crash", "remote"}) checker->CheckAndFixDependenciesAsync(Note(who), false);
    // Checked before any answer: the first request has already started the check, and the other
    // two joined it instead of starting their own.
    EXPECT_EQ(dependencies->checks, 1);
    EXPECT_TRUE(VelmoraFirebaseDependencyChecker::IsDependencyCheckActive());
    dependencies->Answer(DependencyStatus::Available);
    Frame();
    EXPECT_EQ(answers, (std::vector<std::string>{"auth Available", "crash Available", "remote Available"}));
    EXPECT_FALSE(VelmoraFirebaseDependencyChecker::IsDependencyCheckActive());
}

TEST_F(VelmoraFirebaseDependencyCheckerTest, ALaterCallerIsAnsweredWithinItsCallWithoutANewCheck) {
    MakeChecker();
    VelmoraFirebaseDependencyChecker::Instance()->CheckAndFixDependenciesAsync(Note("first"), false);
    dependencies->Answer(DependencyStatus::Available);
    Frame();
    VelmoraFirebaseDependencyChecker::Instance()->CheckAndFixDependenciesAsync(Note("later"), false);
    // No frame runs between the request and this line, so the kept status has to be handed over
    // inside the call.
    EXPECT_EQ(answers.back(), "later Available");
    EXPECT_EQ(dependencies->checks, 1);
}

TEST_F(VelmoraFirebaseDependencyCheckerTest, AStatusOtherThanAvailableIsKeptForTheRunToo) {
    MakeChecker();
    VelmoraFirebaseDependencyChecker::Instance()->CheckAndFixDependenciesAsync(Note("first"), false);
    // This is an answer, although a bad one, so it is kept. Only Fail leaves the run without a
    // status.
    dependencies->Answer(DependencyStatus::UnavailableUpdateRequired);
    Frame();
    VelmoraFirebaseDependencyChecker::Instance()->CheckAndFixDependenciesAsync(Note("later"), false);
    EXPECT_EQ(answers, (std::vector<std::string>{"first UnavailableUpdateRequired", "later UnavailableUpdateRequired"}));
    EXPECT_EQ(dependencies->checks, 1);
}

TEST_F(VelmoraFirebaseDependencyCheckerTest, AFailedCheckKeepsItsCallersForTheNextOne) {
    MakeChecker();
    VelmoraFirebaseDependencyChecker* checker = VelmoraFirebaseDependencyChecker::Instance();
    checker->CheckAndFixDependenciesAsync(Note("old"), false);
    // Fail ends the check without a status: nobody is called back, nothing is kept, and the
    // waiting caller stays in the queue.
    dependencies->Fail("no services");
    Frame();
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(VelmoraFirebaseDependencyChecker::Status().has_value());
    EXPECT_TRUE(Logs().Contains("no services"));

    checker->CheckAndFixDependenciesAsync(Note("new"), false);
    EXPECT_EQ(dependencies->checks, 2) << "the next request starts a new check";
    dependencies->Answer(DependencyStatus::Available);
    Frame();
    // One answer serves both, the caller left over from the failed check first and then the one
    // whose request started the second check.
    EXPECT_EQ(answers, (std::vector<std::string>{"old Available", "new Available"}));
}

TEST_F(VelmoraFirebaseDependencyCheckerTest, AForcedRefreshAsksAgain) {
    MakeChecker();
    VelmoraFirebaseDependencyChecker::Instance()->CheckAndFixDependenciesAsync(Note("first"), false);
    dependencies->Answer(DependencyStatus::UnavailableOther);
    Frame();
    // Without the force flag this request would be answered with the kept UnavailableOther, and
    // the count would stay at 1.
    VelmoraFirebaseDependencyChecker::Instance()->CheckAndFixDependenciesAsync(Note("forced"), true);
    EXPECT_EQ(dependencies->checks, 2);
    dependencies->Answer(DependencyStatus::Available);
    Frame();
    EXPECT_EQ(answers.back(), "forced Available");
    // The forced check's outcome replaces the kept one, not just the answer to its own caller.
    EXPECT_EQ(VelmoraFirebaseDependencyChecker::Status(), DependencyStatus::Available);
}

TEST_F(VelmoraFirebaseDependencyCheckerTest, TheCheckerIsFoundByItsTagAndKeptAcrossLoads) {
    // The scene is empty, so a checker found after the load can only be the one made before it.
    engine::SceneManager::RegisterScene("Next", [](engine::Scene&) {});
    VelmoraFirebaseDependencyChecker* made = MakeChecker();
    EXPECT_EQ(VelmoraFirebaseDependencyChecker::Instance(), made);
    engine::SceneManager::LoadScene("Next");
    EXPECT_EQ(VelmoraFirebaseDependencyChecker::Instance(), made);

    engine::GameObject* copy = engine::GameObject::Create("FirebaseDependencyChecker");
    copy->AddComponent<VelmoraFirebaseDependencyChecker>();
    // Gives the copy a frame in which to notice the first checker and remove itself.
    Frame();
    EXPECT_EQ(VelmoraFirebaseDependencyChecker::Instance(), made);
    EXPECT_EQ(engine::FindObjectsOfType<VelmoraFirebaseDependencyChecker>().size(), 1u) << "the copy destroyed itself";
}

TEST_F(VelmoraFirebaseDependencyCheckerTest, WithoutTheTaggedObjectThereIsNoCheckerAndOneErrorLine) {
    EXPECT_EQ(VelmoraFirebaseDependencyChecker::Instance(), nullptr);
    // The text is matched letter by letter, spelling included, so it and the checker's own message
    // have to change together.
    EXPECT_TRUE(Logs().Contains("FirebaseDependancyChecker: Could not find FirebaseDependencyChecker object"));
}

}  // namespace
