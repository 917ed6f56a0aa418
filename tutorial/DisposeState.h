#pragma once
// The garbage lesson: the burned item is dragged into the bin. The one shared step takes the
// food type of whatever burned each time it starts.
#include "tutorial/DragItemState.h"

class DisposeState : public DragItemState {
public:
    DisposeState();

    // source: the burned item's root object.
    void StartState(engine::GameObject* source, engine::GameObject* destination) override;
    std::string Describe() const override { return "Dispose"; }
};
