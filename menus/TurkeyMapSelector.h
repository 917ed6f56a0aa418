#pragma once
// Chooses the page of the main-menu map by the scene's name ("MainMenu" page 1,
// "MainMenu02" page 2) and shows only that page's group of map buttons.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class MapIconList;

class TurkeyMapSelector : public engine::Component {
public:
    std::vector<engine::Ref<MapIconList>> mapHolderList;
    int turkeyMapID = 0;

    int TurkeyMapID() const { return turkeyMapID; }
    // The page of the active scene; 0 outside the main menu.
    static int GetTurkeyMapID();

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
};
