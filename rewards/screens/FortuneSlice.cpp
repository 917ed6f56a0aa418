/*
 * Collects the slice's texts in Awake and writes amounts into them by position.
 */
#include "rewards/screens/FortuneSlice.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(FortuneSlice);

void FortuneSlice::Awake() {
    textsOfSlice.clear();
    for (engine::Text* text : GetComponentsInChildren<engine::Text>(true)) textsOfSlice.emplace_back(text);
}

// An index without a text is ignored. An amount of 0 or less keeps the old string and hides the
// text's parent object.
void FortuneSlice::SetAmount(size_t index, int amount) {
    engine::Text* text = index < textsOfSlice.size() ? textsOfSlice[index].Get() : nullptr;
    if (!text) return;
    if (amount > 0) text->text = std::to_string(amount);
    if (engine::Transform* parent = text->transform().parent()) parent->gameObject().SetActive(amount > 0);
}
