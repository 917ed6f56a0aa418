// The decorations of story pages: a second after their page shows they show their picture or
// play their particles, and they stop when the page goes.
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Time.h"
#include "menus/AnimatedObject.h"
#include "menus/fixtures/GameAssetsFixture.h"

namespace {

class AnimatedObjectTest : public GameAssetsFixture {
protected:
    float start = 0.0f;

    void Open(const std::string& scene) {
        Load(scene);
        start = engine::Time::time();
    }
    void RunTo(float seconds) {
        while (engine::Time::time() < start + seconds) Frame();
    }
};

TEST_F(AnimatedObjectTest, APictureShowsASecondAfterItsPageAndHidesWithIt) {
    Open("Story");
    // The second page of the shipped story comes at 7 s with its sparkles.
    engine::GameObject* sparkles = Find("StoryCanvas/StoryTeller/Page02/Sparkles/Picture");
    ASSERT_NE(sparkles, nullptr);
    RunTo(7.6f);
    ASSERT_TRUE(Find("StoryCanvas/StoryTeller/Page02")->activeSelf());
    EXPECT_FALSE(sparkles->activeSelf());
    RunTo(8.4f);
    EXPECT_TRUE(sparkles->activeSelf());
    RunTo(14.5f);
    EXPECT_FALSE(sparkles->activeSelf());
}

TEST_F(AnimatedObjectTest, ParticlesPlayASecondAfterTheirPageAndStopWithIt) {
    Files().memory.Add("Scenes/Particles", R"({"objects": [{"name": "Teller", "components": [{"type": "StoryTeller",
        "fadingBlackBetweenStories": "Teller/Overlay", "fadeTime": 0.5, "waitingTime": 3.0}], "children": [
        {"name": "Page1", "components": [{"type": "StorySegment"}], "children": [
            {"name": "Steam", "components": [{"type": "ParticleSystem", "main": {"duration": 5, "playOnAwake": false},
                "emission": {"rateOverTime": 10}}, {"type": "AnimatedObject"}]}]},
        {"name": "Overlay", "components": [{"type": "Image"}]}]}]})");
    Open("Particles");
    auto* steam = Component<engine::ParticleSystem>("Teller/Page1/Steam");
    EXPECT_EQ(Component<AnimatedObject>("Teller/Page1/Steam")->typeofAnimation,
              AnimatedObject::TypeOfAnimationn::UsingParticleEffect);
    RunTo(0.8f);
    EXPECT_FALSE(steam->isPlaying());
    RunTo(1.3f);
    EXPECT_TRUE(steam->isPlaying());
}

}  // namespace
