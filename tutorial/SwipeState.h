#pragma once
// A swipe step: the hand strokes in the swipe direction over the station of a slot type (the
// rotisserie) or over an item of a food type, and the step ends on that station's or item's
// swipe.
#include <array>
#include <optional>

#include "tutorial/TutorialState.h"

class SwipeState : public TutorialState {
public:
    enum class Direction { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3 };
    static const std::array<const char*, 4> DIRECTION_LANG_KEY;

    std::optional<FoodTypeData> foodType;
    std::optional<SlotType> slotType;
    Direction direction = Direction::UP;

    SwipeState(Direction direction, FoodTypeData foodType);
    SwipeState(Direction direction, FoodTypeData foodType, SlotType slotType);

    void StartState(engine::GameObject* source, engine::GameObject* destination) override;
    bool EndState(TutorialEvent tutorialEvent, engine::GameObject* source, engine::GameObject* destination) override;
    bool CanBeCompleted() const override { return foundTarget; }
    std::string Describe() const override;

    void ConfigureRaycast();
    void ConfigureTutor();

private:
    bool foundTarget = false;
};
