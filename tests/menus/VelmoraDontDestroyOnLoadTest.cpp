// The object that lives for the whole run: the first instance stays, later copies go; the OS
// game-services manager lives on it.
#include "menus/fixtures/BootFixture.h"
#include "accounts/GameServicesOfOSManager.h"
#include "engine/core/Runtime.h"
#include "engine/scene/ObjectSearch.h"
#include "menus/VelmoraDontDestroyOnLoad.h"

namespace {

// Loads the first scene, then loads it again or goes on to the logo scene, and compares the static
// Instance pointers with the addresses taken after the first load. A frame runs after each later
// load, so the checks see the state once the new scene's objects have had a turn.
class VelmoraDontDestroyOnLoadTest : public BootFixture {};

TEST_F(VelmoraDontDestroyOnLoadTest, TheRunsPersistentObjectKeepsItsFirstInstance) {
    Load("VelmoraLogo");
    VelmoraDontDestroyOnLoad* first = VelmoraDontDestroyOnLoad::Instance.Get();
    ASSERT_NE(first, nullptr);
    Load("VelmoraLogo");
    Frame();
    EXPECT_EQ(VelmoraDontDestroyOnLoad::Instance.Get(), first);
    int copies = 0;
    // Equal pointers would not reveal a leftover copy, so the roots of every loaded scene are
    // counted. Only roots are looked at, not their children.
    for (engine::Scene* scene : engine::Runtime::Get().LoadedScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects())
            if (root->GetComponent<VelmoraDontDestroyOnLoad>()) ++copies;
    EXPECT_EQ(copies, 1) << "the copy of the reloaded scene is gone";
}

// Every later scene's sign-in finds the manager's Instance.
TEST_F(VelmoraDontDestroyOnLoadTest, TheGameServicesManagerOfTheFirstSceneServesTheScenesAfterIt) {
    Load("VelmoraLogo");
    GameServicesOfOSManager* manager = GameServicesOfOSManager::Instance.Get();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(VelmoraDontDestroyOnLoad::Instance.Get(), nullptr);
    // Being a child of the persistent object is what carries the manager across scene loads.
    EXPECT_EQ(manager->gameObject().parent(), &VelmoraDontDestroyOnLoad::Instance->gameObject());
    OpenLogo();
    Frame();
    EXPECT_EQ(GameServicesOfOSManager::Instance.Get(), manager) << "the product logo's scene";
    Load("VelmoraLogo");
    Frame();
    EXPECT_EQ(GameServicesOfOSManager::Instance.Get(), manager) << "a reloaded first scene brings no second one";
    EXPECT_EQ(engine::FindObjectsOfType<GameServicesOfOSManager>().size(), 1u);
}

}  // namespace
