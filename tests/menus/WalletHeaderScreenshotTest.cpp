// A menu screen with the wallet header, drawn by the desktop platform's offscreen driver.
#ifdef MENUS_SCREENSHOTS

#include <string>

#include <gtest/gtest.h>

#include "data/CommonDataManager.h"
#include "data/SaveManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/MenuSystem.h"
#include "menus/TopMenuManager.h"
#include "platform/fixtures/PlatformFixture.h"
#include "support/TempFolder.h"

using engine::Color;
using engine::GameObject;

namespace {

// Builds a small main menu in code over a temporary preference store with a known wallet, draws it
// and compares single pixels with the colours given to the panels. SetUp writes the saved values,
// LoadMainMenu registers and loads the scene and fills menus and header, and only then can a test
// read the header or take a screenshot. Positions are in units of a 1920 by 1080 screen with y
// growing upwards, which WindowPixel turns into pixels of the picture.
class WalletHeaderScreenshotTest : public PlatformFixture {
protected:
    engine::testing::TempFolder folder{"menu_screens"};
    MenuSystem* menus = nullptr;
    TopMenuManager* header = nullptr;

    void SetUp() override {
        PlatformFixture::SetUp();
        // An empty path would put the preference file outside the temporary folder, so the test
        // stops here.
        ASSERT_FALSE(folder.Path().empty());
        engine::PreferenceStore::OpenShared(folder.Path("preferences.sqlite"));
        // Entry 2 of the table is 150, so level 2 with 75 points reads "75/150" and fills half the
        // bar. The table is added before the CommonDataManager is created.
        Assets().Add("Data/Common/ExperienceInfo", R"({"LevelExperienceInfo": [0, 100, 150]})");
        GameObject::Create("Common")->AddComponent<CommonDataManager>();
        SaveManager::SetCoinCount(12345);
        SaveManager::SetDiamondCount(67);
        SaveManager::SetExperienceLevel(2);
        SaveManager::SetExperiencePoints(75);
    }
    void TearDown() override {
        // The base tears down first, while the preference store is still open for whatever it
        // ends.
        PlatformFixture::TearDown();
        engine::PreferenceStore::CloseShared();
    }

    static engine::Image* Panel(GameObject* parent, const char* name, float x, float y, float w, float h, Color color) {
        engine::Image* image = Box(name, parent, x, y, w, h)->AddComponent<engine::Image>();
        image->color = color;
        return image;
    }
    static void Label(GameObject* parent, const char* name, float w, float h) {
        engine::Text* text = Box(name, parent, 0, 0, w, h)->AddComponent<engine::Text>();
        text->fontSize = 64;
        text->alignment = engine::Text::TextAnchor::MiddleCenter;
        text->color = Color::black();
    }
    // Each screen fills the whole canvas, so the one on top hides everything beneath it.
    static GameObject* Screen(GameObject* canvas, const char* name, Color color) {
        engine::Image* image = Panel(canvas, name, 0, 0, 1920, 1080, color);
        image->gameObject().AddComponent<engine::CanvasGroup>();
        image->gameObject().AddComponent<MenuScreen>();
        return &image->gameObject();
    }

    // "MapsMenu" (blue) with the wallet header along its top edge, and "Settings" (red).
    void LoadMainMenu() {
        // The builder runs when the scene is loaded, not here; menus and header stay null until
        // then.
        engine::SceneManager::RegisterScene("MainMenu", [this](engine::Scene&) {
            GameObject::Create("Main Camera")->AddComponent<engine::Camera>()->backgroundColor = Color::white();
            GameObject* canvas = GameObject::Create("MenuCanvas");
            canvas->AddComponent<engine::Canvas>();
            canvas->AddComponent<engine::CanvasScaler>();
            menus = canvas->AddComponent<MenuSystem>();

            GameObject* maps = Screen(canvas, "MapsMenu", {0.1f, 0.3f, 0.8f, 1.0f});
            // The strip ends at the top edge: 940 + 140 = 1080. Its children are placed relative
            // to it, so the coin container at y 20 covers 960 to 1060 of the window.
            GameObject* top = &Panel(maps, "TopMenu", 0, 940, 1920, 140, {0.2f, 0.2f, 0.2f, 1.0f})->gameObject();
            GameObject* holder = Box("ButtonHolder", top, 0, 0, 1920, 140);
            GameObject* coins = &Panel(holder, "CoinContainerButton", 40, 20, 420, 100, {1.0f, 0.8f, 0.1f, 1.0f})
                                     ->gameObject();
            Label(coins, "CoinText", 420, 100);
            GameObject* diamonds = &Panel(holder, "DiamondContainerButton", 500, 20, 300, 100,
                                          {0.5f, 0.9f, 1.0f, 1.0f})->gameObject();
            Label(diamonds, "DiamondText", 300, 100);
            GameObject* experience = Box("ExperienceContainer", holder, 900, 20, 900, 100);
            engine::Image* bar = Panel(experience, "ExperienceBarBlue", 0, 0, 900, 100, {0.0f, 0.6f, 1.0f, 1.0f});
            // The bar starts at x 900 and is 900 wide; filled from the left to 75/150, its blue
            // ends at x 1350.
            bar->type = engine::Image::Type::Filled;
            bar->fillMethod = engine::Image::FillMethod::Horizontal;
            bar->fillOrigin = int(engine::Image::OriginHorizontal::Left);
            Label(experience, "ExperienceText", 900, 100);
            Label(experience, "ExperienceLevelText", 100, 100);
            // Added last, when the containers and texts of the header already exist.
            header = top->AddComponent<TopMenuManager>();

            Screen(canvas, "Settings", {0.9f, 0.1f, 0.1f, 1.0f});
        });
        engine::SceneManager::LoadScene("MainMenu");
        platform->Step(0.1f);
        platform->Step(0.1f);
    }

    // How many pixels of the window rectangle (reference units) are far from the colour.
    static int PixelsUnlike(SDL_Surface* shot, float x, float y, float w, float h, int r, int g, int b) {
        int unlike = 0;
        // Every fourth unit is sampled both ways: a rectangle of 380 by 60 gives 95 x 15 = 1425
        // samples.
        for (float py = y; py < y + h; py += 4)
            for (float px = x; px < x + w; px += 4)
                if (!NearColor(PixelOf(shot, WindowPixel(px, py)), r, g, b, 40)) ++unlike;
        return unlike;
    }
};

TEST_F(WalletHeaderScreenshotTest, TheStartScreenShowsTheSavedWalletInItsHeader) {
    LoadMainMenu();
    // The texts are checked before the picture, so a wrong balance is not mistaken for a drawing
    // error.
    ASSERT_EQ(header->coinText->text, "12,345");
    ASSERT_EQ(header->experienceText->text, "75/150");

    SDL_Surface* shot = Screenshot("menus_wallet_header.png");
    ASSERT_NE(shot, nullptr);
    // Colour parts are scaled by 255 and rounded: 0.1, 0.3 and 0.8 become 26, 77 and 204.
    EXPECT_TRUE(NearColor(PixelOf(shot, WindowPixel(960, 500)), 26, 77, 204)) << "the start screen";
    // x 880 lies in the gap between the diamonds, which end at 800, and the experience at 900.
    EXPECT_TRUE(NearColor(PixelOf(shot, WindowPixel(880, 1010)), 51, 51, 51)) << "the header strip";
    // Half the experience bar is filled: 75 of 150 points.
    EXPECT_TRUE(NearColor(PixelOf(shot, WindowPixel(1100, 1000)), 0, 153, 255));
    // x 1700 is past the fill's end at 1350, so the strip shows through the unfilled half.
    EXPECT_TRUE(NearColor(PixelOf(shot, WindowPixel(1700, 1000)), 51, 51, 51));
    // The balance is written over the gold coin container; the hidden screen is not drawn.
    EXPECT_GT(PixelsUnlike(shot, 60, 980, 380, 60, 255, 204, 26), 10) << "dark digits on gold";
    // Five units inside the container's left edge at 40, clear of the centred digits.
    EXPECT_TRUE(NearColor(PixelOf(shot, WindowPixel(45, 1000)), 255, 204, 26)) << "the container's edge";
    SDL_FreeSurface(shot);
}

TEST_F(WalletHeaderScreenshotTest, AfterAChangeTheNewScreenCoversTheHeader) {
    LoadMainMenu();
    menus->ShowScreen("Settings");
    // Waits at most 20 x 0.1 = 2 s for the change to release its lock, so a stuck change fails the
    // assertion instead of looping forever.
    for (int i = 0; i < 20 && menus->menuChangeLock; ++i) platform->Step(0.1f);
    ASSERT_FALSE(menus->menuChangeLock);
    platform->Step(0.1f);

    SDL_Surface* shot = Screenshot("menus_after_change.png");
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(NearColor(PixelOf(shot, WindowPixel(960, 500)), 230, 26, 26));
    // The same point is blue bar in the other test; the header belongs to MapsMenu, so Settings
    // must cover it too.
    EXPECT_TRUE(NearColor(PixelOf(shot, WindowPixel(1100, 1000)), 230, 26, 26)) << "no header over it";
    SDL_FreeSurface(shot);
}

}  // namespace

#endif  // MENUS_SCREENSHOTS
