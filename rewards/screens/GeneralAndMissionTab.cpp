/*
 * Reads which tab a component stands for, through one static reader that the tab contents and the
 * tab toggles share.
 */
#include "rewards/screens/GeneralAndMissionTab.h"

#include <string>

#include "data/EnumParser.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"

REGISTER_COMPONENT(GeneralAndMissionTab);

void GeneralAndMissionTab::Configure(const engine::FieldReader& fields) { ReadMenuType(fields, menuType); }

void GeneralAndMissionTab::ReadMenuType(const engine::FieldReader& fields, GeneralAndMissionMenuType& out) {
    // Without the field the caller's value stays, which is Mission by default for both users.
    if (!fields.Has("menuType")) return;
    std::string name;
    int number = 0;
    if (fields.Raw()["menuType"].is_string() && fields.Read("menuType", name)) out = EnumParser::ToEnum(name, out);
    else if (fields.Read("menuType", number)) out = static_cast<GeneralAndMissionMenuType>(number);
}
