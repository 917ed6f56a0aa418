// The choice between this device's progress and the cloud's, drawn in the window over the main
// menu: once with the cloud's summary, once when the cloud could not be reached. The two columns
// stay inside the safe margin, their rows and buttons apart.
#include <string>
#include <vector>

#include "accounts/screens/RemoteDiffMenu.h"
#include "data/SaveManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/MenuSystem.h"
#include "platform/fixtures/GameWindowFixture.h"

namespace {

// Root of the paths below, so a lookup reads kScreen + "/Window/Cloud/Button" and a move of the
// screen in the hierarchy is mended here alone.
constexpr const char* kScreen = "MainMenu/MenuCanvas/RemoteDiff";

struct ChoiceCase {
    const char* name;
    std::vector<int> summary;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ChoiceCase. Failures then print the case's name instead of raw bytes.
void PrintTo(const ChoiceCase& choice, std::ostream* os) { *os << choice.name; }

class AccountScreensScreenshotTest : public GameWindowFixture, public ::testing::WithParamInterface<ChoiceCase> {
protected:
    // Corner 0 is the bottom left and corner 2 the top right, which is enough for an upright
    // rectangle. An object that isn't found, or has no RectTransform, gives a default Rect rather
    // than a crash.
    engine::Rect Box(const std::string& path) const {
        engine::GameObject* go = Find(path);
        engine::RectTransform* rect = go ? engine::RectTransform::Of(*go) : nullptr;
        if (!rect) return {};
        const auto corners = rect->GetWorldCorners();
        return engine::Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    }
};

TEST_P(AccountScreensScreenshotTest, TheChoiceScreenShowsBothColumnsApart) {
    // The save is filled before Launch, so the start-up scenes and the menu already run with it.
    SaveManager::SetVersion(SaveManager::ApplicationVersion());
    SaveManager::SetLoginType("Guest");
    SaveManager::SetTutorialButtonIndexForAll(100000);
    SaveManager::SetCoinCount(55);
    SaveManager::SetExperienceLevel(2);
    platform->Launch("VelmoraLogo");
    ASSERT_TRUE(Until([&] { return Scene() == "MainMenu"; }, 15.0f));
    // The menu's fader has to be inactive before the screen is shown, or it could still lie over
    // the picture.
    ASSERT_TRUE(Until([&] { return !Find("MainMenu/MenuCanvas/Fader")->activeSelf(); }, 2.0f));

    MenuSystem* menus = Find("MainMenu/MenuCanvas")->GetComponent<MenuSystem>();
    auto* screen = dynamic_cast<RemoteDiffMenu*>(menus->GetScreen("RemoteDiff"));
    ASSERT_NE(screen, nullptr);
    screen->Reset();
    screen->SetSummary(GetParam().summary);
    menus->ShowScreen(screen);
    ASSERT_TRUE(Until([&] { return Top("MainMenu/MenuCanvas") == "RemoteDiff"; }, 2.0f));
    // The predicate is never true, so Until runs its full 0.7 seconds. Its false result is
    // expected and therefore not asserted.
    Until([] { return false; }, 0.7f);  // faded in
    // Choosing the local side brings up ConfirmWindow, so the picture and the overlap checks below
    // include it.
    Click(std::string(kScreen) + "/Window/Local/Button");
    Until([] { return false; }, 0.7f);
    Keep(std::string("remote_diff_") + GetParam().name + ".png");

    // Four numbers count as a cloud save that was read. {7, 320, 4321, 12} hides Unreachable and
    // enables the cloud's button; the empty list does the opposite.
    const bool read = GetParam().summary.size() == 4;
    EXPECT_EQ(Find(std::string(kScreen) + "/Window/Cloud/Unreachable")->activeSelf(), !read);
    EXPECT_EQ(Find(std::string(kScreen) + "/Window/Cloud/Button")->GetComponent<engine::Button>()->interactable(), read);
    EXPECT_TRUE(Find(std::string(kScreen) + "/Window/ConfirmWindow")->activeSelf());
    const engine::Rect window = Box(std::string(kScreen) + "/Window");
    // The margin is 24 units within 1920 x 1080, so the right edge may reach 1896 and the top edge
    // 1056.
    EXPECT_GE(window.x, 24.0f);
    EXPECT_LE(window.x + window.width, 1920.0f - 24.0f);
    EXPECT_GE(window.y, 24.0f);
    EXPECT_LE(window.y + window.height, 1080.0f - 24.0f);
    for (const char* column : {"Local", "Cloud"}) {
        const std::string base = std::string(kScreen) + "/Window/" + column;
        const std::vector<std::string> parts = {"/Header", "/Level", "/Experience", "/Coins", "/Diamonds", "/Button"};
        // Starting j at i + 1 compares each pair once and no part with itself: 15 pairs for six
        // parts.
        for (size_t i = 0; i < parts.size(); ++i)
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(Box(base + parts[i]).Overlaps(Box(base + parts[j]))) << column << parts[i] << parts[j];
        EXPECT_FALSE(Box(base).Overlaps(Box(std::string(kScreen) + "/Window/ConfirmWindow"))) << column;
        EXPECT_FALSE(Box(base + "/Coins/Label").Overlaps(Box(base + "/Coins/Value"))) << column;
    }
    EXPECT_FALSE(Box(std::string(kScreen) + "/Window/Local").Overlaps(Box(std::string(kScreen) + "/Window/Cloud")));
    EXPECT_FALSE(Box(std::string(kScreen) + "/Window/Cloud/Unreachable").Overlaps(Box(std::string(kScreen) + "/Window/Cloud/Diamonds")));
    EXPECT_FALSE(Box(std::string(kScreen) + "/Window/Cloud/Unreachable").Overlaps(Box(std::string(kScreen) + "/Window/Cloud/Button")));
}

// The lambda's result becomes part of the test's name, so case names must be unique and keep to
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cloud, AccountScreensScreenshotTest,
                         ::testing::Values(ChoiceCase{"read", {7, 320, 4321, 12}}, ChoiceCase{"unreachable", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
