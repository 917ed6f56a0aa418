#pragma once
// The promoted-games list: downloaded as {"games": [...]}, saved (the games already installed
// through the promotion) under "rewarded_games" as <PromotionList><games><PromotedGame>...
#include <vector>

#include <pugixml.hpp>

#include "data/JsonCodec.h"
#include "services/PromotedGame.h"

class PromotionList {
public:
    static constexpr const char* XmlTypeName = "PromotionList";

    std::vector<PromotedGame> games;

    void ReadJson(const JsonCodec::Json& json) { JsonCodec::ReadField(json, "games", games); }
    void WriteXml(pugi::xml_node element) const;
    void ReadXml(pugi::xml_node element);
};
