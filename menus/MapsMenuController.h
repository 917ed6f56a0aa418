#pragma once
// The next and previous page buttons of the main-menu map: the next page of the first one
// opens at experience level 30; a change shows the loading pop-up and loads the other page.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}
class MenuSystem;
class TurkeyMapSelector;

class MapsMenuController : public engine::Component {
public:
    engine::Ref<engine::Button> nextButton;      // "NewTurkeyButtons/NextButton"
    engine::Ref<engine::Button> previousButton;  // "NewTurkeyButtons/PreviousButton"
    engine::Ref<TurkeyMapSelector> turkeyMapSelector;
    int turkeyMapID = 0;
    engine::Ref<MenuSystem> menuSystem;
    int currentExperience = 0;
    int requiredExperience = 30;

    void SetMapButtonID(int id);
    void SetNewSceneMethod(int id);
    void SetXpRequiredPopup();
    void ShowXPRequiredForMap();
    void ChangeTurkey(int id);
    bool HasPlayerEnoughExperienceForNewTurkey() const;

    void Awake() override;
    void Start() override;

private:
    void Bind(engine::Button* button, int targetPage);
    void ShowLock(bool locked);
};
