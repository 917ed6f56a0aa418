#pragma once
// The group of map buttons of one main-menu page, with the page's default icon set
// (locked, under construction, owned, for sale).
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"
#include "menus/TurkeyMapID.h"

class MapIconList : public engine::Component {
public:
    TurkeyMapID turkeyMapID = TurkeyMapID::TURKEY_01;
    std::vector<engine::Sprite> mapIcons;

    void Configure(const engine::FieldReader& fields) override;
};
