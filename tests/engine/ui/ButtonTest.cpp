// Buttons: clicks, authored listeners from scene data, interactable and canvas groups.
#include "engine/ui/fixtures/UiFixture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/ActionRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/util/LogCapture.h"

using namespace engine;

namespace {

// Stands in for a menu system: an action that scene data can bind by name.
class ScreenSwitcher : public Component {
public:
    // Keeps the argument of each call in order, so a test can tell both how often the action ran
    // and with what.
    std::vector<std::string> shown;
    void ShowScreen(const std::string& name) { shown.push_back(name); }
};
// A type of this test only: registered by the program itself.
const bool kScreenSwitcher = ComponentRegistry::Register<ScreenSwitcher>("ScreenSwitcher");
// Runs while the program starts, before any test loads a scene. The lambda turns the argument from
// the scene data into a call of the member function.
const bool kActions = ActionRegistry::Register<ScreenSwitcher>(
    "ScreenSwitcher", "ShowScreen", [](ScreenSwitcher& s, const std::string& arg) { s.ShowScreen(arg); });

class ButtonTest : public UiFixture {
protected:
    // The box covers 0 to 100 in both directions, so a tap at (50, 50) hits its middle. MakeBox
    // also brings the Image that the button tints.
    Button* MakeButton(GameObject* canvas) {
        GameObject* go = MakeBox("Button", canvas, 0, 0, 100, 100);
        return go->AddComponent<Button>();
    }
};

// Play is 200 x 100 with its corner at the bottom left of the canvas, so (100, 50) is its centre.
// Its two listeners differ in kind: one calls an action registered above with a string, the other
// switches an object off with a boolean.
const char* kMenuScene = R"({"objects": [
  {"name": "MenuCanvas", "components": [{"type": "Canvas"}, {"type": "ScreenSwitcher"}], "children": [
    {"name": "Play",
     "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [200, 100]},
     "components": [{"type": "Image"},
                    {"type": "Button", "onClick": [
                        {"target": "", "component": "ScreenSwitcher", "method": "ShowScreen", "arg": "GameMenu"},
                        {"target": "Banner", "component": "GameObject", "method": "SetActive", "arg": false}]}]},
    {"name": "Banner"} ]} ]})";

TEST_F(ButtonTest, AClickRaisesOnClick) {
    Button* b = MakeButton(MakeCanvas("C"));
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    ui.Tap({50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AuthoredListenersComeFromSceneDataThroughNamedActions) {
    Assets().Add("Scenes/Menu", kMenuScene);
    // The scene name is looked up among the assets with the prefix "Scenes/", so the text must be
    // added before this call.
    SceneManager::LoadScene("Menu");
    auto* switcher = FindObjectOfType<ScreenSwitcher>();
    ASSERT_NE(switcher, nullptr);
    Button* play = FindGameObject("MenuCanvas/Play")->GetComponent<Button>();
    // Counts the listeners from the scene data, before any has been called.
    EXPECT_EQ(play->onClick.AuthoredCount(), 2);
    ui.Tap({100, 50});
    EXPECT_EQ(switcher->shown, (std::vector<std::string>{"GameMenu"}));
    EXPECT_FALSE(FindGameObject("MenuCanvas")->Find("Banner")->activeSelf());
}

TEST_F(ButtonTest, RemoveAllListenersKeepsTheAuthoredOnes) {
    Assets().Add("Scenes/Menu", kMenuScene);
    SceneManager::LoadScene("Menu");
    auto* switcher = FindObjectOfType<ScreenSwitcher>();
    Button* play = FindGameObject("MenuCanvas/Play")->GetComponent<Button>();
    int runtimeClicks = 0;
    play->onClick.AddListener([&] { ++runtimeClicks; });
    // Must take away the listener added just above and leave the two from the scene, which the tap
    // then proves: one screen shown and no runtime click.
    play->onClick.RemoveAllListeners();
    ui.Tap({100, 50});
    EXPECT_EQ(runtimeClicks, 0);
    EXPECT_EQ(switcher->shown.size(), 1u);
    EXPECT_EQ(play->onClick.AuthoredCount(), 2);
}

TEST_F(ButtonTest, AnAuthoredCallToAMissingActionIsLogged) {
    // Opened before the load, because the first message is written while the scene is read and the
    // second only on the tap.
    LogCapture log;
    // The first entry is complete but names an action nobody registered, which shows only when it
    // is called. The second lacks its component and is reported at load. The rectangle gives no
    // size, so the tap at (50, 50) depends on the default size.
    Assets().Add("Scenes/Odd", R"({"objects": [ {"name": "C", "components": [{"type": "Canvas"}], "children": [
        {"name": "B", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0]},
         "components": [{"type": "Image"}, {"type": "Button", "onClick": [
            {"target": "", "component": "ScreenSwitcher", "method": "Vanish"}, {"method": "NoComponent"}]}]}]}]})");
    SceneManager::LoadScene("Odd");
    EXPECT_TRUE(log.Contains("needs a \"component\" and a \"method\""));
    ui.Tap({50, 50});
    EXPECT_TRUE(log.Contains("no action ScreenSwitcher.Vanish is registered"));
}

TEST_F(ButtonTest, ANonInteractableButtonSwallowsTheTapWithoutClicking) {
    GameObject* canvas = MakeCanvas("C");
    // Made first, so it lies under the button. If the tap fell through, this recorder would write
    // it to the journal.
    MakeBox("Behind", canvas, 0, 0, 100, 100)->AddComponent<PressRecorder>();
    Button* b = MakeButton(canvas);
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    b->SetInteractable(false);
    ui.Tap({50, 50});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(Journal().empty());
    // The same button must click again, so switching it off may not lose its listener.
    b->SetInteractable(true);
    ui.Tap({50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ANonInteractableCanvasGroupBlocksTheButtonsBelowIt) {
    GameObject* canvas = MakeCanvas("C");
    // The last argument leaves out the image, so the screen itself draws nothing and only carries
    // the group.
    GameObject* screen = MakeBox("Screen", canvas, 0, 0, 500, 500, false);
    auto* group = screen->AddComponent<CanvasGroup>();
    Button* b = MakeButton(screen);
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    // The button's own flag stays as it is; IsInteractable must also ask the groups above it. The
    // field is plain, so the change has to be seen at the next question without any notice to the
    // button.
    group->interactable = false;
    EXPECT_FALSE(b->IsInteractable());
    ui.Tap({50, 50});
    EXPECT_EQ(clicks, 0);
    group->interactable = true;
    ui.Tap({50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ADisabledButtonComponentReceivesNothing) {
    Button* b = MakeButton(MakeCanvas("C"));
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    // Switches off the component alone, while its object and image stay active.
    b->SetEnabled(false);
    ui.Tap({50, 50});
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, TheButtonTintsItsImageByState) {
    Button* b = MakeButton(MakeCanvas("C"));
    Image* image = b->GetComponent<Image>();
    // The test never sets targetGraphic; the button has found the image on its own object.
    EXPECT_EQ(b->targetGraphic.Get(), image);
    // A press without a release, so the pressed state can be looked at before it ends.
    ui.Press({50, 50});
    EXPECT_EQ(b->CurrentState(), Selectable::State::Pressed);
    // The tint is kept apart from the image's own colour, so repeated state changes cannot wear
    // the authored colour away.
    EXPECT_EQ(image->canvasRendererColor(), b->colors.pressedColor);
    EXPECT_EQ(image->color, Color::white()) << "the authored colour is untouched";
    ui.Release({50, 50});
    b->SetInteractable(false);
    EXPECT_EQ(image->canvasRendererColor(), b->colors.disabledColor);
}

TEST_F(ButtonTest, TapObjectFindsTheButtonByItsRectangle) {
    GameObject* canvas = MakeCanvas("C");
    GameObject* go = MakeBox("Far", canvas, 1500, 800, 120, 60);
    auto* b = go->AddComponent<Button>();
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    // The driver has to work out the point itself; the middle of this box is (1560, 830), far from
    // the points the other tests tap.
    EXPECT_TRUE(ui.TapObject(go));
    EXPECT_EQ(clicks, 1);
    LogCapture log;
    // An object outside any canvas has no place to tap: the driver returns false and says so in
    // the log.
    EXPECT_FALSE(ui.TapObject(GameObject::Create("Loose")));
    EXPECT_TRUE(log.Contains("UiTestDriver:"));
}

}  // namespace
