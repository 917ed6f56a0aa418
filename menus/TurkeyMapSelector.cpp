/*
 * Takes the page number from the active scene's name in Awake and activates just the button groups
 * whose map ID name contains that number in two digits.
 */
#include "menus/TurkeyMapSelector.h"

#include <charconv>
#include <string>

#include "data/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "menus/MapIconList.h"

REGISTER_COMPONENT(TurkeyMapSelector);

void TurkeyMapSelector::Configure(const engine::FieldReader& fields) {
    mapHolderList.clear();
    for (MapIconList* list : fields.ReadComponents<MapIconList>("mapHolderList")) mapHolderList.emplace_back(list);
}

int TurkeyMapSelector::GetTurkeyMapID() {
    std::string scene = engine::SceneManager::GetActiveScene().name();
    const size_t at = scene.find("MainMenu");
    if (at == std::string::npos) return 0;
    // The 8 is the length of "MainMenu"; what remains is the page, so "MainMenu02" leaves "02".
    scene.erase(at, 8);
    if (scene.empty()) return 1;
    int page = 0;
    auto [end, error] = std::from_chars(scene.data(), scene.data() + scene.size(), page);
    // The whole remainder must be a number: "02" gives 2, while "02b" logs an error and gives 0.
    if (error != std::errc() || end != scene.data() + scene.size()) {
        engine::Log::Error("TurkeyMapSelector: The scene name gives no page number: " + scene);
        return 0;
    }
    return page;
}

void TurkeyMapSelector::Awake() {
    turkeyMapID = GetTurkeyMapID();
    const std::string page = engine::Format("{0:D2}", turkeyMapID);
    // Page 2 becomes "02" and matches TURKEY_02; page 0 becomes "00", which matches no page and
    // hides all groups.
    for (const auto& list : mapHolderList)
        if (MapIconList* group = list.Get())
            group->gameObject().SetActive(ToString(group->turkeyMapID).find(page) != std::string::npos);
}
