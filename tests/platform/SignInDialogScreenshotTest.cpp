// The desktop sign-in dialog drawn over the product logo in the window: a light window inside
// the safe margin over a dark dim, its parts apart from each other, the profiles readable on
// their rows; a click on a row signs the waiting game services in.
#include <optional>

#include "accounts/DesktopProfiles.h"
#include "accounts/screens/DesktopSignInDialog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "platform/fixtures/GameWindowFixture.h"

namespace {

const std::string kWindow = "DesktopSignIn/Window";

class SignInDialogScreenshotTest : public GameWindowFixture {};

TEST_F(SignInDialogScreenshotTest, TheDialogListsTheProfilesInsideTheSafeMarginAndAClickSignsIn) {
    platform->Launch("VelmoraLogo");
    ASSERT_TRUE(Until([&] { return Scene() == "BrisolaLogo"; }, 6.0f));
    // The services and the three profile choices below share this one store, so profiles made by
    // the choices are the ones the dialog later lists.
    auto file = std::make_shared<AccountsFile>(folder + "/profiles.sqlite");
    DesktopGameServices services(file);
    for (const char* name : {"Elif", "Onur", "Ayşe"}) {
        std::optional<bool> made;
        // The callback writes into a variable that lives for one pass of the loop, so the wait
        // must see the answer before the pass ends. Waiting also makes the profiles one after
        // another, and the end of the test relies on that order: the third row is Ayşe.
        DesktopProfileChoice(file, ProfileStore::Kind::GameServices).Choose(name, [&](bool ok) { made = ok; });
        ASSERT_TRUE(FramesUntil([&] { return made.has_value(); }));
    }
    // This stays empty until the sign-in is answered, which here takes the click near the end.
    std::optional<bool> authenticated;
    services.Authenticate([&](bool ok) { authenticated = ok; });
    ASSERT_TRUE(FramesUntil([] {
        // The dialog is looked up afresh on each frame, as it may not be there yet.
        DesktopSignInDialog* dialog = DesktopSignInDialog::Shown();
        return dialog && dialog->Listed() && dialog->ListedNames().size() == 3;
    }));
    for (int i = 0; i < 3; ++i) platform->Step(kFrame);

    SDL_Surface* shot = Screenshot("desktop_sign_in.png");
    ASSERT_NE(shot, nullptr);
    const engine::Rect window = Box(kWindow);
    const engine::Rect list = Box(kWindow + "/ProfileList");
    // Sampled 40 units in from the window's lower left corner. Boxes are in the 1920 x 1080
    // layout, and WindowPixel turns such a point into a pixel of the shot.
    const SDL_Color panel = PixelOf(shot, WindowPixel(window.x + 40.0f, window.y + window.height - 40.0f));
    // Halfway between the screen's left edge and the window, at mid-height.
    const SDL_Color dim = PixelOf(shot, WindowPixel(window.x / 2.0f, 540.0f));
    const SDL_Color row = PixelOf(shot, WindowPixel(Box(kWindow + "/ProfileList/Viewport/Content/Profile 3").x + 20.0f,
                                                    Box(kWindow + "/ProfileList/Viewport/Content/Profile 3").center().y));
    // The three colours were copied out above, so the shot is no longer needed.
    SDL_FreeSurface(shot);
    // With a margin of 24, the window must lie within 24 to 1896 across and 24 to 1056 down.
    EXPECT_GE(window.x, 24.0f);
    EXPECT_LE(window.x + window.width, 1920.0f - 24.0f);
    EXPECT_GE(window.y, 24.0f);
    EXPECT_LE(window.y + window.height, 1080.0f - 24.0f);
    EXPECT_GE(panel.r, 200) << "the light panel";
    EXPECT_LE(dim.r, 80) << "the dim over the logo";
    EXPECT_GT(row.b, row.r) << "the blue row of the third profile, inside the list";
    for (int i = 1; i <= 3; ++i) {
        const std::string path = kWindow + "/ProfileList/Viewport/Content/Profile " + std::to_string(i);
        SCOPED_TRACE(path);
        // Only the centre is tested, so a row partly cut off by the list still passes.
        EXPECT_TRUE(list.Contains(Box(path).center()));
        EXPECT_GE(Find(path + "/Name")->GetComponent<engine::Text>()->fontSize, 28);
    }
    const char* parts[] = {"Title", "Message", "ProfileList", "NameField", "CreateButton", "CancelButton"};
    // Comparing the names takes each pair once and skips a part against itself: six parts give 15
    // pairs.
    for (const char* a : parts)
        for (const char* b : parts)
            if (std::string(a) < b) EXPECT_FALSE(Box(kWindow + "/" + a).Overlaps(Box(kWindow + "/" + b))) << a << " " << b;

    Click(kWindow + "/ProfileList/Viewport/Content/Profile 3");
    ASSERT_TRUE(FramesUntil([&] { return authenticated.has_value(); }));
    EXPECT_TRUE(*authenticated);
    EXPECT_EQ(services.LocalUser().userName, "Ayşe");
    EXPECT_FALSE(Shown(kWindow));
}

}  // namespace
