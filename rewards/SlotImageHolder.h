#pragma once
// One picture strip of a slot reel: up to three symbol cells, top to bottom.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "rewards/SlotBox.h"

namespace engine {
class Image;
}

class SlotImageHolder : public engine::Component {
public:
    // Spinning cells draw from the first 20 symbols.
    static constexpr int kSpinningSymbols = 20;

    std::vector<engine::Ref<engine::Image>> imagesOfTheSlotPart;

    // While spinning (control) each cell shows a random one of the first 20 symbols, else the
    // symbols of the final column.
    void ChangeImage(const std::vector<SlotBox>& slotBoxes, const std::vector<int>& finalImagePositions, bool control);

    void Awake() override;
};
