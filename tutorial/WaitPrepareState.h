#pragma once
// Waits while a station prepares: the items of one food type stay enabled, the figure asks the
// player to wait, and the step ends when the station of the slot type, or any station holding
// an item of the food type, releases it.
#include <optional>

#include "tutorial/TutorialState.h"

class WaitPrepareState : public TutorialState {
public:
    enum class Message { DEFAULT = 0, PRODUCT = 1 };

    Message message = Message::DEFAULT;
    std::optional<FoodTypeData> foodType;
    std::optional<SlotType> slotType;

    WaitPrepareState(FoodTypeData foodType, Message message);
    WaitPrepareState(FoodTypeData foodType, SlotType slotType, Message message);

    void StartState(engine::GameObject* source, engine::GameObject* destination) override;
    bool EndState(TutorialEvent tutorialEvent, engine::GameObject* source, engine::GameObject* destination) override;
    bool CanBeCompleted() const override;
    std::string Describe() const override;

    void ConfigureRaycast();
    void ConfigureTutor();
};
