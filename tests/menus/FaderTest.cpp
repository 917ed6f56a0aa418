// A menu scene opens from black: its overlay clears over 1 s from the second frame and goes.
#include "menus/fixtures/GameAssetsFixture.h"
#include "engine/ui/Image.h"

namespace {

class FaderTest : public GameAssetsFixture {};

TEST_F(FaderTest, TheMainMenuClearsFromBlackOverASecond) {
    Load("MainMenu");
    engine::GameObject* fader = Find("MainMenu/MenuCanvas/Fader");
    ASSERT_NE(fader, nullptr);
    EXPECT_FLOAT_EQ(fader->GetComponent<engine::Image>()->color.a, 1.0f);
    Run(0.6f);
    EXPECT_NEAR(fader->GetComponent<engine::Image>()->color.a, 0.5f, 0.15f);
    Run(0.6f);
    EXPECT_FALSE(fader->activeSelf());
}

}  // namespace
