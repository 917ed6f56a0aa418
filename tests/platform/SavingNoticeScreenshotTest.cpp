// The banner that says progress cannot be saved, drawn over the product logo in the window: it
// stays below the head-up strip and inside the safe margin, its text beside the OK button.
#include <memory>

#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "platform/fixtures/GameWindowFixture.h"
#include "support/FaultyDisk.h"

namespace {

using engine::GameObject;

// Starts the game on a working disk, waits for the second logo scene, then makes the disk report
// full and saves a setting so that the warning banner appears. Layout is checked through object
// rectangles looked up by path, and drawing through one pixel of the screenshot. The disk has to
// exist before the preference store opens and outlive its closing.
class SavingNoticeScreenshotTest : public GameWindowFixture {
protected:
    GameObject* Find(const std::string& path) const {
        for (engine::Scene* scene : engine::Runtime::Get().LoadedScenes())
            for (GameObject* root : scene->GetRootGameObjects())
                if (path.rfind(root->name + "/", 0) == 0)
                    if (GameObject* found = root->Find(path.substr(root->name.size() + 1))) return found;
        return nullptr;
    }
    engine::Rect Box(const std::string& path) const {
        GameObject* go = Find(path);
        engine::RectTransform* rect = go ? engine::RectTransform::Of(*go) : nullptr;
        // A missing object, or one without a RectTransform, gives an empty rectangle.
        if (!rect) return {};
        const auto corners = rect->GetWorldCorners();
        return engine::Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    }
};

TEST_F(SavingNoticeScreenshotTest, TheBannerStandsBelowTheHeaderStripWithItsTextBesideTheButton) {
    auto disk = std::make_unique<engine::testing::FaultyDisk>(folder);
    engine::PreferenceStore::OpenShared(folder + "/preferences.sqlite");
    platform->Launch("VelmoraLogo");
    // Waits at most 360 frames and stops as soon as the second logo's scene is active.
    for (int i = 0; i < 60 * 6 && engine::SceneManager::GetActiveScene().name() != "BrisolaLogo"; ++i)
        platform->Step(kFrame);
    for (int i = 0; i < 60 * 3; ++i) platform->Step(kFrame);
    // Set only now, so that startup and opening the store are not hit by the fault; the save below
    // is what meets it.
    disk->SetFolder(engine::testing::FaultyDisk::Fault::Full);
    SaveManager::SetTermsApprove(true);
    platform->Step(kFrame);
    const std::string banner = "VelmoraDontDestroyOnLoad/SavingNotice/Banner";
    ASSERT_NE(Find(banner), nullptr);
    ASSERT_TRUE(Find(banner)->activeInHierarchy());

    SDL_Surface* shot = Screenshot("saving_notice.png");
    ASSERT_NE(shot, nullptr);
    const engine::Rect panel = Box(banner);
    // Samples 30 units in from the panel's lower left corner, clear of its edge.
    const SDL_Color inside = PixelOf(shot, WindowPixel(panel.x + 30.0f, panel.y + 30.0f));
    SDL_FreeSurface(shot);
    // The top edge may reach 970 at most, as y runs upwards here.
    EXPECT_LE(panel.y + panel.height, 1080.0f - 110.0f) << "below the head-up strip";
    EXPECT_GE(panel.x, 24.0f);
    EXPECT_LE(panel.x + panel.width, 1920.0f - 24.0f);
    EXPECT_FALSE(Box(banner + "/Message").Overlaps(Box(banner + "/OkButton")));
    EXPECT_FALSE(Box(banner + "/Title").Overlaps(Box(banner + "/Message")));
    EXPECT_GE(inside.r, 220) << "the light panel is drawn over the red band";
    EXPECT_GE(inside.g, 170);
    engine::PreferenceStore::CloseShared();  // before the disk goes
}

}  // namespace
