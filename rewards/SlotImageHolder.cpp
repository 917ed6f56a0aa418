/*
 * Fills a strip's cells with symbol pictures, either random ones while the reel spins or the ones
 * chosen for the stop. Awake gathers the cells, and SlotBar calls ChangeImage each time the strip
 * re-enters.
 */
#include "rewards/SlotImageHolder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/util/Random.h"

REGISTER_COMPONENT(SlotImageHolder);

void SlotImageHolder::Awake() {
    imagesOfTheSlotPart.clear();
    for (engine::Image* image : GetComponentsInChildren<engine::Image>(true))
        if (&image->gameObject() != &gameObject() && imagesOfTheSlotPart.size() < 3) imagesOfTheSlotPart.emplace_back(image);
}

void SlotImageHolder::ChangeImage(const std::vector<SlotBox>& slotBoxes, const std::vector<int>& finalImagePositions,
                                  bool control) {
    if (slotBoxes.empty()) return;
    // A table of 12 symbols gives a range of 12, one of 30 gives 20.
    const int spinningRange = std::min(SlotImageHolder::kSpinningSymbols, static_cast<int>(slotBoxes.size()));
    for (size_t k = 0; k < imagesOfTheSlotPart.size(); ++k) {
        engine::Image* image = imagesOfTheSlotPart[k].Get();
        if (!image) continue;
        int box = control ? engine::Random::Range(0, spinningRange)
                          : (k < finalImagePositions.size() ? finalImagePositions[k] : -1);
        // A cell without a valid symbol index, such as the -1 for a missing final value, keeps its
        // picture.
        if (box < 0 || box >= static_cast<int>(slotBoxes.size())) continue;
        image->sprite = slotBoxes[box].imageSource;
    }
}

