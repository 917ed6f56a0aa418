#pragma once
// The focus tutorial of a menu scene: a dark mask over the screen with a hole over the next
// button of a fixed list of steps, a tutor bubble that explains it, and the step saved each
// time the player taps that button. The main-menu scene "MainMenu" has one list, every level
// scene ("Map01", "Map02"...) shares the list "Map". Each completed screen change presents the
// current step when its button is shown. Switched on by the "general" remote-configuration
// section; the tester panel can switch it off.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/routines/Routine.h"

namespace engine {
class Text;
}
class FocusedButton;
class GeneralConfig;
class MenuScreen;

class FocusMaskManager : public engine::Component {
public:
    using StepList = std::vector<engine::Ref<FocusedButton>>;

    static constexpr float PresentDelay = 0.3f;
    static constexpr float PopUpCheckDelay = 0.3f;
    static constexpr float BlockerDelay = 0.5f;
    // Room around the focused button inside the hole, in reference pixels.
    static constexpr float HoleMargin = 24.0f;

    // The scene's manager: the first one created while none is alive.
    inline static engine::Ref<FocusMaskManager> instance;

    engine::Ref<engine::GameObject> focusMaskObject;
    engine::Ref<engine::GameObject> spriteMaskObject;  // the hole
    engine::Ref<engine::GameObject> menuTutor;         // the bubble; optional
    engine::Ref<engine::Text> tutorTextLocalization;
    std::shared_ptr<GeneralConfig> generalConfig;
    engine::Ref<FocusedButton> MainFocusedButton;
    engine::Ref<engine::GameObject> startRaycastBlocker;
    StepList foundButtons;
    StepList newList1;  // "MainMenu"
    StepList newList2;  // the level scenes
    int buttonIndex = 0;
    std::map<std::string, StepList> tutorialDictionary;
    std::string sceneName;  // this scene's list key

    // Whether the tutorial runs in this scene; read afresh each time.
    virtual bool CanShow();
    bool IsMaskShown() const { return focusMaskObject && focusMaskObject->activeInHierarchy(); }
    // Presents the current step when its button is shown.
    void ShowFocus();
    void ShowFocusForMenu(MenuScreen* screen);
    void SetTheButtonIndex(int indexToSet);
    // Saves buttonIndex under this scene's list key.
    void SaveTheButtonIndex();
    engine::Routine FocusChange(std::string listKey, int localButtonIndex);
    void SpriteMaskAndMainFocusActivation(bool setTo);
    void RaycastCheckForDailyBonus(MenuScreen* screen);
    static void RearrangeOrderNumbersOfLists(StepList& list);
    void AddMethodsToTheRevelantButtons(const StepList& list);
    void HideTheMask();
    // The steps of this scene's list; none when the scene has no list.
    const StepList* SceneList() const;
    // "Map" for any scene whose name holds "Map" (every digit removed), else the name itself.
    static std::string ListKeyOf(const std::string& activeSceneName);

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    engine::Routine HideBlockerAfterDelay();
    engine::Routine CheckPopUpOverTheHole(engine::Vector2 screenPoint);
    void PlaceTheHoleOver(engine::GameObject& target);
    static std::string StepItem(const std::string& listKey, int step);
};
