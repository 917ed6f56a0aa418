/*
 * Plays the floating label effects frame by frame and checks the moving parent's position and the
 * label's text, colour and enabled flag. Make builds a parent that moves and a child that carries
 * the text, and keeps both in the fixture for the test to read. StartCloseCallEffect then sets the
 * text, shows the label and raises the parent; when the run ends the label is hidden and the
 * parent is back at its rest. UpAndDownText swings for as long as it is active, so its test builds
 * its own objects.
 */
#include <gtest/gtest.h>

#include "presentation/fixtures/PresentationFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "presentation/CopyTextAnim.h"
#include "presentation/MultiplierTextAnim.h"
#include "presentation/TrashTextAnim.h"
#include "presentation/UpAndDownText.h"

using engine::Color;
using engine::Vector2;

namespace {

class FloatingTextTest : public PresentationFixture {
protected:
    // An interface object at rest (0, 50) whose child carries the label.
    template <class T>
    T* Make(Color labelColour = Color(0.2f, 0.4f, 0.6f, 1.0f)) {
        auto* go = engine::GameObject::Create("Floating");
        // A rest position away from zero, so that returning to rest differs from being reset to
        // the origin.
        engine::RectTransform::Ensure(*go).SetAnchoredPosition(Vector2(0, 50));
        auto* labelObject = engine::GameObject::Create("Label", go);
        engine::RectTransform::Ensure(*labelObject);
        label = labelObject->AddComponent<engine::Text>();
        label->color = labelColour;
        rect = engine::RectTransform::Of(*go);
        // Added last because the effect takes its label, rest position and colour at creation; the
        // tests read ActiveText() and initialLoc straight after this call.
        return go->AddComponent<T>();
    }
    Vector2 Position() { return rect->anchoredPosition(); }

    engine::Text* label = nullptr;
    engine::RectTransform* rect = nullptr;
};

TEST_F(FloatingTextTest, PenaltyRisesInWhiteFadesAndReturnsHidden) {
    auto* trash = Make<TrashTextAnim>();
    EXPECT_FALSE(label->enabled());
    EXPECT_EQ(trash->ActiveText(), label);
    EXPECT_EQ(trash->initialLoc, Vector2(0, 50));
    trash->StartCloseCallEffect("5");
    EXPECT_TRUE(label->enabled());
    EXPECT_EQ(label->text, "-5");
    EXPECT_EQ(label->color, Color::white());
    Frames(5);
    // The bound is 50 + 120 x 0.85 = 152, while a rise at constant speed would have reached only
    // 110 by now.
    EXPECT_GT(Position().y, 50.0f + 120.0f * 0.85f);  // ease-out: most of the way at half time
    EXPECT_GT(label->color.a, 0.8f);                  // ease-in: the fade starts slowly
    Frames(5);
    // The rise is complete after 1.0 s, at 50 + 120 = 170. The label then stays visible at the top
    // until the run ends at 1.2 s.
    EXPECT_EQ(Position(), Vector2(0, 170));
    Frame();
    EXPECT_TRUE(label->enabled());
    Frames(2);  // 1.2 s, as the float steps of 0.1 / 1.2 fall
    EXPECT_FALSE(label->enabled());
    EXPECT_EQ(Position(), Vector2(0, 50));
    EXPECT_NEAR(label->color.a, 0.0f, 1e-5f);
    EXPECT_EQ(trash->tempColor, Color(1, 1, 1, 0));
}

TEST_F(FloatingTextTest, ASecondRunDoesNotCancelTheFirst) {
    auto* trash = Make<TrashTextAnim>();
    trash->StartCloseCallEffect("5");
    Frames(5);
    // Two runs now overlap, half a second apart, on the same label and parent.
    trash->StartCloseCallEffect("7");
    EXPECT_EQ(label->text, "-7");
    // Frame 13 counted from the first drop: the first run's end hides the label although the
    // second is only 0.8 s old. The text stays "-7", since ending a run does not rewrite it.
    Frames(8);  // 1.2 s after the first drop
    EXPECT_FALSE(label->enabled());
    EXPECT_EQ(label->text, "-7");
    Frames(5);  // the second pair ends and puts it back again
    EXPECT_FALSE(label->enabled());
    EXPECT_EQ(Position(), Vector2(0, 50));
}

TEST_F(FloatingTextTest, MultiplierKeepsItsOwnColourUntilItVanishes) {
    const Color own(0.9f, 0.7f, 0.1f, 1.0f);
    auto* multiplier = Make<MultiplierTextAnim>(own);
    EXPECT_FALSE(label->enabled());
    label->color = Color::black();  // the colour at creation is the one kept
    multiplier->StartCloseCallEffect("x2");
    EXPECT_EQ(label->text, "x2");
    // Through the first 1.1 s the label keeps its green, blue and full alpha; unlike the penalty
    // text it does not fade but disappears at once at the end.
    for (int i = 0; i < 11; ++i) {
        Frame();
        EXPECT_NEAR(label->color.g, own.g, 1e-6f) << i;
        EXPECT_NEAR(label->color.b, own.b, 1e-6f) << i;
        EXPECT_EQ(label->color.a, 1.0f) << i;
        EXPECT_TRUE(label->enabled());
    }
    Frames(2);
    EXPECT_FALSE(label->enabled());
    EXPECT_EQ(Position(), Vector2(0, 50));
}

TEST_F(FloatingTextTest, CopyConfirmationUsesItsColourAndRise) {
    auto* copy = Make<CopyTextAnim>();
    // Both values are set after creation and still take effect, so they are read when a run
    // starts. The rise ends at 50 + 40 = 90.
    copy->currentColor = Color(0, 1, 0, 1);
    copy->moveUpValue = 40;
    copy->StartCloseCallEffect("copied");
    EXPECT_EQ(label->text, "copied");
    EXPECT_EQ(label->color, Color(0, 1, 0, 1));
    Frames(10);
    EXPECT_EQ(Position(), Vector2(0, 90));
    Frames(3);
    EXPECT_FALSE(label->enabled());
    EXPECT_NEAR(label->color.a, 0.0f, 1e-5f);
}

TEST_F(FloatingTextTest, PausedGameFreezesARun) {
    auto* trash = Make<TrashTextAnim>();
    trash->StartCloseCallEffect("5");
    Frames(3);
    const Vector2 frozen = Position();
    engine::Time::SetTimeScale(0.0f);
    // Three seconds at normal speed, more than twice the length of a run, so a run that ignored
    // the time scale would have ended and hidden the label.
    Frames(30);
    EXPECT_EQ(Position(), frozen);
    EXPECT_TRUE(label->enabled());
}

TEST_F(FloatingTextTest, BobbingTextJumpsToItsRestAndSwingsUp) {
    auto* go = engine::GameObject::Create("Bobbing");
    engine::RectTransform::Ensure(*go).SetAnchoredPosition(Vector2(0, 0));
    auto* text = engine::GameObject::Create("Label", go)->AddComponent<engine::Text>();
    auto* bobbing = go->AddComponent<UpAndDownText>();
    // The upper target is fixed at creation: the rest (0, 0) plus 140.
    EXPECT_EQ(bobbing->targetLoc, Vector2(0, 140));
    go->SetActive(false);
    auto* rt = engine::RectTransform::Of(*go);
    // Moved while inactive. Activation goes back to the rest taken at creation and does not adopt
    // this new position.
    rt->SetAnchoredPosition(Vector2(0, 100));
    go->SetActive(true);
    EXPECT_TRUE(text->enabled());
    EXPECT_EQ(rt->anchoredPosition(), Vector2(0, 0));  // at once
    Frames(10);                                       // the first second pulls toward the rest
    EXPECT_NEAR(rt->anchoredPosition().y, 0.0f, 1e-4f);
    Frames(5);  // the second second pulls up
    EXPECT_GT(rt->anchoredPosition().y, 10.0f);
    const float up = rt->anchoredPosition().y;
    engine::Time::SetTimeScale(0.0f);
    Frames(10);
    EXPECT_GT(rt->anchoredPosition().y, up);  // a per-frame pull, the timer stands still
    engine::Time::SetTimeScale(1.0f);
    go->SetActive(false);
    const Vector2 stopped = rt->anchoredPosition();
    Frames(5);
    EXPECT_EQ(rt->anchoredPosition(), stopped);  // hidden: the swing stopped
}

}  // namespace
