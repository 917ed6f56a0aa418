// The object that lives for the whole run: the first instance stays, later copies go.
#include "menus/fixtures/BootFixture.h"
#include "engine/core/Runtime.h"
#include "menus/VelmoraDontDestroyOnLoad.h"

namespace {

class VelmoraDontDestroyOnLoadTest : public BootFixture {};

TEST_F(VelmoraDontDestroyOnLoadTest, TheRunsPersistentObjectKeepsItsFirstInstance) {
    Load("VelmoraLogo");
    VelmoraDontDestroyOnLoad* first = VelmoraDontDestroyOnLoad::Instance.Get();
    ASSERT_NE(first, nullptr);
    Load("VelmoraLogo");
    Frame();
    EXPECT_EQ(VelmoraDontDestroyOnLoad::Instance.Get(), first);
    int copies = 0;
    for (engine::Scene* scene : engine::Runtime::Get().LoadedScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects())
            if (root->GetComponent<VelmoraDontDestroyOnLoad>()) ++copies;
    EXPECT_EQ(copies, 1) << "the copy of the reloaded scene is gone";
}

}  // namespace
