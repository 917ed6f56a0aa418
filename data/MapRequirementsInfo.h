#pragma once
// Per map: its coin and diamond price, the experience level needed to buy it and its
// experience multiplier ("Data/Common/MapRequirementsInfo", loaded on first use).
#include <memory>
#include <string_view>
#include <vector>

#include "data/JsonCodec.h"

class MapRequirementsInfo {
public:
    struct Modifier {
        int mapID = 0;
        int RequiredXP = 0;
        int RequiredCoin = 0;
        int RequiredDiamond = 0;
        float XPMultiplier = 1.0f;

        void ReadJson(const JsonCodec::Json& json);
    };

    std::vector<Modifier> modifiers;

    // The held table, loaded when none is held; none (logged) when the asset is missing.
    static std::shared_ptr<MapRequirementsInfo> Instance();
    static void SetInstance(std::shared_ptr<MapRequirementsInfo> table);

    // Fields of the first row with that map; 1 (logged) without one.
    int GetCoinByMapID(int mapID) const;
    int GetDiamondByMapID(int mapID) const;
    int GetXpByMapID(int mapID) const;
    float GetModifierByMapID(int mapID) const;
    int GetCoinByMapID(std::string_view mapID) const { return GetCoinByMapID(ConvertStringMapIDToInt(mapID)); }
    int GetDiamondByMapID(std::string_view mapID) const { return GetDiamondByMapID(ConvertStringMapIDToInt(mapID)); }
    int GetXpByMapID(std::string_view mapID) const { return GetXpByMapID(ConvertStringMapIDToInt(mapID)); }
    float GetModifierByMapID(std::string_view mapID) const {
        return GetModifierByMapID(ConvertStringMapIDToInt(mapID));
    }

    // "Map07" gives 7; a text without "Map", or whose rest is not a number, gives 0.
    static int ConvertStringMapIDToInt(std::string_view mapID);
    bool IsMapUnderConstruction(int mapID) const { return Find(mapID) == nullptr; }

    void ReadJson(const JsonCodec::Json& json);

private:
    const Modifier* Find(int mapID) const;
    const Modifier* FindOrLog(int mapID) const;
};
