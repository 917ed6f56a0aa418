/*
 * Loads a page's icon set, which MapButton uses when its own has fewer than four sprites; it
 * indexes the set by its Icon values, so the order matters.
 */
#include "menus/MapIconList.h"

#include "data/EnumParser.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/SpriteCatalogue.h"

REGISTER_COMPONENT(MapIconList);

void MapIconList::Configure(const engine::FieldReader& fields) {
    std::string page;
    if (fields.Read("turkeyMapID", page)) turkeyMapID = EnumParser::ToEnum<TurkeyMapID>(page, TurkeyMapID::TURKEY_01);
    std::vector<std::string> icons;
    if (fields.Read("mapIcons", icons)) {
        mapIcons.clear();
        for (const std::string& icon : icons) mapIcons.push_back(engine::SpriteCatalogue::Get(icon));
    }
}
