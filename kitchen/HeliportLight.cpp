/*
 * Collects the light images once in Start and then runs one endless routine that switches them on
 * and off. A round takes 0.2 seconds per chase light plus 1.5 seconds for the main light, so three
 * chase lights give about 2.1 seconds.
 */
#include "kitchen/HeliportLight.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"

REGISTER_COMPONENT(HeliportLight);

namespace {

void Show(const engine::Ref<engine::Image>& image, bool shown) {
    if (engine::Image* target = image.Get()) target->SetEnabled(shown);
}

}  // namespace

void HeliportLight::Start() {
    mainHeliLight = GetComponent<engine::Image>();
    heliLightArray.clear();
    for (engine::Image* image : GetComponentsInChildren<engine::Image>()) heliLightArray.emplace_back(image);
    StartCoroutine("TurnOn", TurnOn());
}

engine::Routine HeliportLight::TurnOn() {
    while (true) {
        // Index 0 is the main light's own image, so the chase starts at 1.
        for (size_t i = 1; i < heliLightArray.size(); ++i) {
            Show(heliLightArray[i], true);
            co_await engine::WaitForSeconds(0.2f);
            Show(heliLightArray[i], false);
        }
        Show(mainHeliLight, false);
        co_await engine::WaitForSeconds(0.5f);
        Show(mainHeliLight, true);
        co_await engine::WaitForSeconds(0.5f);
        Show(mainHeliLight, false);
        co_await engine::WaitForSeconds(0.5f);
        co_await engine::NextFrame{};
    }
}
