// The maker's splash of the first scene: 2 s of fade-in, 2 s of pause, then the loading text
// and 1 s of fade-out before the product logo.
#include "engine/ui/Image.h"
#include "menus/fixtures/BootFixture.h"

namespace {

class VelmoraLogoTest : public BootFixture {};

TEST_F(VelmoraLogoTest, TheSplashClearsOver2sPausesThenShowsLoadingAndFadesOver1s) {
    Load("VelmoraLogo");
    engine::Image* fader = Component<engine::Image>("SplashCanvas/Splash/Fader");
    ASSERT_NE(fader, nullptr);
    EXPECT_FLOAT_EQ(fader->color.a, 1.0f);
    Run(1.1f);
    EXPECT_NEAR(fader->color.a, 0.5f, 0.1f);
    Run(1.1f);
    EXPECT_FLOAT_EQ(fader->color.a, 0.0f);
    EXPECT_FALSE(Shown("SplashCanvas/Splash/LoadingText"));
    Run(1.7f);
    EXPECT_FALSE(Shown("SplashCanvas/Splash/LoadingText")) << "2 s of pause";
    Run(0.6f);
    EXPECT_TRUE(Shown("SplashCanvas/Splash/LoadingText"));
    EXPECT_GT(fader->color.a, 0.2f);
    EXPECT_LT(fader->color.a, 0.8f);
    const float left = SecondsUntil("BrisolaLogo", 2.0f);
    EXPECT_GT(left, 0.3f);
    EXPECT_LT(left, 1.0f) << "the product logo follows the 1 s fade";
}

}  // namespace
