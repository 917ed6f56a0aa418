#pragma once
// The level list "MainMenu(LevelMenu)" of a map's level scene: one button per level with its
// best stars, every level locked until its predecessor has a star, scrolled to the last open
// level, and a play button that plays the last unlocked level.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

class ButtonListManager;
class LevelButton;
class ScrollRectController;

class LevelMenu : public engine::Component {
public:
    static constexpr int ColumnCount = 5;
    static constexpr float RelocateDelay = 0.3f;

    engine::Ref<engine::GameObject> levelButtonObject;  // the button template
    engine::Ref<ButtonListManager> buttonListManager;
    bool startFlag = false;
    int lastOpenedLevelId = 0;
    engine::Ref<ScrollRectController> scrollRectController;
    std::vector<int> levelStarArray;

    void UpdateTheButtons();
    void ArrangeButtonSettings(LevelButton* levelButton, int prevStarCount, int currentStarCount);
    void RelocateTheScroll();
    void PlayTheGame();
    void UpdateInitialAchivements();

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    engine::Routine RelocateAfterDelay();
    void ReadStars();
};
